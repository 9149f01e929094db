// The phase clock beside the info bar: the phase's name, and the registration's seconds
// ticking down on a clock the test turns.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "logic/bot/decoder.h"
#include "logic/bot/game.h"
#include "platform/cp1251.h"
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
    EXPECT_EQ(PhaseClock::Text(game, std::nullopt), QString::fromUtf8(c.text));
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
    GameAction(form.State(), cp1251::FromUtf8("AR160"));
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

}  // namespace
