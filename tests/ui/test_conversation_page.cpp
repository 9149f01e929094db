// SPDX-License-Identifier: GPL-3.0-or-later
// The conversation page of a partner who left the channel: still readable, who and when
// on each line, the entry greyed, and gone only when the player closes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "logic/irc/irc_session.h"
#include "shown_form.h"
#include "ui/chl_delegate.h"
#include "ui/main_form.h"
#include "ui/qt_app.h"

namespace {

// The player Dasha on the channel with Anna and Zed; conversation lines stamped 23:41.
ClientState& WithAnnaAndZed(TMainForm& form) {
  ClientState& s = form.State();
  s.Cfg.Chan = "#veskzone";
  s.Cfg.Nick = "Dasha";
  s.Cfg.BotName = "VeskBot";
  s.Users.Stamp = [] { return std::string("23:41"); };
  AddUser(s, "Anna");
  AddUser(s, "Zed");
  return s;
}

TEST(ConversationPage, ALeftPartnersLinesStayUntilThePlayerClosesThem) {
  ShownForm shown;
  ASSERT_TRUE(shown.Exposed());
  TMainForm& form = shown.Form();
  WithAnnaAndZed(form);
  Dispatcher& d = form.Session().Dispatch;
  d.Dispatch(":Zed!z@h PRIVMSG Dasha :meet me after the game");
  d.Dispatch(":Zed!z@h QUIT :gone");
  ASSERT_EQ(form.ChL->count(), 2);

  // The greyed entry: its nick drawn in the departed colour.
  form.PC->setCurrentIndex(1);
  const QRect row = form.ChL->visualItemRect(form.ChL->item(1));
  const QImage list = form.ChL->viewport()->grab(row).toImage();
  int grey = 0;
  for (int y = 0; y < list.height(); ++y)
    for (int x = 0; x < list.width(); ++x)
      if (list.pixelColor(x, y) == kDepartedText) ++grey;
  EXPECT_GT(grey, 10) << "the departed partner is not greyed";

  form.ChL->setCurrentRow(1);
  form.ChLDblClick();
  EXPECT_EQ(form.MM->toPlainText(), QStringLiteral("23:41 Zed: meet me after the game"));
  EXPECT_TRUE(form.MLabel->text().startsWith(QStringLiteral("Zed — ")));
  EXPECT_TRUE(form.MLabel->isVisible());
  EXPECT_TRUE(form.MLabel->font().bold()) << "the partner's name is bold once the page shows";
  ASSERT_TRUE(form.CloseTalk->isEnabled());

  QTest::mouseClick(form.CloseTalk, Qt::LeftButton);
  EXPECT_TRUE(form.MM->toPlainText().isEmpty());
  EXPECT_TRUE(form.MLabel->text().isEmpty());
  EXPECT_FALSE(form.CloseTalk->isEnabled());
  EXPECT_EQ(form.ChL->count(), 1);
}

// The pages behind the tabs are made when first shown, with what the state already holds.
TEST(ConversationPage, PagesAreMadeWhenFirstShownWithTheirContents) {
  ShownForm shown;
  ASSERT_TRUE(shown.Exposed());
  TMainForm& form = shown.Form();
  ClientState& s = WithAnnaAndZed(form);
  form.UsersChanged();
  s.Users.MLabel = "Zed";
  s.Users.MM = {"hello"};
  form.ConversationChanged();
  EXPECT_EQ(form.ChL.Made(), nullptr);
  EXPECT_EQ(form.MM.Made(), nullptr);

  form.PC->setCurrentIndex(1);
  ASSERT_NE(form.ChL.Made(), nullptr);
  EXPECT_TRUE(form.ChL->isVisible());
  EXPECT_EQ(form.ChL->count(), 2);
  QApplication::processEvents();
  EXPECT_GT(form.ChL->width(), form.TS2->width() / 2);

  form.PC->setCurrentIndex(2);
  ASSERT_NE(form.MM.Made(), nullptr);
  for (QWidget* w : {static_cast<QWidget*>(form.MLabel), static_cast<QWidget*>(form.MM),
                     static_cast<QWidget*>(form.ME), static_cast<QWidget*>(form.CloseTalk)})
    EXPECT_TRUE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_FALSE(form.MEButton->isVisible());
  EXPECT_TRUE(form.MLabel->text().startsWith(QStringLiteral("Zed")));
  EXPECT_TRUE(form.MLabel->font().bold());
  EXPECT_TRUE(form.MM->toPlainText().contains(QStringLiteral("hello")));
  EXPECT_TRUE(form.CloseTalk->isEnabled());
  QApplication::processEvents();
  EXPECT_GT(form.MM->width(), form.TS3->width() / 2);
  EXPECT_GT(form.ME->y(), form.MM->y());
}

}  // namespace
