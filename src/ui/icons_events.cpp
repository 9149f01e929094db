// SPDX-License-Identifier: GPL-3.0-or-later
// The event icons and tab pictures of IL, indexes 13 to 28, each in a 14 x 14 square.
#include <QtMath>

#include "ui/icons_paint.h"

namespace icons {

// Each icon draws in fixed coordinates of a 14 x 14 square and does not read the rectangle, so
// placing and sizing are left to the painter's transform.
void BowAndArrow(QPainter& p, const QRectF&) {
  // The bow bends to the left, its string on the right; the arrow is nocked on the
  // string and points left through the bow.
  p.setPen(Stroke(QColor(200, 200, 200), 0.6));
  // The string is drawn first; the bow path starts and ends at its endpoints, so the thicker bow
  // covers its ends.
  p.drawLine(QPointF(8.4, 1.2), QPointF(8.4, 12.8));
  QPainterPath bow(QPointF(8.4, 1.2));
  // With the control point at x 1.0, the curve's middle lies at x 4.7 (a quarter of 8.4, plus half
  // of 1.0, plus a quarter of 8.4).
  bow.quadTo(QPointF(1.0, 7.0), QPointF(8.4, 12.8));
  p.setPen(Stroke(ink::Brown(), 1.5));
  p.drawPath(bow);
  p.setPen(Stroke(ink::DarkGrey(), 0.9));
  p.drawLine(QPointF(2.6, 7.0), QPointF(12.6, 7.0));
  // The head spans x 0.6 to 3.4 and overlaps the shaft's start at 2.6, so no gap shows between
  // them.
  const QPainterPath head = Polygon({{0.6, 7.0}, {3.4, 5.4}, {3.4, 8.6}});
  FillPath(p, head, ink::DarkGrey(), ink::DarkGrey(), 0.3);
  p.setPen(Stroke(ink::Red(), 0.9));
  // The fletching: two red pairs at x 11.0 and 12.2, each fanning back from the shaft.
  p.drawLine(QPointF(11.0, 7.0), QPointF(12.4, 5.4));
  p.drawLine(QPointF(11.0, 7.0), QPointF(12.4, 8.6));
  p.drawLine(QPointF(12.2, 7.0), QPointF(13.4, 5.6));
  p.drawLine(QPointF(12.2, 7.0), QPointF(13.4, 8.4));
}

void Magnifier(QPainter& p, const QRectF&) {
  // The handle goes first, so the lens drawn after covers its inner end.
  p.setPen(QPen(ink::DarkBrown(), 2.6, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(9.0, 9.0), QPointF(12.4, 12.4));
  p.setPen(Stroke(ink::DarkGrey(), 1.5));
  p.setBrush(QColor(190, 222, 248, 200));
  p.drawEllipse(QPointF(5.7, 5.7), 4.3, 4.3);
  p.setPen(Stroke(QColor(255, 255, 255, 220), 0.8));
  // Qt arc angles are in sixteenths of a degree: this highlight sweeps 70 degrees from 100, across
  // the lens's upper left.
  p.drawArc(QRectF(3.0, 3.0, 5.4, 5.4), 100 * 16, 70 * 16);
}

void Minus(QPainter& p, const QRectF&) {
  QPainterPath bar;
  // The bar's centre is (7.0, 7.0): 2.2 plus half of 9.6, and 5.8 plus half of 2.4.
  bar.addRoundedRect(QRectF(2.2, 5.8, 9.6, 2.4), 0.8, 0.8);
  DarkShape(p, bar, ink::DarkGrey());
}

void Exclamation(QPainter& p, const QRectF&) {
  FillPath(p, ExclamationPath(7, 0.8, 13.2, 3.2), ink::Red(), ink::DarkRed(), 0.6);
}

void Tick(QPainter& p, const QRectF&) {
  QPainterPath tick(QPointF(2.0, 7.6));
  tick.lineTo(5.5, 11.0);
  tick.lineTo(12.0, 2.8);
  p.setPen(Stroke(ink::Green(), 2.6));
  p.drawPath(tick);
}

void Cross(QPainter& p, const QRectF&) {
  p.setPen(Stroke(ink::Red(), 2.6));
  // The two strokes span 3 to 11, crossing at the centre, 7.
  p.drawLine(QPointF(3, 3), QPointF(11, 11));
  p.drawLine(QPointF(11, 3), QPointF(3, 11));
}

void Grave(QPainter& p, const QRectF&) {
  QPainterPath cross;
  cross.addRect(QRectF(6.2, 0.8, 1.6, 9.0));
  cross.addRect(QRectF(4.2, 2.8, 5.6, 1.6));
  // WindingFill and simplified() merge the two overlapping bars into one outline, so the stroke
  // never runs across their join.
  cross.setFillRule(Qt::WindingFill);
  FillPath(p, cross.simplified(), ink::Steel(), ink::DarkGrey(), 0.6);
  QPainterPath mound(QPointF(0.6, 13.4));
  // With both control points at y 8.2, the curve's top lies at y 9.5 (an eighth of 13.4 twice plus
  // three eighths of 8.2 twice).
  mound.cubicTo(QPointF(1.6, 8.2), QPointF(12.4, 8.2), QPointF(13.4, 13.4));
  mound.closeSubpath();
  FillPath(p, mound, ink::Brown(), ink::DarkBrown(), 0.7);
  // A few blades of grass on the mound.
  p.setPen(Stroke(ink::Green(), 0.7));
  p.drawLine(QPointF(3.0, 11.6), QPointF(2.6, 10.6));
  p.drawLine(QPointF(10.8, 11.4), QPointF(11.4, 10.4));
}

void Gallows(QPainter& p, const QRectF&) {
  p.setPen(Stroke(ink::Brown(), 1.4));
  // Base, post, beam and corner brace, in that order.
  p.drawLine(QPointF(0.8, 13.2), QPointF(6.0, 13.2));
  p.drawLine(QPointF(2.6, 13.2), QPointF(2.6, 1.4));
  p.drawLine(QPointF(2.6, 1.4), QPointF(10.4, 1.4));
  p.drawLine(QPointF(2.6, 4.4), QPointF(5.6, 1.4));
  p.setPen(Stroke(ink::DarkBrown(), 0.6));
  // The rope runs from the beam to y 3.8, the top of the head (centre 5.0, radius 1.2).
  p.drawLine(QPointF(10.0, 1.4), QPointF(10.0, 3.8));
  // The hanged figure, with a light rim so that it reads on black too.
  QPainterPath figure;
  figure.addEllipse(QPointF(10.0, 5.0), 1.2, 1.2);
  figure.moveTo(10.0, 6.2);
  figure.lineTo(10.0, 9.8);
  figure.moveTo(8.6, 8.6);
  figure.lineTo(10.0, 7.0);
  figure.lineTo(11.4, 8.6);
  figure.moveTo(9.0, 12.6);
  figure.lineTo(10.0, 9.8);
  figure.lineTo(11.0, 12.6);
  p.setBrush(Qt::NoBrush);
  // The same path in a 1.8 white stroke, then a 0.9 black one, leaves a 0.45 light rim on each
  // side of every line.
  p.setPen(Stroke(QColor(255, 255, 255, 150), 1.8));
  p.drawPath(figure);
  p.setPen(Stroke(ink::Black(), 0.9));
  p.drawPath(figure);
}

void ArrowRight(QPainter& p, const QRectF&) {
  // The shaft runs from y 5.4 to 8.6, and the head from x 7.0 to the tip at 12.8, y 2.0 to 12.0.
  const QPainterPath arrow = Polygon(
      {{1.2, 5.4}, {7.0, 5.4}, {7.0, 2.0}, {12.8, 7.0}, {7.0, 12.0}, {7.0, 8.6}, {1.2, 8.6}});
  FillPath(p, arrow, ink::Blue(), ink::DarkBlue(), 0.7);
}

namespace {
// One gold coin lying flat: its rim below, its face on top.
void Coin(QPainter& p, qreal cx, qreal top) {
  // The rim joins a rectangle from the face's centre line down by thick to a second ellipse
  // lowered by thick: the side of a flat cylinder.
  const qreal w = 8.4, h = 3.2, thick = 1.4;
  QPainterPath rim;
  rim.addRect(QRectF(cx - w / 2, top + h / 2, w, thick));
  rim.addEllipse(QRectF(cx - w / 2, top + thick, w, h));
  rim.setFillRule(Qt::WindingFill);
  FillPath(p, rim.simplified(), QColor(220, 160, 20), ink::DarkYellow(), 0.6);
  QPainterPath face;
  face.addEllipse(QRectF(cx - w / 2, top, w, h));
  // The face goes last and covers the rim's upper half.
  FillPath(p, face, QColor(255, 214, 70), ink::DarkYellow(), 0.6);
}
}  // namespace

void Coins(QPainter& p, const QRectF&) {
  // A tall stack behind, a short one in front, bottom coins first.
  for (int i = 0; i < 4; ++i) Coin(p, 8.6, 8.4 - i * 2.2);
  // The short stack goes after the tall one, so it stands in front of it.
  for (int i = 0; i < 2; ++i) Coin(p, 5.2, 9.6 - i * 2.2);
}

void Loudspeaker(QPainter& p, const QRectF&) {
  const QPainterPath horn =
      Polygon({{1.0, 5.0}, {4.0, 5.0}, {8.4, 1.6}, {8.4, 12.4}, {4.0, 9.0}, {1.0, 9.0}});
  DarkShape(p, horn, ink::DarkGrey());
  p.setPen(Stroke(ink::Blue(), 1.0));
  p.setBrush(Qt::NoBrush);
  // Both sound arcs sweep from -50 to +50 degrees (sixteenths again), opening to the right of the
  // horn.
  p.drawArc(QRectF(6.6, 4.4, 4.4, 5.2), -50 * 16, 100 * 16);
  p.drawArc(QRectF(6.4, 2.2, 7.2, 9.6), -50 * 16, 100 * 16);
}

void TextSheet(QPainter& p, const QRectF&) {
  const QPainterPath page =
      Polygon({{2.2, 0.8}, {9.0, 0.8}, {11.8, 3.6}, {11.8, 13.2}, {2.2, 13.2}});
  FillPath(p, page, ink::Paper(), ink::DarkGrey(), 0.8);
  QPainterPath ear;
  ear.moveTo(9.0, 0.8);
  ear.lineTo(9.0, 3.6);
  ear.lineTo(11.8, 3.6);
  FillPath(p, ear, QColor(220, 222, 226), ink::DarkGrey(), 0.6);
  p.setPen(QPen(ink::DarkBlue(), 0.9, Qt::SolidLine, Qt::FlatCap));
  // Lines fall at y 3.4, 5.5, 7.6, 9.7 and 11.8; the first and last are shorter.
  const qreal lengths[] = {4.2, 6.4, 6.4, 6.4, 4.0};
  for (int i = 0; i < 5; ++i) {
    const qreal y = 3.4 + i * 2.1;
    p.drawLine(QPointF(3.8, y), QPointF(3.8 + lengths[i], y));
  }
}

namespace {
// A little person: a round head over rounded shoulders.
void Person(QPainter& p, QPointF head, qreal scale, const QColor& c) {
  QPainterPath body;
  body.addEllipse(head, 1.5 * scale, 1.5 * scale);
  QPainterPath torso;
  // The torso starts 1.8 times scale below the head's centre, just under its 1.5 radius, and its
  // 2.0 corners round the shoulders.
  const QRectF box(head.x() - 2.4 * scale, head.y() + 1.8 * scale, 4.8 * scale, 5.0 * scale);
  torso.addRoundedRect(box, 2.0 * scale, 2.0 * scale);
  body.addPath(torso);
  FillPath(p, body, c, c.darker(170), 0.6);
}
}  // namespace

void ThreePeople(QPainter& p, const QRectF&) {
  Person(p, QPointF(3.2, 3.4), 0.95, ink::Red());
  Person(p, QPointF(10.8, 3.4), 0.95, ink::Green());
  // The blue figure is drawn last, larger and lower, so it stands in front of the other two.
  Person(p, QPointF(7.0, 5.4), 1.1, ink::Blue());
}

void Screen(QPainter& p, const QRectF&) {
  p.setPen(Qt::NoPen);
  p.setBrush(ink::DarkGrey());
  // The stand comes first: the frame (bottom at 10.4) and the base (from 11.6) drawn after cover
  // its two ends.
  p.drawRect(QRectF(6.0, 9.8, 2.0, 2.2));
  QPainterPath base;
  base.addRoundedRect(QRectF(3.6, 11.6, 6.8, 1.6), 0.6, 0.6);
  FillPath(p, base, ink::Grey(), ink::DarkGrey(), 0.5);
  QPainterPath frame;
  frame.addRoundedRect(QRectF(0.8, 1.2, 12.4, 9.2), 1.0, 1.0);
  FillPath(p, frame, ink::Grey(), ink::DarkGrey(), 0.7);
  // The gradient runs diagonally over the glass rectangle, light at its upper left and dark at its
  // lower right.
  QLinearGradient glass(QPointF(2, 2.4), QPointF(12, 9.2));
  glass.setColorAt(0, QColor(150, 200, 250));
  glass.setColorAt(1, QColor(40, 100, 200));
  p.setPen(Qt::NoPen);
  p.setBrush(glass);
  p.drawRect(QRectF(2.0, 2.4, 10.0, 6.8));
}

void Clock(QPainter& p, const QRectF&) {
  p.setPen(Stroke(ink::DarkBlue(), 1.2));
  p.setBrush(ink::Paper());
  p.drawEllipse(QPointF(7, 7), 6.0, 6.0);
  p.setPen(QPen(ink::DarkGrey(), 0.8, Qt::SolidLine, Qt::FlatCap));
  for (int i = 0; i < 4; ++i) {
    // Four ticks at 0, 90, 180 and 270 degrees, each from radius 4 to radius 5.
    const qreal a = i * M_PI / 2;
    p.drawLine(QPointF(7 + 4.0 * qCos(a), 7 + 4.0 * qSin(a)),
               QPointF(7 + 5.0 * qCos(a), 7 + 5.0 * qSin(a)));
  }
  p.setPen(Stroke(ink::Black(), 1.0));
  // The long hand points straight up, 3.8 long; the short one goes down to the right.
  p.drawLine(QPointF(7, 7), QPointF(7, 3.2));
  p.drawLine(QPointF(7, 7), QPointF(9.8, 8.4));
  p.setPen(Qt::NoPen);
  p.setBrush(ink::Red());
  // The red pivot covers the point where the hands meet.
  p.drawEllipse(QPointF(7, 7), 0.8, 0.8);
}

void Envelope(QPainter& p, const QRectF&) {
  QPainterPath body;
  body.addRect(QRectF(0.8, 2.8, 12.4, 8.6));
  FillPath(p, body, ink::Yellow(), ink::DarkYellow(), 0.8);
  p.setPen(Stroke(ink::DarkYellow(), 0.7));
  p.drawLine(QPointF(1.0, 11.2), QPointF(5.6, 7.0));
  p.drawLine(QPointF(13.0, 11.2), QPointF(8.4, 7.0));
  QPainterPath flap(QPointF(0.8, 2.8));
  flap.lineTo(7.0, 8.0);
  flap.lineTo(13.2, 2.8);
  FillPath(p, flap, QColor(255, 222, 96), ink::DarkYellow(), 0.8);
}

}  // namespace icons
