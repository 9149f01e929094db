// The users of the game channel, each with a private conversation, and the
// conversation page that shows one of them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Lines a conversation keeps; older ones leave it (log.txt has them all).
inline constexpr std::size_t kConversationLinesKept = 2000;

// Appends `line` to the lines of a conversation, dropping the oldest beyond the bound.
void KeepLine(std::vector<std::string>& lines, std::string line);

struct Conversation {
  std::vector<std::string> Lines;  // "-> " received, "<- " sent
  bool Unread = false;
};

struct ChannelUser {
  std::string Nick;
  std::unique_ptr<Conversation> Talk = std::make_unique<Conversation>();
};

struct ChannelUsers {
  std::vector<ChannelUser> ChL;    // sorted by nick, ignoring case
  int Selected = -1;               // selected entry of ChL, -1 none
  std::string MLabel;              // nick of the loaded conversation, empty when none
  std::vector<std::string> MM;     // lines shown on the conversation page
  int ActivePage = 0;              // page of PC: 0 TS1 events, 1 TS2 users, 2 TS3 conversation
  int TabImage[3] = {27, 24, 28};  // pictures of the three tabs; -1 none
};

struct ClientState;

// Operations on ChL. Nicks compare exactly and case-sensitively; only the sorted
// insertion ignores case.
// Index of the last entry whose nick is `nick`, or -1.
int FindOnChannel(const ChannelUsers& users, std::string_view nick);
// A new entry with an empty conversation, in alphabetical order ignoring case.
void AddUser(ClientState& s, std::string_view nick);
// Every entry goes with its conversation; MLabel and MM stay as they are.
void ClearUsers(ClientState& s);
// Removes the entry; the conversation page is emptied when it showed that user.
void RemoveUser(ClientState& s, std::string_view nick);
// The entry keeps its place and its conversation; MLabel follows the new nick.
void RenameUser(ClientState& s, std::string_view from, std::string_view to);
// A private line from a user of the channel: stored, shown when loaded, marked unread
// when unseen. Lines from anyone else are dropped.
void DeliverPrivateLine(ClientState& s, std::string_view nick, std::string_view text);
// Opens the conversation of the selected entry on the conversation page.
void ChLDblClick(ClientState& s);
// The page control's page change (Users.ActivePage already holds the new page).
void PCChange(ClientState& s);
