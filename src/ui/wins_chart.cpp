// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wins_chart.h"

#include <QPainter>
#include <algorithm>

#include "ui/image_list.h"

namespace {
// kIcon is the role icon's size below each bar, kGap the left margin and the space between bars,
// and kTop the top margin.
constexpr int kIcon = 14, kGap = 6, kTop = 4;
}

// Three bars on a 16×16 transparent pixmap, all ending on row 14 (8+7−1, 3+12−1, 6+9−1). The outer
// two are darkened grey and the middle, tallest one is green.
QIcon MyGamesIcon() {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.fillRect(QRect(2, 8, 3, 7), WinsChart::GameColour().darker(140));
  p.fillRect(QRect(7, 3, 3, 12), WinsChart::WinColour());
  p.fillRect(QRect(12, 6, 3, 9), WinsChart::GameColour().darker(140));
  return QIcon(pm);
}

WinsChart::WinsChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WinsChart"));
  setMinimumSize(200, 90);
  setToolTip(QStringLiteral("Игры по ролям: серым — сыграно, зелёным — победы"));
  setAccessibleName(QStringLiteral("Победы по ролям"));
}

// Only roles with at least one game get a bar, and most_ is their largest game count. With no
// games, shown_ stays empty and paintEvent returns before it would divide by most_.
void WinsChart::SetRecord(const RecordStats& r) {
  roles_ = r.PerRole;
  shown_.clear();
  most_ = 0;
  for (int i = 0; i < static_cast<int>(roles_.size()); ++i) {
    if (roles_[static_cast<size_t>(i)].Games == 0) continue;
    shown_.push_back(i);
    most_ = std::max(most_, roles_[static_cast<size_t>(i)].Games);
  }
  update();
}

// For a widget 260 wide and 120 high with three roles: slot = 254/3 = 84 and w = 78, so bars start
// at x 6, 90 and 174. bottom = 102, giving a height of 98 from y 4.
QRect WinsChart::BarRect(int n) const {
  const int count = std::max(1, static_cast<int>(shown_.size()));
  const int slot = std::max(kIcon, (width() - kGap) / count);
  const int w = std::max(4, slot - kGap);
  const int bottom = height() - kIcon - 4;
  return {kGap + n * slot, kTop, w, bottom - kTop};
}

void WinsChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (shown_.empty()) {
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Пока нет сыгранных игр"));
    return;
  }
  for (int n = 0; n < static_cast<int>(shown_.size()); ++n) {
    const RoleRecord& r = roles_[static_cast<size_t>(shown_[static_cast<size_t>(n)])];
    const QRect span = BarRect(n);
    // Heights scale against most_. With span height 98, Games 5, Wins 2 and most_ 10, full = 49
    // and won = 19 (98·2/10 = 19.6, truncated). Both rectangles end on span.bottom().
    const int full = span.height() * r.Games / most_;
    const int won = span.height() * r.Wins / most_;
    p.fillRect(QRect(span.left(), span.bottom() - full + 1, span.width(), full), GameColour());
    if (won > 0)
      p.fillRect(QRect(span.left(), span.bottom() - won + 1, span.width(), won), WinColour());
    // The role's icon is centred under its bar, 3 pixels below it.
    IL().Draw(p, span.left() + (span.width() - kIcon) / 2, span.bottom() + 3,
              shown_[static_cast<size_t>(n)]);
  }
}
