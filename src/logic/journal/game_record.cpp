// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/journal/game_record.h"

#include "logic/bot/roles.h"

// Mobster, journalist and lawyer play for the Mafia and the maniac alone; any other number that
// IsRoleNumber accepts is the town.
Winner SideOf(int role) {
  switch (role) {
    case RoleMobster:
    case RoleJournalist:
    case RoleLawyer:
      return Winner::Mafia;
    case RoleManiac:
      return Winner::Maniac;
    default:
      return IsRoleNumber(role) ? Winner::Town : Winner::Unknown;
  }
}

// A game that is not over, or has no announced winner, is Unfinished before anything else is
// asked. Only after that do taking part, a draw and the player's side decide.
Outcome OutcomeOf(const GameRecord& g) {
  if (g.End != GameEnd::Over || g.Won == Winner::Unknown) return Outcome::Unfinished;
  if (!g.TookPart) return Outcome::Watched;
  if (g.Won == Winner::Draw) return Outcome::Draw;
  const Winner mine = SideOf(g.MyRole);
  if (mine == Winner::Unknown) return Outcome::Unknown;
  return mine == g.Won ? Outcome::Won : Outcome::Lost;
}
