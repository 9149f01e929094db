// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/card_keys.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QToolButton>

#include "logic/display/guide.h"
#include "logic/state.h"
#include "ui/board.h"
#include "ui/event_list_view.h"
#include "ui/main_form.h"

namespace {

QKeySequence Key(std::string_view text) {
  // Key names are read in Qt's portable, untranslated form, so the same text yields the same key
  // in any locale.
  return QKeySequence::fromString(
      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())),
      QKeySequence::PortableText);
}

class CardKeys : public QObject {
 public:
  CardKeys(QObject* parent, TMainForm& form) : QObject(parent), form_(&form) {}

  // The filter is installed on the application, so it sees events for every object; it consumes
  // only keys it handles on cards.
  bool eventFilter(QObject* watched, QEvent* e) override {
    // form_ is a QPointer: once the form is destroyed every event passes through untouched.
    if (!form_) return false;
    if (e->type() == QEvent::FocusIn) {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      // Only keyboard focus counts; OtherFocusReason is what FocusACard and Move use, so moving
      // focus with the arrows also selects the card, while a mouse click does not select it a
      // second time.
      const bool byKeys = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                          reason == Qt::OtherFocusReason;
      if (watched == form_->SB && byKeys) FocusACard();
      if (auto* card = qobject_cast<PlayerCard*>(watched); card && byKeys && card->Tag()) {
        // Keyboard focus selects the card as a click would and scrolls it into view.
        form_->Image1Click(card->Tag());
        form_->SB->ensureWidgetVisible(card);
      }
      return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    auto* card = qobject_cast<PlayerCard*>(watched);
    return card && card->Tag() && Key(card, static_cast<QKeyEvent*>(e));
  }

 private:
  // The board itself takes no keys: its chosen card (or the first) does.
  void FocusACard() {
    ClientState& st = form_->State();
    // The selected card is preferred, then the first player; an empty board leaves focus on the
    // board itself.
    TPL* card = st.SelectedCard      ? st.SelectedCard
                : st.Players.empty() ? nullptr
                                     : st.Players.front().get();
    if (PlayerCard* w = card ? Board::CardOf(*card) : nullptr) w->setFocus(Qt::OtherFocusReason);
  }

  bool Key(PlayerCard* card, QKeyEvent* k) {
    TPL* record = card->Tag();
    const bool shift = k->modifiers() & Qt::ShiftModifier;
    switch (k->key()) {
      case Qt::Key_Left:
        // Left and Right step by index and wrap across rows: with 2 columns, Right from index 1
        // goes to index 2, the first card of the next row.
        return Move(record->Index - 1);
      case Qt::Key_Right:
        return Move(record->Index + 1);
      case Qt::Key_Up:
        // Up and Down step by the current column count, so the focus stays in the same column.
        return Move(record->Index - form_->SB->Columns());
      case Qt::Key_Down:
        return Move(record->Index + form_->SB->Columns());
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (shift)
          form_->RDblClick(record);
        else
          form_->Image1DblClick(record);
        return true;
      case Qt::Key_F10:
        // Plain F10 is left to other handlers; only Shift+F10 falls through to the menu key.
        if (!shift) return false;
        [[fallthrough]];
      case Qt::Key_Menu:
        // The record is selected before the popup opens, and the menu is placed at the card's
        // centre.
        form_->State().SelectedCard = record;
        form_->PopupCardMenu(*record, card->width() / 2, card->height() / 2);
        return true;
      default:
        return false;
    }
  }

  bool Move(int index) {
    ClientState& st = form_->State();
    // A step past either end is still consumed, so the arrow does nothing else and focus stays
    // put.
    if (index < 0 || index >= static_cast<int>(st.Players.size())) return true;
    if (PlayerCard* w = Board::CardOf(*st.Players[static_cast<size_t>(index)]))
      w->setFocus(Qt::OtherFocusReason);
    return true;
  }

  QPointer<TMainForm> form_;
};

}  // namespace

QObject* InstallCardKeys(QApplication& app, TMainForm& form) {
  // Each tool-bar button is paired with the guide's id for it, so its shortcut comes from the same
  // place as its key description.
  const struct {
    QToolButton* button;
    Button which;
  } buttons[] = {{form.SB1, Button::SB1},     {form.SB2, Button::SB2},
                 {form.SBYEs, Button::SBYEs}, {form.SBNo, Button::SBNo},
                 {form.SBAll, Button::SBAll}, {form.SBCh, Button::SBCh},
                 {form.SBFr, Button::SBFr}};
  // A key works while its button is enabled, as a click would.
  for (const auto& b : buttons) b.button->setShortcut(Key(guide::ButtonKey(b.which)));
  form.EvView->SBPrev()->setShortcut(Key(guide::ControlKey(guide::Control::SBPrev)));
  form.EvView->SBNext()->setShortcut(Key(guide::ControlKey(guide::Control::SBNext)));
  // The board takes Tab focus only so that the filter can hand that focus on to a card.
  form.SB->setFocusPolicy(Qt::TabFocus);
  // Parenting the filter to the application ties its lifetime to the application rather than to
  // the form.
  auto* filter = new CardKeys(&app, form);
  app.installEventFilter(filter);
  return filter;
}
