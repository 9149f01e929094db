// SPDX-License-Identifier: GPL-3.0-or-later
// The event list page: the live list Ev, the history view Ev1 and the paging buttons
// SBPrev and SBNext, drawn from the logic's EventList. Lines carry the inline markup.
#pragma once

#include <QStyledItemDelegate>
#include <QWidget>
#include <string_view>

struct ClientState;
class QLabel;
class QListWidget;
class QToolButton;

// Draws one event line into its rectangle: header lines on teal in white bold, the
// rest on the button face; icons transparent; nothing after "%99".
void EvDrawItem(QPainter& p, const QRect& rect, std::string_view cp1251Line, const QFont& font);

// The owner-draw of Ev and Ev1; the line's CP1251 bytes are the item's Qt::UserRole.
class EvDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class EventListView : public QWidget {
  Q_OBJECT
 public:
  EventListView(QWidget* parent, ClientState& state);

  // Brings the lists and buttons in line with the state; the newest live line is
  // scrolled into view once the loop's turn is over, however many came in it.
  void EventsChanged();
  void SBPrevClick();
  void SBNextClick();

  QToolButton* SBPrev() const { return prev_; }
  QToolButton* SBNext() const { return next_; }
  QListWidget* Ev() const { return ev_; }
  // The history view is made when a saved page is first shown (or asked for here): a
  // player who never pages back never pays for it.
  QListWidget* Ev1();
  QListWidget* BuiltEv1() const { return ev1_; }  // null until then
  // Beside the paging buttons while a saved page is shown: which game, when, how it ended.
  QLabel* PageHeader() const { return header_; }

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  void FillHistory();
  void ShowHeader();
  void ScrollToNewest();
  ClientState& st_;
  QToolButton* prev_;
  QToolButton* next_;
  QListWidget* ev_;
  QListWidget* ev1_ = nullptr;
  QLabel* header_;
  int shownPage_ = -1;
  bool scrollQueued_ = false;
};
