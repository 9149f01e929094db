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
};
