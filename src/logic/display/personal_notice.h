// SPDX-License-Identifier: GPL-3.0-or-later
// What the bot told the player alone (a role assigned, a replacement answered, a check's
// result, a refusal of the player's own command): kept on the notice line under the info
// bar until that part of the game ends, the lines of one part side by side.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ClientState;

struct PersonalNotice {
  // Lines beyond these push the oldest out; the newest always shows.
  static constexpr size_t kKept = 3;
  std::vector<std::string> Lines;  // plain CP1251, oldest first
  int Stage = -1;                  // the part of the game they were told in
};

// The part of the game a phase belongs to: the player's own night move is part of the
// night, and a day's nomination, votes and defence are one day.
int NoticeStage(uint8_t phase);

// Adds a line for the current part of the game (dropping the lines of a part that ended).
void TellPlayer(ClientState& s, std::string_view plainText);
// The lines go once the game has moved on to another part.
void FollowStage(ClientState& s);
// The lines go now (the board was cleared).
void ForgetPersonal(ClientState& s);
