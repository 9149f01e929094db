// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/tips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

#include "logic/display/guide.h"
#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/event_list_view.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/phase_clock.h"
#include "ui/roles_panel.h"

namespace tips {
namespace {

using guide::Control;

// The guide's texts are cp1251 bytes; this converts them for Qt.
QString Q(std::string_view cp1251Text) {
  return cp1251::ToQString(cp1251Text);
}

// An application-wide event filter, so it also sees widgets created after it is installed; only
// tooltip events are handled.
class TipFilter : public QObject {
 public:
  TipFilter(QObject* parent, TMainForm& form) : QObject(parent), form_(&form) {}

  // Returns false, which lets the widget show its own tooltip, in these cases: the event is not a
  // tooltip, the form is gone, the object is not a widget, or TipOf has no tip of its own. An
  // empty tip hides any tip already shown, for example over a gap in the event list. A shown tip
  // is tied to `area`, so it goes away once the pointer leaves that rectangle.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::ToolTip || !form_) return false;
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    auto* he = static_cast<QHelpEvent*>(e);
    QRect area;
    const std::optional<QString> tip = TipOf(w, he->pos(), area);
    if (!tip) return false;  // the control's own tooltip
    if (tip->isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(he->globalPos(), *tip, w, area);
    return true;
  }

 private:
  // Checks in this order: the two event-list viewports (either may be null), player cards, the
  // roles panel, the own-role picture, then the tool-bar buttons. An event line keeps its raw
  // bytes under Qt::UserRole, and `area` becomes that line's rectangle. A card without a Tag gives
  // an empty tip. RoleAt below zero means no cell is under the pointer, and the panel's general
  // tip is given.
  std::optional<QString> TipOf(QWidget* w, QPoint pos, QRect& area) const {
    TMainForm& f = *form_;
    const ClientState& st = f.State();
    for (QListWidget* list : {f.EvView->Ev(), f.EvView->BuiltEv1()}) {
      if (!list || w != list->viewport()) continue;
      QListWidgetItem* item = list->itemAt(pos);
      if (!item) return QString();
      area = list->visualItemRect(item);
      const QByteArray bytes = item->data(Qt::UserRole).toByteArray();
      return Q(guide::EventSentence(std::string_view(bytes.constData(), bytes.size())));
    }
    if (auto* card = qobject_cast<PlayerCard*>(w))
      return card->Tag() ? Q(guide::CardTip(st, *card->Tag())) : QString();
    if (w == f.RI) {
      const int role = f.RI->RoleAt(pos);
      return role >= 0 ? Q(guide::RolesCellTip(st, role))
                       : Q(guide::ControlTip(Control::RolesPanel));
    }
    if (w == f.ImRole) return Q(guide::OwnRoleTip(st.Game));
    // Index i is cast to Button, so this order must match the Button enumeration and the array in
    // ExplainControls.
    QToolButton* const buttons[] = {f.SB1, f.SB2, f.SBYEs, f.SBNo, f.SBAll, f.SBCh, f.SBFr};
    for (size_t i = 0; i < std::size(buttons); ++i)
      if (w == buttons[i]) return Q(guide::ButtonTip(st, static_cast<Button>(i)));
    return std::nullopt;
  }

  // A QPointer becomes null once the main form is destroyed, so later tooltip events are passed on
  // instead of reaching it.
  QPointer<TMainForm> form_;
};

// Sets a fixed tooltip: the control's description joined with its key by guide::WithKey.
void Explain(QWidget* w, const QString& name, Control tip) {
  w->setAccessibleName(name);
  w->setToolTip(Q(guide::WithKey(guide::ControlTip(tip), guide::ControlKey(tip))));
}

}  // namespace

// Without this filter every control shows only the fixed tooltip set by ExplainControls.
QObject* Install(QApplication& app, TMainForm& form) {
  auto* filter = new TipFilter(&app, form);
  app.installEventFilter(filter);
  return filter;
}

void ExplainControls(TMainForm& f) {
  const struct {
    QToolButton* button;
    const char* name;
  } buttons[] = {{f.SB1, "Подключение"}, {f.SB2, "Регистрация"}, {f.SBYEs, "ДА"},  {f.SBNo, "НЕТ"},
                 {f.SBAll, "Все"},       {f.SBCh, "Замена"},     {f.SBFr, "Фраза"}};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    buttons[i].button->setAccessibleName(QString::fromUtf8(buttons[i].name));
    // The tooltip property is what assistive technology reads as the description; the
    // pointer's tip is worked out afresh when shown.
    buttons[i].button->setToolTip(Q(guide::ButtonTip(f.State(), static_cast<Button>(i))));
  }
  Explain(f.SpeedButton3, QStringLiteral("Настройки"), Control::Settings);
  Explain(f.ImRole, QStringLiteral("Моя роль"), Control::MyRole);
  // The label gets an accessible name but no tooltip.
  f.Label1->setAccessibleName(QStringLiteral("Моя роль"));
  Explain(f.Info, QStringLiteral("Информационная строка"), Control::InfoBar);
  Explain(f.Clock, QStringLiteral("Фаза игры"), Control::Clock);
  Explain(f.RI, QStringLiteral("Роли в игре"), Control::RolesPanel);
  Explain(f.SB, QStringLiteral("Игровой стол"), Control::Board);
  Explain(f.CL, QStringLiteral("Чат канала"), Control::ChatMemo);
  Explain(f.Edit1, QStringLiteral("Сообщение в канал"), Control::ChatInput);
  Explain(f.EvView->SBPrev(), QStringLiteral("Предыдущая игра"), Control::SBPrev);
  Explain(f.EvView->SBNext(), QStringLiteral("Следующая страница событий"), Control::SBNext);
  f.EvView->Ev()->setAccessibleName(QStringLiteral("События игры"));
  f.PC->setAccessibleName(QStringLiteral("События, люди, личные сообщения"));
  const struct {
    const char* name;
    Control tip;
  } tabs[] = {{"События", Control::EventsTab},
              {"Люди в канале", Control::UsersTab},
              {"Личные сообщения", Control::PrivateTab}};
  // Bounded by both three and the tab count: missing tabs are skipped, and tabs beyond the third
  // get no name.
  for (int i = 0; i < 3 && i < f.PC->count(); ++i) {
    f.PC->tabBar()->setAccessibleTabName(i, QString::fromUtf8(tabs[i].name));
    f.PC->setTabToolTip(i, Q(guide::ControlTip(tabs[i].tip)));
  }
}

void ExplainUsersPage(TMainForm& f) {
  f.ChL->setAccessibleName(QStringLiteral("Люди в канале"));
}

// Called once the conversation page exists, since its widgets are not there when ExplainControls
// runs.
void ExplainTalkPage(TMainForm& f) {
  Explain(f.ME, QStringLiteral("Личное сообщение"), Control::ConversationInput);
  f.MM->setAccessibleName(QStringLiteral("Личная переписка"));
  f.MLabel->setAccessibleName(QStringLiteral("Собеседник"));
}

void ExplainReplayPanel(TMainForm& f) {
  f.SpeedButton4->setAccessibleName(QStringLiteral("Открыть журнал для повтора"));
  f.SpeedButton5->setAccessibleName(QStringLiteral("Пробная карточка"));
  f.SpeedButton6->setAccessibleName(QStringLiteral("Повторить строки журнала"));
  f.SpinEdit1->setAccessibleName(QStringLiteral("Сколько строк повторить"));
}

}  // namespace tips
