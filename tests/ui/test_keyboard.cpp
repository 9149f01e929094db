// SPDX-License-Identifier: GPL-3.0-or-later
// A whole turn from the keyboard alone: register, accept the offered role, make the
// night move on a card chosen with the arrows, vote; and the debug window by its key.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "logic/board/players.h"
#include "logic/bot/roles.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/dbg_form.h"
#include "ui/main_form.h"
#include "ui/qt_app.h"

namespace {

using Lines = std::vector<std::string>;

class Keyboard : public ::testing::Test {
 protected:
  Keyboard() {
    App();
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
    form_ = std::make_unique<TMainForm>(false);
    st().Cfg.Chan = "#mafia";
    st().Cfg.BotName = "Bot";
    for (const char* name : {"Ann", "Bob", "Cid"}) AddPlayer(st(), name);
    form_->ArImages(1);
    form_->show();
    form_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  }
  ~Keyboard() override {
    form_.reset();
    QDir::setCurrent(previous_);
  }
  ClientState& st() { return form_->State(); }
  Lines Out() {
    Lines out;
    while (auto line = st().Queues.PeekOut()) {
      out.push_back(cp1251::ToUtf8(*line));
      st().Queues.PopOut();
    }
    return out;
  }
  // A key pressed where the focus is. A button's key shows the button pressed for a
  // moment before it clicks: the press ends when no button is down any more.
  void Press(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* at = QApplication::focusWidget();
    QTest::keyClick(at ? at : form_.get(), key, mods);
    const auto buttons = form_->findChildren<QAbstractButton*>();
    ASSERT_TRUE(WaitUntil([&] {
      return std::none_of(buttons.begin(), buttons.end(), [](auto* b) { return b->isDown(); });
    }));
  }

  QTemporaryDir work_;
  QString previous_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(Keyboard, AWholeTurnWithoutTheMouse) {
  // Registration open: F3 registers.
  st().Game.Phase = PhaseRegistration;
  st().SetEnabled(Button::SB2, true);
  Press(Qt::Key_F3);
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :!reg"});

  // The bot offers a role: F4 accepts.
  st().Game.InGame = true;
  st().Game.Phase = PhaseDealing;
  st().SetEnabled(Button::SBYEs, true);
  st().SetEnabled(Button::SBNo, true);
  Press(Qt::Key_F4);
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!да"});

  // The night move: Tab reaches the board, the arrows choose Bob, Enter checks him
  // and Shift+Enter shoots him.
  st().Game.MyRole = RoleKatani;
  st().Game.Phase = PhaseMyMove;
  for (int i = 0; i < 20 && !qobject_cast<PlayerCard*>(QApplication::focusWidget()); ++i)
    Press(Qt::Key_Tab);
  auto* card = qobject_cast<PlayerCard*>(QApplication::focusWidget());
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(st().SelectedCard, card->Tag());
  while (st().SelectedCard->Index > 0) Press(Qt::Key_Left);
  Press(Qt::Key_Right);
  EXPECT_EQ(st().SelectedCard->Name, "Bob");
  EXPECT_FALSE(card->accessibleName().isEmpty());
  Press(Qt::Key_Return);
  Press(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Out(), (Lines{"PRIVMSG Bot :!Bob", "PRIVMSG Bot :!!Bob"}));

  // The vote on Cid: Enter on his card says yes, and F5 says no.
  st().Game.Phase = PhaseVote;
  st().AccusedCard = FindPlayer(st(), "Cid");
  st().SetEnabled(Button::SBYEs, true);
  st().SetEnabled(Button::SBNo, true);
  Press(Qt::Key_Right);
  Press(Qt::Key_Return);
  Press(Qt::Key_F5);
  EXPECT_EQ(Out(), (Lines{"PRIVMSG #mafia :!да", "PRIVMSG #mafia :!нет"}));

  // The menu key opens the card's menu at the card.
  Press(Qt::Key_Menu);
  EXPECT_TRUE(form_->CardMenu()->isVisible());
  form_->CardMenu()->hide();
}

TEST_F(Keyboard, TheDebugWindowOpensByItsKeyAndFromTheSettingsMenu) {
  EXPECT_EQ(form_->findChild<TDBG*>(), nullptr);
  QTest::keyClick(form_.get(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  auto* dbg = form_->findChild<TDBG*>();
  ASSERT_NE(dbg, nullptr);
  EXPECT_TRUE(dbg->isVisible());
  dbg->hide();
  QAction* fromMenu = form_->findChild<QAction*>(QStringLiteral("ActDebug"));
  ASSERT_NE(fromMenu, nullptr);
  EXPECT_TRUE(form_->SpeedButton3->menu()->actions().contains(fromMenu));
  fromMenu->trigger();
  EXPECT_TRUE(dbg->isVisible());
}

}  // namespace
