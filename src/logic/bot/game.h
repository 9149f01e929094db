// SPDX-License-Identifier: GPL-3.0-or-later
// The client's picture of the running game.
#pragma once

#include <cstdint>

enum Phase : uint8_t {
  PhaseUnknown = 0,
  PhaseStopped = 1,
  PhaseRegistration = 2,
  PhaseDealing = 3,
  PhaseNight = 4,
  PhaseDay = 6,
  PhaseVote = 7,
  PhaseDefence = 8,
  PhaseFinalVote = 9,
  PhaseGameOver = 10,
  PhaseMyMove = 11,
};

struct TGame {
  int32_t MyRole = 0;         // own role number; -1 = none
  int32_t OfferedRole = 0;    // role of the last offer
  int32_t OfferedNumber = 0;  // number of a Мафиози offer
  bool InGame = false;
  uint8_t Phase = PhaseUnknown;
  int32_t NightNo = 0;
  int32_t DayNo = 0;
  // The player was dealt into the game now running (or ended): the end is told as won
  // or lost from the player's side.
  bool TookPart = false;
  // The player has left the table of the running game: a spectator until it ends.
  bool Departed = false;
  // The board holds the final table of a game that is over, every role revealed; it
  // stays until the next registration opens.
  bool FinalTable = false;
  // The game channel is moderated (a game runs): only the voiced may speak there.
  bool ChannelModerated = false;
  // The game has been followed from its start, so NightNo and DayNo are the bot's own
  // counts; after a join in the middle of a game they are not shown.
  bool CountsKnown = false;
};
