// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/event_list_view.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QToolButton>

#include "logic/display/markup.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {

// Row height reported by sizeHint; with uniform item sizes the view measures one row and applies
// it to all.
constexpr int kLineHeight = 16;
// The x advance after each inline icon, since an icon has no text width to measure.
constexpr int kIconStep = 14;
constexpr int kTopRow = 23;      // below the paging buttons
constexpr int kHeaderLeft = 52;  // right of them

// The returned view points into holder, so it is usable only while holder lives and is not
// reassigned.
std::string_view LineOf(const QModelIndex& index, QByteArray& holder) {
  holder = index.data(Qt::UserRole).toByteArray();
  return {holder.constData(), static_cast<size_t>(holder.size())};
}

QListWidgetItem* MakeItem(const std::string& line) {
  // The raw bytes are what the line is drawn from; the text serves keyboard search
  // and accessibility.
  auto* item = new QListWidgetItem(cp1251::ToQString(line));
  // The bytes stay CP1251 so drawing and the prefix check in EventsChanged see exactly the logic's
  // line.
  item->setData(Qt::UserRole, QByteArray(line.data(), static_cast<qsizetype>(line.size())));
  return item;
}

std::string_view BytesOf(const QListWidgetItem* item, QByteArray& holder) {
  holder = item->data(Qt::UserRole).toByteArray();
  return {holder.constData(), static_cast<size_t>(holder.size())};
}

QListWidget* MakeList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setItemDelegate(new EvDelegate(list));
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // Scrolling by whole items keeps the top row aligned, which ScrollToNewest relies on with
  // PositionAtTop.
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // long lines are cut
  list->setFont(CanvasFont(8, false));                         // the window font, 11 pixels high
  QPalette pal = list->palette();
  // The list's base is the button face, the same ground EvDrawItem paints, so space below the last
  // row matches the rows.
  pal.setColor(QPalette::Base, syscolor::BtnFace());
  list->setPalette(pal);
  return list;
}

}  // namespace

void EvDrawItem(QPainter& p, const QRect& rect, std::string_view line, const QFont& font) {
  // The parsed line gives the pieces in order and whether it is a header, which alone picks
  // colours and weight.
  const markup::EventLine parsed = markup::ParseEventLine(line);
  const QColor back = parsed.header ? syscolor::Teal() : syscolor::BtnFace();
  const QColor fore = parsed.header ? syscolor::White() : syscolor::BtnText();
  QFont f = font;
  f.setBold(parsed.header);
  p.save();
  p.setFont(f);
  p.fillRect(rect, back);
  // Drawing starts one pixel in from the left and top; text pieces advance x by TextOut's returned
  // end, icon pieces by kIconStep.
  int x = rect.left() + 1;
  const int y = rect.top() + 1;
  for (const markup::EventPiece& piece : parsed.pieces) {
    if (piece.kind == markup::EventPiece::Text) {
      x = TextOut(p, x, y, cp1251::ToQString(piece.text), fore, back);
    } else {
      IL().Draw(p, x, y, piece.icon);  // transparent
      x += kIconStep;
    }
  }
  p.restore();
}

void EvDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
  QByteArray holder;
  EvDrawItem(*p, option.rect, LineOf(index, holder), option.font);
  // EvDrawItem covers the whole rectangle, so the focus frame is drawn here afterwards, on top of
  // it.
  if (option.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect focus;
    // Only the QStyleOption part is copied, bringing the item's rect, state and palette into the
    // focus option.
    focus.QStyleOption::operator=(option);
    focus.backgroundColor = syscolor::BtnFace();
    const QWidget* w = option.widget;
    (w ? w->style() : QApplication::style())
        ->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, w);
  }
}

QSize EvDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kLineHeight};
}

EventListView::EventListView(QWidget* parent, ClientState& state) : QWidget(parent), st_(state) {
  setObjectName(QStringLiteral("TS1Content"));
  prev_ = new QToolButton(this);
  prev_->setObjectName(QStringLiteral("SBPrev"));
  prev_->setGeometry(0, 0, 23, 22);
  prev_->setIcon(IL2().Icon(5));
  prev_->setAutoRaise(true);
  next_ = new QToolButton(this);
  next_->setObjectName(QStringLiteral("SBNext"));
  next_->setGeometry(24, 0, 23, 22);
  next_->setIcon(IL2().Icon(6));
  next_->setAutoRaise(true);
  ev_ = MakeList(this, "Ev");
  header_ = new QLabel(this);
  header_->setObjectName(QStringLiteral("PageHeader"));
  header_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  header_->hide();
  connect(prev_, &QToolButton::clicked, this, &EventListView::SBPrevClick);
  connect(next_, &QToolButton::clicked, this, &EventListView::SBNextClick);
  resize(168, 363);
  EventsChanged();
}

void EventListView::resizeEvent(QResizeEvent*) {
  // The lists fill all below the paging row; clamped at 0, so a view shorter than kTopRow gives a
  // list of no height, not a negative one.
  const int h = std::max(0, height() - kTopRow);
  ev_->setGeometry(0, kTopRow, width(), h);
  // Ev1 sits one pixel further right and one narrower than Ev, and is placed only once it exists.
  if (ev1_) ev1_->setGeometry(1, kTopRow, std::max(0, width() - 1), h);
  header_->setGeometry(kHeaderLeft, 0, std::max(0, width() - kHeaderLeft), kTopRow - 1);
  // The header is shortened again to its new width.
  ShowHeader();
}

void EventListView::ShowHeader() {
  const EventList& e = st_.Events;
  // A null page means no saved page is shown, and the label is hidden.
  const PageInfo* page = ShownInfo(e);
  header_->setVisible(page != nullptr);
  if (!page) return;
  const QString full = cp1251::ToQString(::PageHeader(*page));
  // What does not fit the panel is in the tip and in the accessible name.
  header_->setText(header_->fontMetrics().elidedText(full, Qt::ElideRight, header_->width()));
  header_->setToolTip(full);
  header_->setAccessibleName(full);
}

void EventListView::EventsChanged() {
  const EventList& e = st_.Events;
  const int have = ev_->count();
  const int want = static_cast<int>(e.Ev.size());
  QByteArray holder;
  // The logic only appends to the live list or clears it; anything else is rebuilt.
  const bool prefixKept = have <= want && (have == 0 || BytesOf(ev_->item(have - 1), holder) ==
                                                            e.Ev[static_cast<size_t>(have - 1)]);
  if (!prefixKept) ev_->clear();
  const int from = prefixKept ? have : 0;
  for (int i = from; i < want; ++i) ev_->addItem(MakeItem(e.Ev[static_cast<size_t>(i)]));
  // Scrolling lays the whole list out: once per turn of the loop, not once per line.
  if (want > from && !scrollQueued_) {
    scrollQueued_ = true;
    // The queued call runs after the current event; scrollQueued_ turns many EventsChanged calls
    // in one turn into a single scroll.
    QMetaObject::invokeMethod(this, &EventListView::ScrollToNewest, Qt::QueuedConnection);
  }

  // Ev1 is refilled only when the shown page differs from the one it was last filled for.
  if (e.HistoryIndex != shownPage_) FillHistory();
  const bool live = e.HistoryIndex < 0;
  ev_->setVisible(live);
  // Ev1 is made only when a saved page must show; in live mode an unbuilt Ev1 stays unbuilt and a
  // built one is hidden.
  if (!live || ev1_) Ev1()->setVisible(!live);
  prev_->setEnabled(PrevEnabled(e));
  next_->setEnabled(NextEnabled(e));
  ShowHeader();
}

void EventListView::ScrollToNewest() {
  // Cleared first, so lines arriving after this scroll queue another.
  scrollQueued_ = false;
  const int n = ev_->count();
  if (n == 0) return;
  QListWidgetItem* last = ev_->item(n - 1);
  ev_->scrollToItem(last, QAbstractItemView::PositionAtTop);
  // A scroll bar that came with these lines narrows the list: the lines are laid out
  // again to the new width.
  if (ev_->visualItemRect(last).width() != ev_->viewport()->width()) {
    ev_->doItemsLayout();
    ev_->scrollToItem(last, QAbstractItemView::PositionAtTop);
  }
}

QListWidget* EventListView::Ev1() {
  if (!ev1_) {
    ev1_ = MakeList(this, "Ev1");
    ev1_->setAccessibleName(QStringLiteral("События прошлой игры"));
    ev1_->hide();
    const int h = std::max(0, height() - kTopRow);
    // It takes the same geometry resizeEvent gives, since it may be made long after the last
    // resize.
    ev1_->setGeometry(1, kTopRow, std::max(0, width() - 1), h);
  }
  return ev1_;
}

void EventListView::FillHistory() {
  // Recorded before the early returns, so EventsChanged does not refill for the same page again.
  shownPage_ = st_.Events.HistoryIndex;
  // Live mode with no Ev1 yet: nothing to clear, and Ev1 is not made for it.
  if (!ev1_ && shownPage_ < 0) return;
  QListWidget* list = Ev1();
  list->clear();
  // A page index at or past PageCount leaves Ev1 empty.
  if (shownPage_ < 0 || shownPage_ >= PageCount(st_.Events)) return;
  for (const std::string& line : ShownLines(st_.Events)) list->addItem(MakeItem(line));
}

// The paging rules live with the event list; the view notifies us as well, and
// bringing the widgets in line twice is harmless.
void EventListView::SBPrevClick() {
  ::SBPrevClick(st_);
  // Whatever the paging changed, the lists, buttons and header are brought in line right away.
  EventsChanged();
}

void EventListView::SBNextClick() {
  ::SBNextClick(st_);
  EventsChanged();
}
