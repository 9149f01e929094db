// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/journal/record_stats.h"

#include <algorithm>

#include "logic/bot/roles.h"

// Copies what the record view lists and works out Result once, with OutcomeOf. Id is left 0, as
// for a game kept in memory only.
GameSummary Summarize(const GameRecord& g) {
  GameSummary s;
  s.Key = g.Key;
  s.Started = g.Started;
  s.Ended = g.Ended;
  s.Channel = g.Channel;
  s.MyRole = g.MyRole;
  s.Result = OutcomeOf(g);
  s.Survived = g.Survived;
  s.Won = g.Won;
  s.Nights = g.Nights;
  s.Days = g.Days;
  return s;
}

// wins and losses are the current runs: a win clears losses, a loss clears wins and a draw clears
// both. Watched and Unfinished `continue` before Played and the runs. Unknown counts in Played but
// leaves the runs as they are, so W, W, Unknown, W gives a win streak of 3.
RecordStats CountRecord(const std::vector<GameSummary>& games) {
  RecordStats r;
  int wins = 0, losses = 0;
  for (const GameSummary& g : games) {
    switch (g.Result) {
      case Outcome::Watched:
        ++r.Watched;
        continue;
      case Outcome::Unfinished:
        ++r.Unfinished;
        continue;
      case Outcome::Won:
        ++r.Won;
        ++wins;
        losses = 0;
        break;
      case Outcome::Lost:
        ++r.Lost;
        ++losses;
        wins = 0;
        break;
      case Outcome::Draw:
        ++r.Drawn;
        wins = losses = 0;
        break;
      case Outcome::Unknown:
        break;
    }
    ++r.Played;
    r.LongestWinStreak = std::max(r.LongestWinStreak, wins);
    r.LongestLossStreak = std::max(r.LongestLossStreak, losses);
    // A role that IsRoleNumber rejects still counts in the totals, but in no PerRole slot.
    if (!IsRoleNumber(g.MyRole)) continue;
    RoleRecord& role = r.PerRole[static_cast<size_t>(g.MyRole)];
    ++role.Games;
    role.Wins += g.Result == Outcome::Won;
    role.Survived += g.Survived;
  }
  return r;
}
