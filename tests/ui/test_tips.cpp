// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the real window explains itself: the pointer's tip over each control
// (worked out from the game's state at that moment), the accessible names, the card
// menu's named marks, "Моя роль" and the rules page.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QToolTip>

#include "logic/board/players.h"
#include "logic/bot/roles.h"
#include "logic/display/event_list.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/settings_store.h"
#include "ui/board.h"
#include "ui/event_list_view.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/phase_clock.h"
#include "ui/qt_app.h"
#include "ui/roles_panel.h"
#include "ui/rules_window.h"
#include "ui/set_form.h"

namespace {

class Tips : public ::testing::Test {
 protected:
  Tips() {
    App();
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
    form_ = std::make_unique<TMainForm>(false);
    st().Cfg.Chan = "#mafia";
    AddPlayer(st(), "Ann");
    AddPlayer(st(), "Bob");
    form_->ArImages(1);
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }
  ~Tips() override {
    msgbox::SetObserver(nullptr);
    msgbox::SetNextAnswer(QMessageBox::NoButton);
    form_.reset();
    QDir::setCurrent(previous_);
  }
  ClientState& st() { return form_->State(); }

  // The tip shown when the pointer rests on `w` at `at`; empty when none shows.
  static QString Rest(QWidget* w, QPoint at = QPoint(3, 3)) {
    QToolTip::hideText();
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i) QTest::qWait(10);
    QHelpEvent e(QEvent::ToolTip, at, w->mapToGlobal(at));
    QApplication::sendEvent(w, &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  }

  QTemporaryDir work_;
  QString previous_;
  std::unique_ptr<TMainForm> form_;
};

TEST_F(Tips, EveryControlSaysWhatItDoesNow) {
  // Registration open, the player not in the game: the R button registers.
  st().Game.Phase = PhaseRegistration;
  EXPECT_TRUE(Rest(form_->SB2).contains(QStringLiteral("«!reg»")));
  EXPECT_TRUE(Rest(form_->SB2).endsWith(QStringLiteral("[F3]")));
  st().Game.InGame = true;
  EXPECT_TRUE(Rest(form_->SB2).contains(QStringLiteral("«!unreg»")));
  // A disabled button explains itself as well.
  ASSERT_FALSE(form_->SBFr->isEnabled());
  EXPECT_TRUE(Rest(form_->SBFr).contains(QStringLiteral("Фраза")));

  // The own role: what it does tonight and which click does it.
  st().Game.MyRole = RoleKatani;
  st().Game.Phase = PhaseMyMove;
  const QString role = Rest(form_->ImRole);
  EXPECT_TRUE(role.contains(QStringLiteral("Сейчас ваш ход"))) << role.toStdString();
  EXPECT_TRUE(role.contains(QStringLiteral("правой кнопкой"))) << role.toStdString();

  // A card: who it is and what a double-click does now.
  PlayerCard* ann = Board::CardOf(*FindPlayer(st(), "Ann"));
  const QString card = Rest(ann);
  EXPECT_TRUE(card.startsWith(QStringLiteral("Ann"))) << card.toStdString();
  EXPECT_TRUE(card.contains(QStringLiteral("убить"))) << card.toStdString();

  // The roles panel names the role under the pointer.
  st().RoleCounts[RoleDoctor] = 1;
  form_->ShowRoles();
  const QString cell = Rest(form_->RI, QPoint(5, 5));
  EXPECT_TRUE(cell.startsWith(QStringLiteral("Доктор: 1."))) << cell.toStdString();

  // The settings fields show their own hints; the settings button names its menu.
  SettingsStore store(work_.path());
  auto* setForm = new TSetForm(st().Cfg, store, form_.get());
  setForm->show();
  EXPECT_EQ(Rest(setForm->Edit5), QStringLiteral("С учетом регистра."));
  delete setForm;
  EXPECT_TRUE(Rest(form_->SpeedButton3).contains(QStringLiteral("окно отладки")));
}

TEST_F(Tips, EventLinesShowTheWholeSentenceAlsoOnHistoryPages) {
  AddEv(st(), std::string("Поработал маньяк.%12%21Bori%00%19"_cp));
  AddEv(st(), std::string("Вася%99 хинт"_cp));
  QListWidget* ev = form_->EvView->Ev();
  QApplication::processEvents();
  const QString death = QStringLiteral("Bori (Мирный) выбыл из игры: Поработал маньяк.");
  EXPECT_EQ(Rest(ev->viewport(), ev->visualItemRect(ev->item(0)).center()), death);
  EXPECT_EQ(Rest(ev->viewport(), ev->visualItemRect(ev->item(1)).center()),
            QStringLiteral("Вася\n хинт"));
  EXPECT_EQ(Rest(ev->viewport(), QPoint(5, 300)), QString());  // below the last line

  LogEv(st());
  form_->EvView->SBPrevClick();
  QListWidget* ev1 = form_->EvView->Ev1();
  EXPECT_EQ(Rest(ev1->viewport(), ev1->visualItemRect(ev1->item(0)).center()), death);
}

TEST_F(Tips, ControlsHaveNamesAndTheMenuNamesItsMarks) {
  for (QWidget* w : form_->findChildren<QWidget*>()) {
    const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                         qobject_cast<QAbstractItemView*>(w) || w == form_->Info ||
                         w == form_->RI || w == form_->ImRole || w == form_->Clock;
    if (!control || !w->isVisible() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    QString name = w->accessibleName();
    if (auto* b = qobject_cast<QAbstractButton*>(w); b && name.isEmpty()) name = b->text();
    EXPECT_FALSE(name.isEmpty()) << w->metaObject()->className() << " "
                                 << w->objectName().toStdString();
  }
  EXPECT_EQ(form_->PM, nullptr);  // made when first needed
  form_->CardMenu();
  EXPECT_EQ(form_->N0->text(), QStringLiteral("Снять пометку"));
  EXPECT_EQ(form_->findChild<QAction*>(QStringLiteral("N6"))->text(), QStringLiteral("Мафиози"));
  EXPECT_EQ(form_->findChild<QAction*>(QStringLiteral("N13"))->text(), QStringLiteral("Хакер"));
}

TEST_F(Tips, MyRoleAndTheRulesPageOpenFromTheWindow) {
  QStringList told;
  msgbox::SetObserver([&](const QString& text) { told << text; });
  msgbox::SetNextAnswer(QMessageBox::Ok);
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
  st().Game.InGame = true;
  st().Game.MyRole = RoleDoctor;
  QTest::keyClick(form_.get(), Qt::Key_F1);
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains(QStringLiteral("лечить"))) << told[0].toStdString();

  QTest::keyClick(form_.get(), Qt::Key_F1, Qt::ShiftModifier);
  auto* rules = form_->findChild<RulesWindow*>();
  ASSERT_NE(rules, nullptr);
  EXPECT_TRUE(rules->isVisible());
  const QString page = rules->Text()->toPlainText();
  for (const char* part : {"Как идёт игра", "Роли и их ночной ход", "Кто побеждает",
                           "Как играть в этом окне", "Телохранитель"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part;
  rules->close();
  form_->HelpButton->click();
  EXPECT_TRUE(rules->isVisible());
}

}  // namespace
