// SPDX-License-Identifier: GPL-3.0-or-later
// The tool-bar pictures of IL2, each in a 16 x 16 square: connect, disconnect, and the
// three faces of the registration button, paging triangles and settings.
#include <QtMath>

#include "ui/icons_paint.h"

namespace icons {

void Lightning(QPainter& p, const QRectF&) {
  const QPainterPath bolt = Polygon(
      {{8.6, 0.8}, {3.2, 9.0}, {7.2, 9.0}, {5.4, 15.2}, {12.8, 6.4}, {9.0, 6.4}, {12.0, 0.8}});
  FillPath(p, bolt, ink::Yellow(), ink::DarkYellow(), 0.9);
}

void BrokenWire(QPainter& p, const QRectF&) {
  // A plug and a socket on a diagonal, pulled apart, with a spark in the gap.
  p.save();
  p.translate(8, 8);
  p.rotate(-45);
  p.setPen(Stroke(ink::DarkGrey(), 1.6));
  p.drawLine(QPointF(-11, 0), QPointF(-5, 0));
  p.drawLine(QPointF(5, 0), QPointF(11, 0));
  p.setPen(QPen(ink::DarkGrey(), 0.9, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(-2.4, -1.0), QPointF(-0.6, -1.0));
  p.drawLine(QPointF(-2.4, 1.0), QPointF(-0.6, 1.0));
  QPainterPath plug;
  plug.addRoundedRect(QRectF(-5.6, -2.2, 3.4, 4.4), 0.8, 0.8);
  FillPath(p, plug, ink::Grey(), ink::DarkGrey(), 0.7);
  QPainterPath socket;
  socket.addRoundedRect(QRectF(1.4, -2.2, 3.8, 4.4), 0.8, 0.8);
  FillPath(p, socket, ink::Grey(), ink::DarkGrey(), 0.7);
  p.restore();
  // The spark flies out of the gap, away from the cable.
  p.setPen(Stroke(QColor(240, 90, 20), 1.1));
  p.drawLine(QPointF(9.4, 9.4), QPointF(12.0, 12.0));
  p.drawLine(QPointF(10.4, 8.6), QPointF(13.6, 9.4));
  p.drawLine(QPointF(8.6, 10.4), QPointF(9.4, 13.6));
}

void DoubleExclamation(QPainter& p, const QRectF&) {
  for (qreal x : {4.8, 11.2})
    FillPath(p, ExclamationPath(x, 1.0, 15.0, 3.2), ink::Red(), ink::DarkRed(), 0.6);
}

void LetterR(QPainter& p, const QRectF&) {
  QPainterPath r(QPointF(4.4, 14.0));
  r.lineTo(4.4, 2.0);
  r.lineTo(8.6, 2.0);
  r.cubicTo(12.4, 2.0, 12.4, 8.2, 8.6, 8.2);
  r.lineTo(4.4, 8.2);
  r.moveTo(8.2, 8.2);
  r.lineTo(12.0, 14.0);
  p.setPen(QPen(ink::DarkBlue(), 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(r);
}

void LetterU(QPainter& p, const QRectF&) {
  QPainterPath u(QPointF(4.0, 2.0));
  u.lineTo(4.0, 9.6);
  u.cubicTo(4.0, 15.0, 12.0, 15.0, 12.0, 9.6);
  u.lineTo(12.0, 2.0);
  p.setPen(QPen(ink::DarkBlue(), 2.2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  p.drawPath(u);
}

namespace {
void Triangle(QPainter& p, bool left) {
  const qreal tip = left ? 3.4 : 12.6, back = left ? 11.6 : 4.4;
  QPainterPath tri(QPointF(back, 2.4));
  tri.lineTo(tip, 8.0);
  tri.lineTo(back, 13.6);
  tri.closeSubpath();
  FillPath(p, tri, ink::Blue(), ink::DarkBlue(), 0.9);
}
}  // namespace

void TriangleLeft(QPainter& p, const QRectF&) {
  Triangle(p, true);
}
void TriangleRight(QPainter& p, const QRectF&) {
  Triangle(p, false);
}

namespace {
// A gear wheel: `teeth` flat-topped teeth around a ring with a hole in the middle.
QPainterPath GearPath(QPointF c, qreal outer, qreal inner, qreal hole, int teeth) {
  QPainterPath gear;
  const qreal step = 2 * M_PI / teeth;
  for (int i = 0; i < teeth; ++i) {
    const qreal a = i * step;
    const qreal angles[] = {a - step * 0.30, a - step * 0.18, a + step * 0.18, a + step * 0.30};
    const qreal radii[] = {inner, outer, outer, inner};
    for (int k = 0; k < 4; ++k) {
      const QPointF pt(c.x() + radii[k] * qCos(angles[k]), c.y() + radii[k] * qSin(angles[k]));
      if (i == 0 && k == 0)
        gear.moveTo(pt);
      else
        gear.lineTo(pt);
    }
  }
  gear.closeSubpath();
  gear.addEllipse(c, hole, hole);
  gear.setFillRule(Qt::OddEvenFill);
  return gear;
}
}  // namespace

void Gears(QPainter& p, const QRectF&) {
  FillPath(p, GearPath(QPointF(6.2, 6.2), 5.6, 4.2, 1.8, 8), ink::Grey(), ink::DarkGrey(), 0.7);
  FillPath(p, GearPath(QPointF(11.6, 11.6), 4.0, 2.9, 1.2, 6), ink::Steel(), ink::DarkGrey(), 0.7);
}

}  // namespace icons
