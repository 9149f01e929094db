// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wins_chart.h"

#include <QPainter>
#include <algorithm>

#include "ui/image_list.h"

namespace {
constexpr int kIcon = 14, kGap = 6, kSwatch = 10;
}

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
  setMinimumSize(200, 110);
  setToolTip(
      QStringLiteral("Игры по ролям: высота столбца — сыграно, зелёная часть — победы; "
                     "над столбцом: победы / игры"));
  setAccessibleName(QStringLiteral("Победы по ролям"));
}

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

int WinsChart::AxisWidth() const {
  return fontMetrics().horizontalAdvance(QString::number(std::max(most_, 1))) + 6;
}

QRect WinsChart::BarRect(int n) const {
  // Under the legend and the numbers over the bars; right of the scale.
  const int line = fontMetrics().height();
  const int top = 2 * line + 4;
  const int left = AxisWidth() + 2;
  const int count = std::max(1, static_cast<int>(shown_.size()));
  const int slot = std::max(kIcon, (width() - left - kGap) / count);
  const int w = std::max(4, slot - kGap);
  const int bottom = height() - kIcon - 4;
  return {left + kGap + n * slot, top, w, std::max(1, bottom - top)};
}

void WinsChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  if (shown_.empty()) {
    p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Пока нет сыгранных игр"));
    return;
  }
  const QFontMetrics fm = fontMetrics();
  const int line = fm.height();
  p.setPen(palette().color(QPalette::WindowText));
  // The legend: what the two colours stand for.
  int x = 4;
  for (const auto& [colour, words] : {std::pair{GameColour(), QStringLiteral("сыграно")},
                                      {WinColour(), QStringLiteral("победы")}}) {
    p.fillRect(QRect(x, (line - kSwatch) / 2 + 1, kSwatch, kSwatch), colour);
    x += kSwatch + 3;
    p.drawText(QRect(x, 0, fm.horizontalAdvance(words) + 2, line), Qt::AlignVCenter, words);
    x += fm.horizontalAdvance(words) + 12;
  }
  // The scale: 0 at the foot of the bars, the most games of a role at their full height.
  const QRect first = BarRect(0);
  const int axis = AxisWidth();
  p.drawLine(axis, first.top(), axis, first.bottom());
  p.drawText(QRect(0, first.top() - line / 2, axis - 3, line), Qt::AlignRight | Qt::AlignVCenter,
             QString::number(most_));
  p.drawText(QRect(0, first.bottom() - line / 2, axis - 3, line), Qt::AlignRight | Qt::AlignVCenter,
             QStringLiteral("0"));
  for (int n = 0; n < static_cast<int>(shown_.size()); ++n) {
    const RoleRecord& r = roles_[static_cast<size_t>(shown_[static_cast<size_t>(n)])];
    const QRect span = BarRect(n);
    const int full = span.height() * r.Games / most_;
    const int won = span.height() * r.Wins / most_;
    p.fillRect(QRect(span.left(), span.bottom() - full + 1, span.width(), full), GameColour());
    if (won > 0)
      p.fillRect(QRect(span.left(), span.bottom() - won + 1, span.width(), won), WinColour());
    // Its numbers over the bar: wins / games.
    const QString numbers = QStringLiteral("%1/%2").arg(r.Wins).arg(r.Games);
    const int nw = fm.horizontalAdvance(numbers);
    p.drawText(QRect(span.center().x() - nw / 2 - 1, span.bottom() - full - line - 1, nw + 2, line),
               Qt::AlignCenter, numbers);
    IL().Draw(p, span.left() + (span.width() - kIcon) / 2, span.bottom() + 3,
              shown_[static_cast<size_t>(n)]);
  }
}
