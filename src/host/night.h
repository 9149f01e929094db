// SPDX-License-Identifier: GPL-3.0-or-later
// The night's rules as one pure function: the seats, the moves made and the orders
// bought in; out come the private answers, whether the мафия missed, and the morning's
// news in the order the game master announces it.
#pragma once

#include <string>
#include <vector>

#include "host/round.h"

namespace host {

// A private answer of the night: a check's result, or the lawyer's report to the мафия.
struct NightReport {
  enum class Kind { Check, Defended };
  SeatNo To;
  Kind What;
  SeatNo About;
  Role Shown = Role::Civilian;  // a check: the role it shows
};

struct MorningNews {
  enum class Kind { Healed, Killed, DiedGuarding };
  Kind What;
  SeatNo Who;
  Role By = Role::Civilian;  // Killed: the role that killed
  std::string Phrase;        // Killed: the killer's own words, or empty for the usual ones
  SeatNo Ward = -1;          // DiedGuarding: the player he shielded
};

struct NightOutcome {
  std::vector<NightReport> Reports;  // in the seating order of those who asked
  bool MafiaMissed = false;          // mobsters live and none chose a victim
  std::vector<MorningNews> Morning;  // every death and every saving, in order
};

// Rules, in the order they apply:
// - the girl's visit voids her guest's move (and an order the guest would work);
// - the мафия's victim is the one most mobsters chose, a tie going to the choice of the
//   lowest-numbered mobster; the мафия's words are a mobster's phrase;
// - a lawyer's ward shows as мирный to every check that night; a hacker's rumour shows
//   its target as the other side; a hack reads the true role;
// - a killer or bodyguard who made no move works the best-paid order;
// - the bodyguard takes the first attack on his ward in the ward's place;
// - whoever the doctor healed survives every attack of the night, the bodyguard too.
NightOutcome ResolveNight(const std::vector<Seat>& seats, const NightMoves& moves,
                          const Orders& orders);

}  // namespace host
