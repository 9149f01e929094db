// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells the player of their own standing at the table, read back from
// the widgets: the register button, the player's own departure, the departed on the
// board, the end of a game.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/qt_app.h"
#include "ui/roles_panel.h"
#include "ui/system_colors.h"

namespace {

class PlayerStanding : public ::testing::Test {
 protected:
  PlayerStanding() {
    App();
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
    form_ = std::make_unique<TMainForm>(false);
    s().Cfg.Nick = "Me";
    s().Cfg.Chan = "#mafia";
    s().Cfg.BotName = "Bot";
  }
  ~PlayerStanding() override {
    form_.reset();
    msgbox::SetObserver(nullptr);
    msgbox::SetNextAnswer(QMessageBox::NoButton);
    QDir::setCurrent(previous_);
  }

  ClientState& s() { return form_->State(); }
  void Act(std::string_view utf8Event) { GameAction(s(), cp1251::FromUtf8(utf8Event)); }
  std::vector<std::string> Out() {
    std::vector<std::string> out;
    while (auto line = s().Queues.PeekOut()) {
      out.push_back(cp1251::ToUtf8(*line));
      s().Queues.PopOut();
    }
    return out;
  }
  static QImage Picture(const QIcon& icon) { return icon.pixmap(16, 16).toImage(); }
  // How many pixels of the bar are drawn in `colour`.
  int BarPixels(QColor colour) {
    const QImage bar = form_->Info->Picture().convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < bar.height(); ++y)
      for (int x = 0; x < bar.width(); ++x) n += bar.pixelColor(x, y) == colour;
    return n;
  }
  QImage CardPicture(std::string_view name) {
    TPL* record = FindPlayer(s(), name);
    EXPECT_NE(record, nullptr) << name;
    PlayerCard* card = record ? Board::CardOf(*record) : nullptr;
    return card ? card->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  }
  void SeatAtTable() {
    for (const char* nick : {"Bob", "Me", "Ann"}) AddPlayer(s(), nick);
    form_->ArImages(1);
    s().Game.InGame = s().Game.TookPart = s().Game.ChannelModerated = true;
    s().Game.MyRole = 3;
    s().Game.Phase = PhaseNight;
    form_->ShowRoles();
  }

  QTemporaryDir work_;
  QString previous_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(PlayerStanding,
       ARegisteredPlayerKeepsTheLeaveButtonThroughRemindersAndIsAskedBeforeLeaving) {
  Act("AR190");
  s().Game.InGame = true;  // the player's own voice
  s().SetImage(Button::SB2, 4);
  Act("AR260");
  Act("AR?");
  EXPECT_TRUE(form_->SB2->isEnabled());
  EXPECT_EQ(Picture(form_->SB2->icon()), Picture(IL2().Icon(4)));

  QStringList asked;
  msgbox::SetObserver([&](const QString& text) { asked << text; });
  msgbox::SetNextAnswer(QMessageBox::No);
  form_->SB2->click();
  EXPECT_EQ(asked, QStringList{QStringLiteral("Покинуть регистрацию?")});
  EXPECT_TRUE(Out().empty());
  msgbox::SetNextAnswer(QMessageBox::Yes);
  form_->SB2->click();
  EXPECT_EQ(Out(), std::vector<std::string>{"PRIVMSG #mafia :!unreg"});
}

// The player killed at night: told in the bar in the bot's words, the own-role image
// greyed under a grave, the card greyed in its place, the chat input saying why it
// sends nothing, the vote buttons off.
TEST_F(PlayerStanding, APlayerKilledAtNightSeesItEverywhereAndBecomesASpectator) {
  SeatAtTable();
  const QImage livingRole = form_->ImRole->Picture().copy();
  const QRect bobPlace = Board::CardOf(*FindPlayer(s(), "Bob"))->geometry();
  s().SetEnabled(Button::SBFr, true);
  const int blueBefore = BarPixels(QColor(0, 0, 255));

  Act("O3Доктор Me Его нашли утром с пулей мафии.");
  form_->RunTurn();
  // the bot's cause in blue in the bar
  EXPECT_GT(BarPixels(QColor(0, 0, 255)), blueBefore + 50);
  EXPECT_FALSE(form_->SBFr->isEnabled());
  EXPECT_NE(form_->ImRole->Picture(), livingRole);
  QImage greyedRole(form_->ImRole->Picture().size(), QImage::Format_RGB32);
  greyedRole.setDevicePixelRatio(form_->ImRole->Picture().devicePixelRatio());
  greyedRole.fill(syscolor::BtnFace());
  {
    QPainter p(&greyedRole);
    PaintOwnRole(p, 3, true);
  }
  EXPECT_EQ(form_->ImRole->Picture().convertToFormat(QImage::Format_RGB32), greyedRole);

  // the own card is still there, greyed: its caption is no longer the caption colour
  const QImage me = CardPicture("Me");
  EXPECT_NE(me.pixelColor(100, 8), syscolor::InactiveCaption());
  EXPECT_EQ(CardPicture("Ann").pixelColor(100, 8), syscolor::InactiveCaption());
  EXPECT_EQ(Board::CardOf(*FindPlayer(s(), "Bob"))->geometry(), bobPlace);

  EXPECT_EQ(form_->Edit1->placeholderText(),
            QStringLiteral("Выбывшие не могут говорить в канале до конца игры."));
}

TEST_F(PlayerStanding, TheEndShowsTheWinnerAndTheResultAndKeepsTheFinalTable) {
  SeatAtTable();
  Act("O2Мирный Bob");
  Act("AE01");
  Act("AE2%24Bob(Мирный) Me(Доктор) Ann(Мафиози)");
  // "Вы победили!" in green
  EXPECT_GT(BarPixels(QColor(0, 127, 0)), 50);
  EXPECT_EQ(BarPixels(QColor(255, 0, 0)), 0);
  // every card shows its role; the departed one greyed
  TPL* ann = FindPlayer(s(), "Ann");
  ASSERT_NE(ann, nullptr);
  EXPECT_EQ(ann->RoleIcon, 4);
  QImage expected(kCardSize, QImage::Format_RGB32);
  {
    QPainter p(&expected);
    PaintCard(p, *ann, false, false);
  }
  EXPECT_EQ(CardPicture("Ann"), expected);
  EXPECT_EQ(s().Players.size(), 3u);
}

}  // namespace
