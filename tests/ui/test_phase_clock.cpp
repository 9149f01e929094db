// SPDX-License-Identifier: GPL-3.0-or-later
// The phase clock beside the info bar: the phase's name, and the registration's seconds
// ticking down on a clock the test turns.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "logic/bot/decoder.h"
#include "logic/bot/game.h"
#include "logic/irc/irc_session.h"
#include "platform/cp1251.h"
#include "shown_form.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/phase_clock.h"
#include "ui/qt_app.h"

namespace {

TEST(PhaseClock, CountsTheRegistrationDownAndForgetsItAfterwards) {
  App();
  TGame game;
  qint64 now = 1000;
  PhaseClock clock(game, nullptr, [&now] { return now; });
  game.Phase = PhaseRegistration;
  clock.Start(60);
  EXPECT_EQ(clock.text(), QStringLiteral("Регистрация  1:00"));
  now += 2500;  // a started second still counts
  clock.Tick();
  EXPECT_EQ(clock.text(), QStringLiteral("Регистрация  0:58"));
  now += 58000;
  clock.Tick();
  EXPECT_EQ(clock.text(), QStringLiteral("Регистрация  0:00"));

  game.Phase = PhaseDealing;
  clock.Tick();
  EXPECT_EQ(clock.text(), QStringLiteral("Раздача ролей"));
  // The next registration without its seconds shows no stale countdown.
  game.Phase = PhaseRegistration;
  clock.Tick();
  EXPECT_EQ(clock.text(), QStringLiteral("Регистрация"));
}

TEST(PhaseClock, NamesEveryPhase) {
  struct Case {
    uint8_t phase;
    bool countsKnown;  // the game was followed from its start
    bool finalTable;   // a game has just ended
    const char* text;
  };
  const Case cases[] = {
      {PhaseUnknown, true, false, ""},
      {PhaseStopped, true, false, "Игра остановлена"},
      {PhaseStopped, true, true, "Следующая игра скоро…"},
      {PhaseNight, true, false, "Ночь 2"},
      {PhaseMyMove, true, false, "Ночь 2, ваш ход"},
      {PhaseDay, true, false, "День 3"},
      // after a join in the middle of a game the numbers are not known
      {PhaseNight, false, false, "Ночь"},
      {PhaseMyMove, false, false, "Ночь, ваш ход"},
      {PhaseDay, false, false, "День"},
      {PhaseVote, true, false, "Голосование"},
      {PhaseDefence, true, false, "Оправдание"},
      {PhaseFinalVote, true, false, "Окончательное голосование"},
      {PhaseGameOver, true, false, "Игра окончена"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TGame game;
    game.Phase = c.phase;
    game.NightNo = 2;
    game.DayNo = 3;
    game.CountsKnown = c.countsKnown;
    game.FinalTable = c.finalTable;
    EXPECT_EQ(PhaseClock::Text(game, {}), QString::fromUtf8(c.text));
  }
}

TEST(PhaseClock, TwoShotsOfTheWindowDuringRegistrationDifferOnlyInTheClock) {
  App();
  QTemporaryDir work;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(work.path());
  {
    TMainForm form(false);
    qint64 now = 0;
    form.Clock->SetClock([&now] { return now; });
    form.resize(743, 527);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ClientState& s = form.State();
    s.Cfg.Chan = "#veskzone";
    s.Cfg.BotName = "VeskBot";
    s.BotTemplates = {
        cp1251::FromUtf8("Начинается регистрация в игру! Игра начнется через &1 секунд&&AR1&1")};
    form.Session().Dispatch.Dispatch(
        ":VeskBot!v@h PRIVMSG #veskzone :" +
        cp1251::FromUtf8("Начинается регистрация в игру! Игра начнется через 60 секунд"));
    const QImage before = form.grab().toImage();
    now += 3000;
    form.Clock->Tick();
    const QImage after = form.grab().toImage();

    ASSERT_EQ(before.size(), after.size());
    const QRect clock(form.Clock->mapTo(&form, QPoint(0, 0)), form.Clock->size());
    QRect changed;
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x)
        if (before.pixel(x, y) != after.pixel(x, y)) changed |= QRect(x, y, 1, 1);
    EXPECT_FALSE(changed.isEmpty()) << "the countdown did not tick";
    EXPECT_TRUE(clock.contains(changed)) << "pixels outside the clock changed";
    EXPECT_EQ(form.Clock->text(), QStringLiteral("Регистрация  0:57"));
    // The clock stands clear of the info bar and of the top bar's buttons.
    EXPECT_FALSE(form.Info->geometry().intersects(form.Clock->geometry()));
    EXPECT_GT(form.Clock->x(), form.SpeedButton3->geometry().right());
  }
  QDir::setCurrent(previous);
}

// A game runs: every part that asks something of the player shows its time, and a part the
// client saw end before shows its usual rest; the player's own turn is highlighted.
TEST(PhaseClock, TimeSpentTheUsualRestAndThePlayersTurn) {
  App();
  TGame game;
  qint64 now = 0;
  PhaseClock clock(game, nullptr, [&now] { return now; });
  clock.SetChannel("#veskzone");
  game.CountsKnown = true;  // followed from its start
  game.Phase = PhaseDay;
  game.DayNo = 1;
  clock.Begin(true);
  now = 31'000;
  clock.Tick();
  EXPECT_EQ(clock.text(), QStringLiteral("День 1  +0:31"));
  game.Phase = PhaseVote;
  clock.Begin(true);  // a day of 31 s seen whole
  game.Phase = PhaseDay;
  game.DayNo = 2;
  clock.Begin(true);
  now += 6'000;
  clock.Tick();
  EXPECT_EQ(clock.text(), QStringLiteral("День 2  +0:06  ≈ 0:25"));

  game.Phase = PhaseDefence;
  clock.Begin(true);
  clock.Start(20);
  EXPECT_EQ(clock.text(), QStringLiteral("Оправдание  0:20"));

  const QColor ground = clock.grab().toImage().pixelColor(1, 1);
  clock.SetTurn(true);
  const QColor marked = clock.grab().toImage().pixelColor(1, 1);
  EXPECT_NE(ground, marked);
  EXPECT_EQ(marked, QColor(255, 204, 0));
  clock.SetTurn(false);
  EXPECT_EQ(clock.grab().toImage().pixelColor(1, 1), ground);
}

// Nothing wakes without work: the clock ticks only while it shows a running time and the
// window can be seen, once per shown second.
TEST(PhaseClock, TicksOnlyWhileATimeRunsAndTheWindowIsSeen) {
  App();
  TGame game;
  QWidget window;
  auto* clock = new PhaseClock(game, &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_FALSE(clock->Ticking()) << "a clock with nothing to count runs its timer";
  game.Phase = PhaseStopped;
  clock->Begin(false);
  EXPECT_FALSE(clock->Ticking());
  game.Phase = PhaseNight;
  clock->Begin(true);
  EXPECT_TRUE(clock->Ticking());
  const QString before = clock->text();
  EXPECT_TRUE(WaitUntil([&] { return clock->text() != before; }, 2500)) << "it does not tick";

  window.hide();
  QCoreApplication::processEvents();
  EXPECT_FALSE(clock->Ticking()) << "it ticks in a hidden window";
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(WaitUntil([&] { return clock->Ticking(); }, 1000));
  game.Phase = PhaseGameOver;
  clock->Begin(true);
  EXPECT_FALSE(clock->Ticking());
}

// The window shows the player's turn on the clock and along the info bar's foot.
TEST(PhaseClock, TheWindowMarksThePlayersTurn) {
  ShownForm shown;
  ASSERT_TRUE(shown.Exposed());
  TMainForm& form = shown.Form();
  ClientState& s = form.State();
  s.Cfg.Nick = "Me";
  s.Game.InGame = true;
  GameAction(s, "B03");  // an offer waits for the answer
  EXPECT_TRUE(WaitUntil([&] { return form.Clock->Turn() && form.Info->Turn(); }, 1000));
  const QImage bar = form.Info->grab().toImage();
  EXPECT_EQ(bar.pixelColor(bar.width() / 2, bar.height() - 1), InfoBar::kTurnColour);
  s.SetEnabled(Button::SBYEs, false);  // answered
  EXPECT_TRUE(WaitUntil([&] { return !form.Clock->Turn() && !form.Info->Turn(); }, 1000));
}

}  // namespace
