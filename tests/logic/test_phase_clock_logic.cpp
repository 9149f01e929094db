// SPDX-License-Identifier: GPL-3.0-or-later
// What the clock learns from the bot's lines (a part of the game begins, the seconds it
// has), its arithmetic (seconds left, time spent, the usual rest), and when the game waits
// for the player.
#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/bot/my_turn.h"
#include "logic/display/phase_timing.h"
#include "test_dispatch_fixture.h"

namespace {

// Fixture loading the templates for registration start and reminder, the defence, a new
// nomination, a doctor's result and the night's end.
class ClockCues : public IrcTest {
 protected:
  ClockCues() {
    for (const char* t : {"Начинается регистрация в игру! Игра начнется через &1 секунд&&AR1&1",
                          "Продолжается регистрация в игру! Игра начнется через &1 секунд&&AR2&1",
                          "Оправдательная речь гражданина &1. &&AD2&1",
                          "Жители решили выбрать другую кандидатуру&&AD0",
                          "Доктор вылечил &1.&&+N%03 %17 &1", "Ночь закончилась&&AN2"})
      s.BotTemplates.push_back(cp1251::FromUtf8(t));
  }
};

// Each case lists the phases the view was told began, as (phase, flag), and the countdown seconds
// it was given. Judging by the join case, the flag is false when a line only shows a part already
// under way.
TEST_F(ClockCues, APartBeginsWithTheBotsEventAndTakesTheSecondsItSaid) {
  struct Case {
    const char* what;
    uint8_t phaseBefore;
    const char* sentence;
    std::vector<std::pair<uint8_t, bool>> begins;
    std::vector<int> seconds;
  };
  // A reminder gives seconds but opens no part. A defence opens its part with or without seconds.
  // A number in a sentence no template knows starts nothing.
  const Case cases[] = {
      {"registration opens",
       PhaseStopped,
       "Начинается регистрация в игру! Игра начнется через 60 секунд. Пишите !reg",
       {{PhaseRegistration, true}},
       {60}},
      {"a reminder sets the seconds again",
       PhaseRegistration,
       "Продолжается регистрация в игру! Игра начнется через 45 секунд.",
       {},
       {45}},
      {"seconds that are no number",
       PhaseRegistration,
       "Продолжается регистрация в игру! Игра начнется через скоро секунд.",
       {},
       {}},
      {"the defence with its seconds",
       PhaseVote,
       "Оправдательная речь гражданина Bob. Ему дается 20 секунд, закончить: !все",
       {{PhaseDefence, true}},
       {20}},
      {"the defence without",
       PhaseVote,
       "Оправдательная речь гражданина Bob. Говорите.",
       {{PhaseDefence, true}},
       {}},
      {"a new nomination on the same day",
       PhaseDay,
       "Жители решили выбрать другую кандидатуру.",
       {{PhaseDay, true}},
       {}},
      {"a night found out after a join",
       PhaseUnknown,
       "Доктор вылечил Bob.",
       {{PhaseNight, false}},
       {}},
      {"the same night goes on", PhaseNight, "Доктор вылечил Bob.", {}, {}},
      {"the night's end is no new part",
       PhaseMyMove,
       "Ночь закончилась.",
       {{PhaseNight, false}},
       {}},
      {"a sentence no template knows", PhaseDay, "Через 30 секунд что-то будет.", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The phase is set directly so each case starts from its own state, and the view is reset so
    // it holds only this case's calls.
    s.Game.Phase = c.phaseBefore;
    view.Reset();
    Feed({":VeskBot!v@h PRIVMSG #veskzone :" + cp1251::FromUtf8(c.sentence)});
    EXPECT_EQ(view.PhaseBegins, c.begins);
    EXPECT_EQ(view.Countdowns, c.seconds);
  }
}

// The fields of a Reading are read here as seconds left, seconds spent and usual seconds left. The
// trace runs as follows. The day begun at 10 000 ms gives 12 s spent at 22 400, and the display
// changes 600 ms later, at 23 000. A 20 s limit set at 40 000 leaves 17.5 s at 42 500, shown as
// 18, with the next change 500 ms on. At 70 000 it is held at 0. The vote at 40 000 ended a 30 s
// day, so at 112 000 the next day has 12 spent and 18 usual left.
TEST(PhaseTiming, SecondsLeftTimeSpentAndTheUsualRest) {
  PhaseTiming t;
  using R = PhaseTiming::Reading;
  t.Begin(PhaseNight, false, 0, "#a");  // found out after a join: no age, no lesson
  EXPECT_EQ(t.Read(5000), R{});
  t.Begin(PhaseDay, true, 10'000, "#a");
  EXPECT_EQ(t.Read(22'400), (R{std::nullopt, 12, std::nullopt}));
  EXPECT_EQ(t.UntilNextChange(22'400), 600);
  t.Begin(PhaseVote, true, 40'000, "#a");  // the day lasted 30 s
  t.SecondsLeft(20, 40'000);
  EXPECT_EQ(t.Read(42'500), (R{18, std::nullopt, std::nullopt}));
  EXPECT_EQ(t.UntilNextChange(42'500), 500);
  EXPECT_EQ(t.Read(70'000), (R{0, std::nullopt, std::nullopt}));
  t.Begin(PhaseDay, true, 100'000, "#a");
  EXPECT_EQ(t.Read(112'000), (R{std::nullopt, 12, 18}));
  EXPECT_EQ(t.Read(145'000), (R{std::nullopt, 45, 0}));  // longer than usual: nothing left
  // With an even count the upper middle value is taken, so days of 30 and 50 give 50.
  t.Begin(PhaseDay, true, 150'000, "#a");                // days of 30 s and 50 s: the median is 50
  t.Begin(PhaseStopped, false, 160'000, "#a");           // and one of 10 s: now 30
  EXPECT_FALSE(t.Read(170'000).Running());
  t.Begin(PhaseDay, true, 200'000, "#a");
  EXPECT_EQ(t.Read(200'000).usualLeft, 30);
  t.Begin(PhaseDay, true, 300'000, "#b");  // another channel has its own customs
  EXPECT_EQ(t.Read(300'000).usualLeft, std::nullopt);

  t.Begin(PhaseNight, true, 400'000, "#b");  // the game opens with its night...
  // The repeat does not restart the clock: at 410 000 the time is counted from 400 000, giving 10
  // s.
  t.Begin(PhaseNight, true, 400'300, "#b");  // ...and says so again: the same night
  EXPECT_EQ(t.Read(410'000), (R{std::nullopt, 10, std::nullopt}));
  t.Begin(PhaseDay, true, 460'000, "#b");  // it lasted 60 s
  t.Begin(PhaseNight, true, 500'000, "#b");
  // The night at 500 000 is usually 60 s long, so 5 s in, 55 remain.
  EXPECT_EQ(t.Read(505'000).usualLeft, 55);
}

// The player is awaited in four situations. In the dealing, an offer is awaited while the yes
// button is enabled. A night move is awaited until the player's mark is a night target. A vote is
// awaited while yes is enabled and no vote is marked. On trial, the player is awaited in the vote
// or the defence whatever the button says. A spectator is never awaited.
TEST(MyTurn, TheGameWaitsForThePlayer) {
  struct Case {
    const char* what;
    uint8_t phase;
    bool inGame, answerable, accusedIsMe;
    OwnMark mark;
    bool turn;
  };
  const Case cases[] = {
      {"an offer waits", PhaseDealing, true, true, false, OwnMark::None, true},
      {"the offer answered", PhaseDealing, true, false, false, OwnMark::None, false},
      {"the night move", PhaseMyMove, true, false, false, OwnMark::None, true},
      {"the night move made", PhaseMyMove, true, false, false, OwnMark::NightTarget, false},
      {"a vote waits", PhaseVote, true, true, false, OwnMark::None, true},
      {"the vote cast", PhaseFinalVote, true, true, false, OwnMark::VotedAgainst, false},
      {"a spectator", PhaseVote, false, true, false, OwnMark::None, false},
      {"on trial", PhaseVote, true, false, true, OwnMark::None, true},
      {"own defence", PhaseDefence, true, false, true, OwnMark::None, true},
      {"another's defence", PhaseDefence, true, true, false, OwnMark::None, false},
      {"the nomination", PhaseDay, true, false, false, OwnMark::None, false},
      {"night", PhaseNight, true, false, false, OwnMark::None, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case builds a fresh state with its own view. The nick "Me" makes the first card the
    // player's own.
    RecordingView view;
    ClientState s;
    s.view = &view;
    s.Cfg.Nick = "Me";
    AddPlayer(s, "Me");
    AddPlayer(s, "Bob");
    s.Game.Phase = c.phase;
    s.Game.InGame = c.inGame;
    s.SetEnabled(Button::SBYEs, c.answerable);
    s.AccusedCard = FindPlayer(s, c.accusedIsMe ? "Me" : "Bob");
    // The player's mark is recorded on Bob's card, which is how a cast vote or chosen target is
    // seen.
    s.Players[1]->Mine = c.mark;
    EXPECT_EQ(MyTurn(s), c.turn);
  }
}

}  // namespace
