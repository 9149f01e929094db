// SPDX-License-Identifier: GPL-3.0-or-later
// What the bot told the player alone (a role offered or assigned, a replacement answered, a
// check's result, a refusal of the player's own command), and the player's own departure:
// kept on the notice line under the info bar, so that a channel line the bot says a moment
// later never takes them off the screen before they could be read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ClientState;

// How long a line told to the player stays.
enum class NoticeKeep : uint8_t {
  ThisPart,      // until the part of the game it was told in ends (an offer, answered then)
  AndTheNextOne  // through its part and the whole part after it
};

struct PersonalNotice {
  // Lines beyond these push the oldest out; the newest always shows.
  static constexpr size_t kKept = 3;
  struct Line {
    std::string text;  // plain CP1251
    int part = 0;      // the count of parts when it was told
    NoticeKeep keep = NoticeKeep::AndTheNextOne;
  };
  std::vector<Line> Lines;  // oldest first
  int Stage = -1;           // the part of the game running now
  int Parts = 0;            // parts of the game begun so far
  // The player's own departure from the table: it stays until the player clicks it away
  // or sits down at a new game.
  std::string Fate;
};

// The part of the game a phase belongs to: the player's own night move is part of the
// night, and a day's nomination, votes and defence are one day.
int NoticeStage(uint8_t phase);

// Adds a line in the current part of the game.
void TellPlayer(ClientState& s, std::string_view plainText,
                NoticeKeep keep = NoticeKeep::AndTheNextOne);
// Notes the part of the game running now; lines whose time is up go.
void FollowStage(ClientState& s);
// The lines go now (the board was cleared); the player's departure stays.
void ForgetPersonal(ClientState& s);
// The player has left the table: plain text that stays until acknowledged.
void TellFate(ClientState& s, std::string_view plainText);
// The player read it (a click on it), or sits down at a new game.
void AcknowledgeFate(ClientState& s);
