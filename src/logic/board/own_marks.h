// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own nomination, vote and night target, marked on the card they went to
// until that part of the game ends: the player sees what they did, not only what the bot
// counted.
#pragma once

#include <cstdint>

#include "logic/board/tpl.h"

struct ClientState;

// The part of the game a mark belongs to: the night move's phase is part of the night.
int OwnMarkStage(uint8_t phase);
// Puts `mark` on `card` (none: nothing) and takes it from every other card: the latest
// act of the part counts. Redraws the board.
void MarkMine(ClientState& s, TPL* card, OwnMark mark);
// Takes the marks away once the game has moved on to another part.
void FollowOwnMarks(ClientState& s);
// Takes the marks away now (a new nomination on the same day).
void ClearOwnMarks(ClientState& s);
