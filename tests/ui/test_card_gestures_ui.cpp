// SPDX-License-Identifier: GPL-3.0-or-later
// The player's gestures on a real card of the real main window: a right click opens
// the card menu after the pause, a quick second right click votes instead, a left
// double-click nominates, and the menu's order and the phrase go through the input box.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include "logic/board/players.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/qt_app.h"

namespace {

using Lines = std::vector<std::string>;

class CardGesturesUi : public ::testing::Test {
 protected:
  CardGesturesUi() {
    App();
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
    form_ = std::make_unique<TMainForm>(false);
    st().Cfg.Chan = "#mafia";
    st().Cfg.BotName = "Bot";
    AddPlayer(st(), "Ann");
    AddPlayer(st(), "Bob");
    form_->ArImages(1);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }
  ~CardGesturesUi() override {
    msgbox::ClearNextInput();
    form_.reset();
    QDir::setCurrent(previous_);
  }

  ClientState& st() { return form_->State(); }
  PlayerCard* CardOf(const char* name) { return Board::CardOf(*FindPlayer(st(), name)); }
  Lines Out() {
    Lines out;
    while (auto line = st().Queues.PeekOut()) {
      out.push_back(cp1251::ToUtf8(*line));
      st().Queues.PopOut();
    }
    return out;
  }

  QTemporaryDir work_;
  QString previous_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(CardGesturesUi, RightClickOpensTheMenuAfterThePauseAndADoubleOneVotes) {
  PlayerCard* ann = CardOf("Ann");
  const QPoint at(30, 20);
  QTest::mouseClick(ann, Qt::RightButton, {}, at);
  EXPECT_EQ(st().SelectedCard, ann->Tag());
  EXPECT_FALSE(form_->CardMenu()->isVisible());
  ASSERT_TRUE(WaitUntil([&] { return form_->CardMenu()->isVisible(); }));
  EXPECT_LE((form_->CardMenu()->pos() - ann->mapToGlobal(at)).manhattanLength(), 2);
  form_->CardMenu()->hide();

  st().Game.InGame = true;
  st().Game.Phase = PhaseVote;
  st().AccusedCard = ann->Tag();
  QTest::mouseClick(ann, Qt::RightButton, {}, at);
  QTest::mouseClick(ann, Qt::RightButton, {}, at);
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :!нет"});
  // The double-click ended the pause: no menu is coming.
  EXPECT_FALSE(form_->CTimer->isActive());
  EXPECT_FALSE(form_->CardMenu()->isVisible());
}

TEST_F(CardGesturesUi, LeftDoubleClickNominatesInTheDay) {
  st().Game.InGame = true;
  st().Game.Phase = PhaseDay;
  PlayerCard* bob = CardOf("Bob");
  // The platform reports the first click, then the double-click.
  QTest::mouseClick(bob, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseDClick(bob, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(st().SelectedCard, bob->Tag());
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :!Bob"});
}

TEST_F(CardGesturesUi, OrderAndPhraseTakeTheirTextFromTheInputBox) {
  QStringList captions;
  msgbox::SetObserver([&](const QString& text) { captions << text; });
  st().SelectedCard = FindPlayer(st(), "Bob");
  msgbox::SetNextInput(QStringLiteral("007"));
  form_->CardMenu();  // the menu and its items are made when first needed
  form_->fd1->trigger();
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!киллер Bob 007"});
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Мафия"));  // the amount is no title
  msgbox::SetNextInput(std::nullopt);                        // cancelled: the default "0", no order
  form_->N1->trigger();
  EXPECT_TRUE(Out().empty());
  EXPECT_EQ(form_->windowTitle(), QStringLiteral("Мафия"));

  msgbox::SetNextInput(std::nullopt);
  form_->SpeedButton2Click();
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!фраза "});
  msgbox::SetObserver(nullptr);
  EXPECT_EQ(captions,
            (QStringList{QStringLiteral("Заказ киллеру"), QStringLiteral("Заказ телохранителю"),
                         QStringLiteral("фраза")}));

  form_->findChild<QAction*>(QStringLiteral("N6"))->trigger();
  EXPECT_EQ(st().SelectedCard->RoleIcon, 4);
}

}  // namespace
