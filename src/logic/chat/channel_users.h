// SPDX-License-Identifier: GPL-3.0-or-later
// The users of the game channel, each with a private conversation, and the
// conversation page that shows one of them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Lines a conversation keeps; older ones leave it (log.txt has them all).
inline constexpr std::size_t kConversationLinesKept = 2000;

// Appends `line` to the lines of a conversation, dropping the oldest beyond the bound.
void KeepLine(std::vector<std::string>& lines, std::string line);

struct Conversation {
  std::vector<std::string> Lines;   // "-> " received, "<- " sent
  std::vector<std::string> Stamps;  // the time of each line, "HH:MM"
  bool Unread = false;
};

struct ChannelUser {
  std::string Nick;
  std::unique_ptr<Conversation> Talk = std::make_unique<Conversation>();
  // The user left the channel; the entry stays, greyed, with its conversation, until
  // the player closes that conversation (or the user comes back).
  bool Departed = false;
};

// The local wall-clock time as "HH:MM".
std::string LocalClockStamp();

struct ChannelUsers {
  std::vector<ChannelUser> ChL;       // sorted by nick, ignoring case
  int Selected = -1;                  // selected entry of ChL, -1 none
  std::string MLabel;                 // nick of the loaded conversation, empty when none
  std::vector<std::string> MM;        // lines shown on the conversation page
  std::vector<std::string> MMStamps;  // the time of each line of MM (may run short)
  int ActivePage = 0;                 // page of PC: 0 TS1 events, 1 TS2 users, 2 TS3 conversation
  int TabImage[3] = {27, 24, 28};     // pictures of the three tabs; -1 none
  std::function<std::string()> Stamp = LocalClockStamp;  // tests set their own clock
};

struct ClientState;

// Operations on ChL. Nicks compare exactly and case-sensitively; only the sorted
// insertion ignores case.
// Index of the last entry whose nick is `nick`, or -1.
int FindOnChannel(const ChannelUsers& users, std::string_view nick);
// A new entry with an empty conversation, in alphabetical order ignoring case; a user
// who comes back finds the entry they left, conversation and all.
void AddUser(ClientState& s, std::string_view nick);
// Every entry goes; one whose conversation holds lines or is on the page stays as
// departed. MLabel and MM stay as they are.
void ClearUsers(ClientState& s);
// The user left the channel. An entry with lines, or whose conversation is on the page,
// stays as departed: nothing said to the player is lost. Any other entry goes.
void RemoveUser(ClientState& s, std::string_view nick);
// The player closes the conversation on the page: the page empties, and the entry of a
// departed partner goes with it.
void CloseConversation(ClientState& s);
// Line `i` of the conversation page as the player reads it: "HH:MM who: text", the
// partner (MLabel) for a line received, the player (`ownNick`) for a line sent.
std::string ShownLine(const ChannelUsers& users, size_t i, std::string_view ownNick);
// Appends a line with the time now to a conversation and, when it is the one on the
// page, to the page.
void AddTalkLine(ClientState& s, Conversation* talk, bool onPage, std::string line);
// The entry keeps its place and its conversation; MLabel follows the new nick.
void RenameUser(ClientState& s, std::string_view from, std::string_view to);
// A private line from a user of the channel: stored, shown when loaded, marked unread
// when unseen. Lines from anyone else are dropped.
void DeliverPrivateLine(ClientState& s, std::string_view nick, std::string_view text);
// Opens the conversation of the selected entry on the conversation page.
void ChLDblClick(ClientState& s);
// The page control's page change (Users.ActivePage already holds the new page).
void PCChange(ClientState& s);
