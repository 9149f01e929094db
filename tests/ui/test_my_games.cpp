// SPDX-License-Identifier: GPL-3.0-or-later
// The journal in the window: a game played to its end is kept, its page comes back after
// a restart, "Мои игры" counts it and opens its page, the journal is emptied on request,
// and a second client on the same journal says so and goes on.
#include <gtest/gtest.h>

#include "ui/qt_app.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/display/event_list.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/my_games.h"
#include "ui/wins_chart.h"

namespace {

class MyGames : public ::testing::Test {
 protected:
  MyGames() {
    App();
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
  }
  ~MyGames() override {
    msgbox::SetNextAnswer(QMessageBox::NoButton);
    QDir::setCurrent(previous_);
  }
  std::unique_ptr<TMainForm> Start() {
    auto form = std::make_unique<TMainForm>(false);
    form->State().Cfg.Nick = "Me";
    form->OpenJournal(work_.filePath(QStringLiteral("journal.sqlite")));
    return form;
  }
  // A whole game as the player: a doctor whose town wins, with the next game's start.
  static void PlayWonGame(TMainForm& form) {
    ClientState& s = form.State();
    AddPlayer(s, "Me");
    AddPlayer(s, "Bob");
    s.Game.InGame = true;
    s.Game.MyRole = 0;
    for (const char* e : {"AR32", "B0Доктор", "B1", "AR4", "AN0", "AN2", "AD0", "AD1Bob",
                          "O2Мафиози Bob", "AE01", "AE2%24Me(Доктор) Bob(Мафиози)"})
      GameAction(s, cp1251::FromUtf8(e));
    EndRecordedGame(s, GameEnd::ChannelStopped);
    LogEv(s);  // the next game starts: this one's lines become a page
  }
  static QString Chat(TMainForm& form) { return form.CL->toPlainText(); }

  QTemporaryDir work_;
  QString previous_;
};

TEST_F(MyGames, KeptGameCountedShownAndItsPageBackAfterARestart) {
  std::vector<std::string> page;
  {
    auto form = Start();
    PlayWonGame(*form);
    page = form->State().Events.EventPages.back();
    ASSERT_FALSE(page.empty());
  }
  auto form = Start();
  EventList& e = form->State().Events;
  ASSERT_EQ(e.StoredPages.size(), 1u);
  SBPrevClick(form->State());
  EXPECT_EQ(ShownLines(e), page);

  MyGamesDialog* d = form->ShowMyGames();
  EXPECT_TRUE(
      d->Totals->text().contains(QStringLiteral("Сыграно игр: 1 · побед: 1 · поражений: 0")))
      << d->Totals->text().toStdString();
  ASSERT_EQ(d->Roles->rowCount(), 1);
  EXPECT_EQ(d->Roles->item(0, 0)->text(), QStringLiteral("Доктор"));
  EXPECT_EQ(d->Roles->item(0, 3)->text(), QStringLiteral("1"));  // survived
  ASSERT_EQ(d->LastGames->count(), 1);
  EXPECT_TRUE(d->LastGames->item(0)->text().contains(QStringLiteral("Доктор · победа · выжил")));

  // The chart: the doctor's bar is won in full, so green from top to bottom.
  d->Chart->resize(200, 100);
  const QImage shot = d->Chart->grab().toImage();
  const QRect bar = d->Chart->BarRect(0);
  for (int y : {bar.top() + 1, bar.center().y(), bar.bottom() - 1})
    EXPECT_EQ(shot.pixelColor(bar.center().x(), y), WinsChart::WinColour()) << y;
  EXPECT_NE(shot.pixelColor(bar.right() + 3, bar.center().y()), WinsChart::WinColour());

  // The last games open their page in the event list.
  SBNextClick(form->State());
  ASSERT_EQ(e.HistoryIndex, -1);
  emit d->LastGames->itemActivated(d->LastGames->item(0));
  EXPECT_EQ(e.HistoryIndex, 0);
  EXPECT_EQ(ShownLines(e), page);

  // Emptying is asked first; "No" keeps everything.
  msgbox::SetNextAnswer(QMessageBox::No);
  d->ClearButton->click();
  EXPECT_EQ(d->LastGames->count(), 1);
  msgbox::SetNextAnswer(QMessageBox::Yes);
  d->ClearButton->click();
  EXPECT_EQ(d->LastGames->count(), 0);
  EXPECT_TRUE(e.StoredPages.empty());
  EXPECT_EQ(e.HistoryIndex, -1);
}

TEST_F(MyGames, SecondClientGoesOnWithoutJournal) {
  auto first = Start();
  auto second = Start();
  EXPECT_TRUE(Chat(*second).contains(QStringLiteral("занят другой запущенной копией клиента")))
      << Chat(*second).toStdString();
  EXPECT_TRUE(first->Journal().Active());
  EXPECT_FALSE(second->Journal().Active());
  PlayWonGame(*second);  // kept in memory for this run: the record still counts it
  EXPECT_EQ(second->ShowMyGames()->LastGames->count(), 1);
  EXPECT_EQ(first->ShowMyGames()->LastGames->count(), 0);
}

// At start the journal opens after the window's first paint; a game that ends before
// that (a window never shown) opens it at once and is kept.
TEST_F(MyGames, JournalOpensAfterTheFirstPaintOrWhenAGameEnds) {
  const QString path = work_.filePath(QStringLiteral("journal.sqlite"));
  {
    auto hidden = std::make_unique<TMainForm>(false);
    hidden->State().Cfg.Nick = "Me";
    hidden->OpenJournalAfterFirstPaint(path);
    EXPECT_FALSE(hidden->Journal().Active());
    PlayWonGame(*hidden);
    EXPECT_TRUE(hidden->Journal().Active());
  }
  auto form = std::make_unique<TMainForm>(false);
  form->OpenJournalAfterFirstPaint(path);
  EXPECT_FALSE(form->Journal().Active());
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->Journal().Active(); }));
  EXPECT_EQ(form->State().Events.StoredPages.size(), 1u);
}

TEST_F(MyGames, NoJournalByTheSetting) {
  auto form = std::make_unique<TMainForm>(false);
  form->State().Cfg.Journal = false;
  form->OpenJournal(work_.filePath(QStringLiteral("journal.sqlite")));
  PlayWonGame(*form);
  EXPECT_FALSE(QFile::exists(work_.filePath(QStringLiteral("journal.sqlite"))));
  EXPECT_EQ(form->ShowMyGames()->LastGames->count(), 0);
}

}  // namespace
