// What the window tells the player of their own standing at the table, read back from
// the widgets: the register button, the player's own departure, the departed on the
// board, the end of a game.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QToolButton>

#include "logic/bot/decoder.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/image_list.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/qt_app.h"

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

}  // namespace
