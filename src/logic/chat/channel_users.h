// The users of the game channel, each with a private conversation, and the
// conversation page that shows one of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct Conversation {
  std::vector<std::string> Lines;  // "-> " received, "<- " sent
  bool Unread = false;
};

struct ChannelUser {
  std::string Nick;
  std::unique_ptr<Conversation> Talk = std::make_unique<Conversation>();
};

struct ChannelUsers {
  std::vector<ChannelUser> ChL;     // sorted by nick, ignoring case
  int Selected = -1;                // selected entry of ChL, -1 none
  std::string MLabel;               // nick of the loaded conversation, empty when none
  std::vector<std::string> MM;      // lines shown on the conversation page
  int ActivePage = 0;               // page of PC: 0 TS1 events, 1 TS2 users, 2 TS3 conversation
  int TabImage[3] = {27, 24, 28};   // pictures of the three tabs; -1 none
};
