// SPDX-License-Identifier: GPL-3.0-or-later
// Help in the window: the own role (F1), the rules page, and the settings button's
// menu with the debug window; each with the key the guide names for it.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

#include "logic/display/guide.h"
#include "platform/cp1251.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/practice_table.h"
#include "ui/rules_window.h"

namespace {

QKeySequence KeyOf(guide::Control c) {
  const std::string_view key = guide::ControlKey(c);
  return QKeySequence::fromString(
      QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())),
      QKeySequence::PortableText);
}

}  // namespace

void TMainForm::BuildHelp() {
  SettingsMenu = new QMenu(this);
  SettingsMenu->setObjectName(QStringLiteral("SettingsMenu"));
  struct Entry {
    const char* name;
    const char* text;
    guide::Control key;
    void (TMainForm::*run)();
  };
  const Entry entries[] = {
      {"ActSettings", "Настройки…", guide::Control::Settings, &TMainForm::SpeedButton3Click},
      {"ActMyRole", "Моя роль", guide::Control::MyRole, &TMainForm::ShowMyRole},
      {"ActRules", "Правила игры", guide::Control::Rules, &TMainForm::ShowRules},
      {"ActDebug", "Окно отладки", guide::Control::Debug, &TMainForm::ShowDebugWindow},
  };
  for (const Entry& e : entries) {
    QAction* a = SettingsMenu->addAction(QString::fromUtf8(e.text));
    a->setObjectName(QString::fromLatin1(e.name));
    a->setShortcut(KeyOf(e.key));
    // The keys work wherever the focus is in the window, menu open or not.
    a->setShortcutContext(Qt::WindowShortcut);
    a->setToolTip(cp1251::ToQString(guide::ControlTip(e.key)));
    addAction(a);
    connect(a, &QAction::triggered, this, e.run);
  }
  // The practice table: a table of its own on this computer, in a window of its own.
  SettingsMenu->addSeparator();
  QAction* practice = SettingsMenu->addAction(QStringLiteral("Тренировочный стол"));
  practice->setObjectName(QStringLiteral("ActPractice"));
  practice->setToolTip(QStringLiteral(
      "Открыть тренировочный стол в отдельном окне: своя сеть IRC на этом компьютере, "
      "ведущий и игроки-программы. Ваши настройки не затронуты."));
  // Only where it is installed (the Debian package, a source tree); not on Windows.
  practice->setVisible(!practice::Script().isEmpty());
  connect(practice, &QAction::triggered, this, [this] {
    if (const QString problem = practice::Start(); !problem.isEmpty())
      msgbox::Information(this, QStringLiteral("Тренировочный стол"), problem);
  });
  SpeedButton3->setMenu(SettingsMenu);
  SpeedButton3->setPopupMode(QToolButton::MenuButtonPopup);

  HelpButton = new QToolButton(SpeedButton3->parentWidget());
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setText(QStringLiteral("?"));
  HelpButton->setAutoRaise(true);
  HelpButton->setFocusPolicy(Qt::NoFocus);
  HelpButton->setAccessibleName(QStringLiteral("Правила игры"));
  HelpButton->setToolTip(cp1251::ToQString(guide::WithKey(
      guide::ControlTip(guide::Control::Rules), guide::ControlKey(guide::Control::Rules))));
  connect(HelpButton, &QToolButton::clicked, this, &TMainForm::ShowRules);
}

void TMainForm::ShowMyRole() {
  msgbox::Information(this, QStringLiteral("Моя роль"),
                      cp1251::ToQString(guide::OwnRoleTip(st_.Game)));
}

void TMainForm::ShowRules() {
  if (!rules_) rules_ = new RulesWindow(this);
  rules_->show();
  rules_->raise();
  rules_->activateWindow();
}
