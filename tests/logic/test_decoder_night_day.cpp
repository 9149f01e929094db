// SPDX-License-Identifier: GPL-3.0-or-later
// Nights, days, votes and the end of a game.
#include "test_decoder_fixture.h"

namespace {

using Night = DecoderTest;

// AN0 opens night one. It takes the night card off the board, zeroes the 4 votes set above, turns
// off the yes button and marks every role except role 0.
TEST_F(Night, NightFallsMovesAndEnds) {
  Board({"A", "B"});
  AddPlayer(s, kNightCardName);
  s.Players[0]->Votes = 4;
  s.SetEnabled(Button::SBYEs, true);
  Act("AN0");
  EXPECT_EQ(Info(), "&0Наступила Ночь. Роли делают ходы... ");
  EXPECT_EQ(s.Game.Phase, PhaseNight);
  EXPECT_EQ(Names(), (Lines{"A", "B"}));
  EXPECT_EQ(Events(), Lines{"-  НОЧЬ 1"});
  EXPECT_FALSE(s.RoleMarks[0]);
  for (int r = 1; r < kRoleCount; ++r) EXPECT_TRUE(s.RoleMarks[r]);
  EXPECT_EQ(s.Players[0]->Votes, 0);
  EXPECT_FALSE(s.Btn(Button::SBYEs).Enabled);

  // The count of 2 is set beforehand so the test can tell a kept count from a fresh count of 1. A
  // move unmarks its role. A role with no count starts at 1. "13" and "x3" leave the counts and
  // role 4's mark as they were.
  s.RoleCounts[3] = 2;
  Act("AN1 03");  // a known role keeps its count
  Act("AN1 12");  // the ghost appears with count 1
  Act("AN1 13");  // no role: nothing
  Act("AN1 x3");
  EXPECT_EQ(s.RoleCounts[3], 2);
  EXPECT_FALSE(s.RoleMarks[3]);
  EXPECT_EQ(s.RoleCounts[12], 1);
  EXPECT_FALSE(s.RoleMarks[12]);
  EXPECT_TRUE(s.RoleMarks[4]);
  EXPECT_EQ(s.Events.Ev.size(), 1u);  // NightNo was 1: no second header

  // SBFr is turned on first so the test shows that AN2 turns it off. AN2 also drops the ghost's
  // count of 1 back to 0.
  s.SetEnabled(Button::SBFr, true);
  Act("AN2");
  EXPECT_EQ(Info(), "&4Ночь закончилась. Наступает день...");
  EXPECT_EQ(s.RoleCounts[12], 0);
  EXPECT_FALSE(s.Btn(Button::SBFr).Enabled);
}

// With no night seen yet, the first move opens night one. The second identical move neither adds a
// header nor raises role 4's count past 1.
TEST_F(Night, AMoveBeforeAnyNightStartsNightOne) {
  Act("AN1 04");
  Act("AN1 04");
  EXPECT_EQ(s.Game.Phase, PhaseNight);
  EXPECT_EQ(s.Game.NightNo, 1);
  EXPECT_EQ(Events(), Lines{"-  НОЧЬ 1"});
  EXPECT_EQ(s.RoleCounts[4], 1);
}

using Day = DecoderTest;

// Outside the game, AD0 only announces the day. Once InGame is set, each further AD0 counts as a
// new nomination in the same day: the night card joins the board only once, and role 12's mark is
// cleared.
TEST_F(Day, NominationBringsTheNightCardOnceAndOnlyInTheGame) {
  Board({"A"});
  Act("AD0");
  EXPECT_EQ(Info(), "&4Наступил День. Жители выбирают кандидатуру.");
  EXPECT_EQ(Names(), Lines{"A"});
  s.Game.InGame = true;
  s.RoleMarks.fill(true);
  Act("AD0");  // a day is running: a new nomination
  Act("AD0");
  EXPECT_EQ(Info(), "&4Жители решили выбрать другую кандидатуру.");
  EXPECT_EQ(Names(), (Lines{"A", "!ночь"}));
  EXPECT_EQ(s.Game.DayNo, 1);  // days are counted by dawns
  EXPECT_EQ(Events(), (Lines{"-  ДЕНЬ 1", "-  ДЕНЬ 1 · повторное выдвижение",
                             "-  ДЕНЬ 1 · повторное выдвижение"}));
  EXPECT_TRUE(s.RoleMarks[0]);
  EXPECT_FALSE(s.RoleMarks[12]);
}

// Bob is accused, so the yes and no buttons are on and the night card leaves the board.
TEST_F(Day, ACandidateThroughDefenceToTheFinalVote) {
  Board({"Bob", "Me"});
  AddPlayer(s, kNightCardName);
  s.Game.InGame = true;
  Act("AD1Bob");
  EXPECT_EQ(Info(), "&4Выбрана кандидатура гражданина &9Bob&4. &4Вы за его казнь или против?");
  EXPECT_TRUE(s.Btn(Button::SBYEs).Enabled && s.Btn(Button::SBNo).Enabled);
  EXPECT_EQ(s.AccusedCard, Card("Bob"));
  EXPECT_EQ(Names(), (Lines{"Bob", "Me"}));
  EXPECT_EQ(s.Game.Phase, PhaseVote);

  // The two numbers of a vote line are combined as first times 100 plus second: 7 and 3 give 703.
  // The minus form with 7 and 4 gives 704, so the sign does not subtract.
  Act("AD+7 3 Alice за");
  EXPECT_EQ(Card("Bob")->Votes, 703);
  Act("AD-7 4 Carl против");
  EXPECT_EQ(Card("Bob")->Votes, 704);
  Act("AD2Bob");
  EXPECT_EQ(Info(), "&4Оправдательная речь гражданина &9Bob&4.");  // the bot gave no seconds
  EXPECT_EQ(s.Game.Phase, PhaseDefence);
  EXPECT_FALSE(s.Btn(Button::SBAll).Enabled);  // not the player's own defence
  // AD3 opens the final vote, and Bob's combined count is zeroed.
  Act("AD3Bob");
  EXPECT_EQ(s.Game.Phase, PhaseFinalVote);
  EXPECT_EQ(Card("Bob")->Votes, 0);
  Act("AD4Bob");
  EXPECT_EQ(Info(), "&4Выбор сделан. Жертва: &9Bob");
  EXPECT_FALSE(s.Btn(Button::SBYEs).Enabled);
  EXPECT_EQ(s.Game.Phase, PhaseFinalVote);
  EXPECT_EQ(Events(),
            (Lines{"- %20 1: Bob", "Alice за", "Carl против", "%20 Bob%17", "- %20 2: Bob"}));
}

// When the accused is the player, voting stays off. The player's own defence turns SBAll on, and
// AD3 turns it off again.
TEST_F(Day, TheAccusedIsThePlayerOrNobody) {
  Board({"Me"});
  s.Game.InGame = true;
  Act("AD1Me");
  EXPECT_EQ(Info(), "&4Жители выбрали Вас для казни. Вам остается только оправдываться...");
  EXPECT_FALSE(s.Btn(Button::SBYEs).Enabled);
  Act("AD2Me");
  EXPECT_TRUE(s.Btn(Button::SBAll).Enabled);
  Act("AD3Me");
  EXPECT_FALSE(s.Btn(Button::SBAll).Enabled);
  Act("AD1Ghost");  // not on the board
  EXPECT_EQ(s.AccusedCard, nullptr);
  view.Reset();
  // With no accused card, the counts are not read at all. "x" and "y" raise no error and cause no
  // redraw; only the text is logged.
  Act("AD+x y only the line");
  EXPECT_EQ(Events().back(), "only the line");
  EXPECT_TRUE(view.Errors.empty());
  EXPECT_EQ(view.ArImagesCalls, 0);
}

// Bob is accused, so each malformed vote ends the event with one error, before any vote or log
// line changes.
TEST_F(Day, BadVoteCountsEndTheEventWithAnError) {
  Board({"Bob"});
  Act("AD1Bob");
  Card("Bob")->Votes = 5;
  for (const char* bad : {"AD+x 3 line", "AD-3 y line", "AD+3", "AD+ 3 line"}) {
    SCOPED_TRACE(bad);
    const size_t lines = s.Events.Ev.size();
    view.Reset();
    Act(bad);
    EXPECT_EQ(view.Errors.size(), 1u);
    EXPECT_EQ(Card("Bob")->Votes, 5);
    EXPECT_EQ(s.Events.Ev.size(), lines);
  }
  // The view is reset on every pass, so only the last case's error remains: "AD+ 3 line" has an
  // empty first count.
  EXPECT_EQ(view.Errors[0], "'' is not a valid integer value");
}

// Bob is matched as "bob" despite the case, and the unlisted "Nobody" is skipped. The header "5 2"
// is logged as "5%202".
TEST_F(Day, NominationTallySetsTheListedVotes) {
  Board({"Bob", "Alice", "Carl"});
  Card("Carl")->Votes = 9;
  Act("ADV5 2 Голоса: < bob 3 < Alice 2 < Nobody 1 < Carl 4");
  EXPECT_EQ(Events(), Lines{"5%202"});
  EXPECT_EQ(Info(), "&9< bob 3 < Alice 2 < Nobody 1 < Carl 4");
  EXPECT_EQ(Card("Bob")->Votes, 3);
  EXPECT_EQ(Card("Alice")->Votes, 2);
  EXPECT_EQ(Card("Carl")->Votes, 0);  // its group has no closing blank
  // A tally with no groups zeroes Bob's 3, so any vote not listed in a tally is cleared.
  Act("ADV1 2 no groups");
  EXPECT_EQ(Info(), "&9ADV1 2 no groups");
  EXPECT_EQ(Card("Bob")->Votes, 0);
  view.Reset();
  Act("ADV1 1 < Bob 2 < Alice x ");  // groups before the bad count are applied
  EXPECT_EQ(Card("Bob")->Votes, 2);
  EXPECT_EQ(view.Errors, Lines{"'x' is not a valid integer value"});
}

using End = DecoderTest;

// AE0 followed by 2 adds the mafia-win line. With no digit, or with 9, only the game-over header
// appears. In AE2, pairs are split by blanks or commas, and Dan's unclosed parenthesis yields
// nothing.
TEST_F(End, WinnersSummaryAndRoles) {
  Act("AE02");
  Act("AE0");
  Act("AE09");
  Act("AE1Игра длилась 3 дня");
  Act("AE2%24Bob(Доктор) Alice(Мафиози),Carl(Мирный)");
  Act("AE2%24Bob(Доктор)Dan(Киллер");
  EXPECT_EQ(s.Game.Phase, PhaseGameOver);
  EXPECT_EQ(Events(),
            (Lines{"-ИГРА ЗАКОНЧЕНА", "-ПОБЕДА МАФИИ!", "-ИГРА ЗАКОНЧЕНА", "-ИГРА ЗАКОНЧЕНА",
                   "-Игра длилась 3 дня", "%24 Bob  %22Доктор", "%24 Alice  %22Мафиози",
                   "%24 Carl  %22Мирный", "%24 Bob  %22Доктор"}));
}

}  // namespace
