// SPDX-License-Identifier: GPL-3.0-or-later
// The notice line under the info bar: a line the logic retires stays readable for its
// dwell time, the two kinds keep their own places, and the window shows it under the bar.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "logic/irc/irc_session.h"
#include "platform/cp1251.h"
#include "shown_form.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/notice_line.h"
#include "ui/qt_app.h"

namespace {

std::string Cp(const char* utf8) {
  return cp1251::FromUtf8(utf8);
}

TEST(NoticeLine, ARetiredLineStaysForItsDwellAndNothingWaitsAfterwards) {
  App();
  qint64 now = 0;
  NoticeLine line(nullptr, [&now] { return now; });
  line.SetNotice(NoticeKind::Personal, Cp("Вам назначена роль: док."));
  EXPECT_FALSE(line.Waiting());
  now += 300;
  line.SetNotice(NoticeKind::Personal, "");  // the phase ended in the same second
  EXPECT_EQ(line.Text(), QStringLiteral("Вам назначена роль: док."));
  EXPECT_TRUE(line.Waiting());
  now += 200;
  line.SetNotice(NoticeKind::Personal, Cp("Сейчас не ваш ход."));  // a new part's line
  EXPECT_EQ(line.Text(), QStringLiteral("Вам назначена роль: док.   Сейчас не ваш ход."));
  line.SetNotice(NoticeKind::Link, Cp("Сервер отказал"));
  EXPECT_EQ(line.Text(),
            QStringLiteral("Сервер отказал   Вам назначена роль: док.   Сейчас не ваш ход."));
  now = NoticeLine::kDwellMs;
  line.Expire();
  EXPECT_EQ(line.Text(), QStringLiteral("Сервер отказал   Сейчас не ваш ход."));
  EXPECT_FALSE(line.Waiting());

  // A line that was readable long enough goes at once; a line that grows keeps its start.
  now = 6000;
  line.SetNotice(NoticeKind::Link, "");
  line.SetNotice(NoticeKind::Personal, Cp("Сейчас не ваш ход.   Заказ записан."));
  EXPECT_EQ(line.Text(), QStringLiteral("Сейчас не ваш ход.   Заказ записан."));
  EXPECT_FALSE(line.Waiting());
}

TEST(NoticeLine, TheWindowShowsThePlayersLineUnderTheBarInItsColour) {
  ShownForm shown;
  ASSERT_TRUE(shown.Exposed());
  TMainForm& form = shown.Form();
  ClientState& s = form.State();
  s.Cfg.Chan = "#veskzone";
  s.Cfg.BotName = "VeskBot";
  s.Cfg.Nick = "Dasha";
  form.Session().Dispatch.Dispatch(":VeskBot!v@h PRIVMSG Dasha :" +
                                   Cp("Сейчас эта команда не к месту."));
  form.Session().Dispatch.Dispatch(":VeskBot!v@h PRIVMSG #veskzone :" + Cp("Ночь закончилась."));
  EXPECT_EQ(form.Notice->Text(), QStringLiteral("Сейчас эта команда не к месту."));
  EXPECT_GT(form.Notice->y(), form.Info->geometry().bottom());
  EXPECT_GE(form.Notice->width(), form.Info->width() - 1);

  const QImage shot = form.Notice->grab().toImage();
  int ink = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      if (c.blue() > 90 && c.red() < 60 && c.green() < 60) ++ink;
    }
  EXPECT_GT(ink, 40) << "no dark blue text on the notice line";
}

}  // namespace
