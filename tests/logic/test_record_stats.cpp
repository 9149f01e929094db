// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record: totals, per role, and runs of wins and losses.
#include "logic/journal/record_stats.h"

#include <gtest/gtest.h>

#include "logic/bot/roles.h"

namespace {

// Builds a summary holding only the result, role and survival. The defaults are a civilian who did
// not survive.
GameSummary G(Outcome o, int role = RoleCivilian, bool survived = false) {
  GameSummary s;
  s.Result = o;
  s.MyRole = role;
  s.Survived = survived;
  return s;
}

// Single-letter aliases keep the case tables short.
constexpr auto W = Outcome::Won, L = Outcome::Lost, D = Outcome::Draw, U = Outcome::Unfinished,
               S = Outcome::Watched;

// Unfinished and watched games are skipped without breaking a run, so in W,U,S,W,L,W the first two
// wins form a run of 2. A draw ends the run.
TEST(RecordStats, Runs) {
  struct Case {
    const char* name;
    std::vector<Outcome> games;
    int longestWins, longestLosses;
  };
  const Case cases[] = {
      {"none", {}, 0, 0},
      {"cut_short_and_watched_games_do_not_break_a_run", {W, U, S, W, L, W}, 2, 1},
      {"a_draw_breaks_a_run", {W, W, D, W, L, L, L}, 2, 3},
      {"run_at_the_end", {L, W, W, W}, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<GameSummary> games;
    for (Outcome o : c.games) games.push_back(G(o));
    const RecordStats r = CountRecord(games);
    EXPECT_EQ(r.LongestWinStreak, c.longestWins);
    EXPECT_EQ(r.LongestLossStreak, c.longestLosses);
  }
}

TEST(RecordStats, TotalsAndRoles) {
  const RecordStats r =
      CountRecord({G(W, RoleDoctor, true), G(L, RoleDoctor, false), G(W, RoleMobster, false),
                   G(D, RoleManiac, true), G(U, RoleDoctor, true), G(S, -1), G(W, 99, true)});
  EXPECT_EQ(r.Played, 5);  // unfinished and watched games are no games played
  EXPECT_EQ(r.Won, 3);
  EXPECT_EQ(r.Lost, 1);
  EXPECT_EQ(r.Drawn, 1);
  EXPECT_EQ(r.Unfinished, 1);
  EXPECT_EQ(r.Watched, 1);
  EXPECT_EQ(r.PerRole[RoleDoctor].Games, 2);
  EXPECT_EQ(r.PerRole[RoleDoctor].Wins, 1);
  EXPECT_EQ(r.PerRole[RoleDoctor].Survived, 1);
  EXPECT_EQ(r.PerRole[RoleMobster].Wins, 1);
  EXPECT_EQ(r.PerRole[RoleManiac].Games, 1);
  EXPECT_EQ(r.PerRole[RoleManiac].Wins, 0);
}

}  // namespace
