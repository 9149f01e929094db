// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notice_line.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <memory>
#include <vector>

#include "platform/cp1251.h"
#include "ui/system_colors.h"

namespace {

const QString kGap = QStringLiteral("   ");

// The link's trouble before the player's own news; each kind in its own colour.
constexpr NoticeKind kOrder[] = {NoticeKind::Link, NoticeKind::Personal};

QColor ColourOf(NoticeKind kind) {
  return kind == NoticeKind::Link ? QColor(127, 0, 0) : QColor(0, 0, 127);
}

}  // namespace

NoticeLine::NoticeLine(QWidget* parent, Clock now)
    : QWidget(parent), now_(std::move(now)), timer_(new QTimer(this)) {
  if (!now_) {
    auto steady = std::make_shared<QElapsedTimer>();
    steady->start();
    now_ = [steady] { return steady->elapsed(); };
  }
  setObjectName(QStringLiteral("Notice"));
  setAccessibleName(QStringLiteral("Сообщения бота для вас"));
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &NoticeLine::Expire);
}

void NoticeLine::SetNotice(NoticeKind kind, std::string_view cp1251Text) {
  Slot& slot = slots_[static_cast<size_t>(kind)];
  const QString text = cp1251::ToQString(cp1251Text);
  if (text == slot.current) return;
  const qint64 now = now_();
  if (!text.contains(slot.current)) {
    // What stood there goes: it stays until it has been readable for the dwell time,
    // unless the new text still holds it.
    if (!slot.current.isEmpty() && now - slot.shownAt < kDwellMs) {
      slot.retired = slot.current;
      slot.retiredUntil = slot.shownAt + kDwellMs;
    }
  }
  if (!text.isEmpty()) slot.shownAt = now;
  slot.current = text;
  Changed();
}

void NoticeLine::Expire() {
  const qint64 now = now_();
  for (Slot& slot : slots_)
    if (!slot.retired.isEmpty() && now >= slot.retiredUntil) slot.retired.clear();
  Changed();
}

bool NoticeLine::Waiting() const {
  return timer_->isActive();
}

void NoticeLine::Changed() {
  // The timer runs only while a retired line waits to go.
  qint64 next = -1;
  for (const Slot& slot : slots_)
    if (!slot.retired.isEmpty() && (next < 0 || slot.retiredUntil < next)) next = slot.retiredUntil;
  if (next < 0)
    timer_->stop();
  else
    timer_->start(static_cast<int>(qMax<qint64>(0, next - now_())));
  setToolTip(Text());
  update();
}

std::vector<NoticeLine::Piece> NoticeLine::Pieces() const {
  std::vector<Piece> pieces;
  for (NoticeKind kind : kOrder) {
    const Slot& slot = slots_[static_cast<size_t>(kind)];
    if (!slot.retired.isEmpty() && !slot.current.contains(slot.retired))
      pieces.push_back({slot.retired, kind});
    if (!slot.current.isEmpty()) pieces.push_back({slot.current, kind});
  }
  return pieces;
}

QString NoticeLine::Text() const {
  QStringList texts;
  for (const Piece& piece : Pieces()) texts.append(piece.text);
  return texts.join(kGap);
}

QSize NoticeLine::sizeHint() const {
  // A height the window has fixed needs no measuring: an empty line at start-up would
  // load its font only for this.
  if (minimumHeight() == maximumHeight()) return {200, minimumHeight()};
  return {200, fontMetrics().height() + 2};
}

void NoticeLine::paintEvent(QPaintEvent*) {
  const std::vector<Piece> pieces = Pieces();
  if (pieces.empty()) return;
  QPainter p(this);
  const QFontMetrics fm = fontMetrics();
  // The newest words stand at the right end: when the line is too long for the bar,
  // its oldest part is cut on the left.
  int width = 0;
  for (size_t i = 0; i < pieces.size(); ++i)
    width += fm.horizontalAdvance(pieces[i].text) + (i ? fm.horizontalAdvance(kGap) : 0);
  int x = qMin(0, this->width() - width);
  const int baseline = (height() - fm.height()) / 2 + fm.ascent();
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) x += fm.horizontalAdvance(kGap);
    p.setPen(ColourOf(pieces[i].kind));
    p.drawText(x, baseline, pieces[i].text);
    x += fm.horizontalAdvance(pieces[i].text);
  }
}
