// SPDX-License-Identifier: GPL-3.0-or-later
// The role marks of IL, indexes 0 to 12: the picture of each role of the game, drawn on
// the cards, in the roles panel and in the event lines, in a 14 x 14 square.
#include <QtMath>

#include "ui/icons_paint.h"

namespace icons {

void Peace(QPainter& p, const QRectF&) {
  const QPointF c(7, 7);
  const qreal r = 5.6;
  p.setPen(Stroke(ink::Green(), 1.7));
  p.drawEllipse(c, r, r);
  p.drawLine(QPointF(7, 1.4), QPointF(7, 12.6));
  const qreal d = r * M_SQRT1_2;
  p.drawLine(c, QPointF(7 - d, 7 + d));
  p.drawLine(c, QPointF(7 + d, 7 + d));
}

void StarFilled(QPainter& p, const QRectF&) {
  FillPath(p, StarPath(QPointF(7, 7.6), 6.6, 2.7), ink::Red(), ink::DarkRed(), 0.7);
}

void StarOutlined(QPainter& p, const QRectF&) {
  p.setPen(Stroke(ink::Red(), 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawPath(StarPath(QPointF(7, 7.7), 6.0, 2.5));
}

void FirstAidBag(QPainter& p, const QRectF&) {
  // Handle first, so the bag's body covers its feet.
  p.setPen(Stroke(ink::DarkGrey(), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(4.6, 1.6, 4.8, 4), 1.2, 1.2);
  QPainterPath bag;
  bag.addRoundedRect(QRectF(1, 4, 12, 8.8), 1.6, 1.6);
  FillPath(p, bag, ink::Paper(), ink::DarkGrey(), 0.9);
  QPainterPath cross;
  cross.addRect(QRectF(6, 5.4, 2, 6));
  cross.addRect(QRectF(4, 7.4, 6, 2));
  cross.setFillRule(Qt::WindingFill);
  FillPath(p, cross.simplified(), ink::Red(), ink::Red(), 0);
}

void Bomb(QPainter& p, const QRectF&) {
  // The fuse runs from the bomb's neck up to a spark in the top right corner.
  p.setPen(Stroke(ink::Brown(), 1.0));
  QPainterPath fuse(QPointF(9.4, 4.0));
  fuse.quadTo(QPointF(10.2, 1.6), QPointF(11.9, 2.2));
  p.drawPath(fuse);
  QPainterPath body;
  body.addEllipse(QPointF(6, 8.5), 4.8, 4.8);
  QPainterPath neck;
  neck.addRect(QRectF(-1.2, -1.3, 2.4, 2.6));
  body = body.united(QTransform().translate(9.1, 4.9).rotate(45).map(neck));
  DarkShape(p, body, ink::Black());
  // A shine makes the black ball read as a sphere.
  p.setPen(Stroke(QColor(255, 255, 255, 170), 0.9));
  p.drawArc(QRectF(3.0, 5.5, 4.6, 4.6), 100 * 16, 70 * 16);
  // The spark: a small orange star with a yellow heart.
  FillPath(p, StarPath(QPointF(12, 2.1), 2.0, 0.8), QColor(255, 140, 20), QColor(255, 140, 20), 0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 236, 90));
  p.drawEllipse(QPointF(12, 2.1), 0.6, 0.6);
}

void TwoFingers(QPainter& p, const QRectF&) {
  // A raised hand seen from the palm: index and middle finger up in a V, ring and little
  // finger curled (their knuckles bulge on the right), the thumb across them, a wrist.
  QPainterPath hand;
  hand.moveTo(3.6, 8.2);
  hand.quadTo(3.6, 7.0, 5.0, 7.0);
  hand.lineTo(9.6, 7.0);
  hand.quadTo(11.2, 7.0, 11.0, 9.0);
  hand.lineTo(10.6, 11.2);
  hand.quadTo(10.2, 12.2, 9.4, 12.4);
  hand.lineTo(9.4, 13.8);
  hand.lineTo(5.0, 13.8);
  hand.lineTo(5.0, 12.4);
  hand.quadTo(3.6, 11.6, 3.6, 10.0);
  hand.closeSubpath();
  QPainterPath finger;
  finger.addRoundedRect(QRectF(-1.0, -6.8, 2.0, 7.6), 1.0, 1.0);
  hand = hand.united(QTransform().translate(5.5, 7.8).rotate(-14).map(finger));
  hand = hand.united(QTransform().translate(8.4, 7.8).rotate(12).map(finger));
  QPainterPath thumb;
  thumb.addRoundedRect(QRectF(-1.0, -4.2, 2.0, 4.8), 1.0, 1.0);
  hand = hand.united(QTransform().translate(4.4, 11.4).rotate(-38).map(thumb));
  DarkShape(p, hand, ink::Black());
  // Grey creases part the curled fingers and the thumb from the palm.
  p.setPen(Stroke(QColor(130, 130, 142), 0.55));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(7.2, 8.6), QPointF(10.4, 8.6));
  p.drawLine(QPointF(7.6, 10.2), QPointF(10.6, 10.2));
  QPainterPath crease(QPointF(4.2, 11.6));
  crease.quadTo(QPointF(5.0, 9.4), QPointF(6.6, 9.0));
  p.drawPath(crease);
}

void Mortarboard(QPainter& p, const QRectF&) {
  QPainterPath cap;
  cap.moveTo(3.6, 6.8);
  cap.lineTo(3.6, 10.2);
  cap.quadTo(7, 12.6, 10.4, 10.2);
  cap.lineTo(10.4, 6.8);
  cap.closeSubpath();
  DarkShape(p, cap, QColor(40, 40, 52));
  const QPainterPath board = Polygon({{7, 2.0}, {13.4, 5.2}, {7, 8.4}, {0.6, 5.2}});
  DarkShape(p, board, QColor(30, 30, 40));
  // The tassel hangs from the board's button over its edge.
  p.setPen(Stroke(ink::Yellow(), 0.8));
  p.drawLine(QPointF(7, 5.2), QPointF(11.8, 6.2));
  p.drawLine(QPointF(11.8, 6.2), QPointF(11.8, 9.6));
  FillPath(
      p,
      [] {
        QPainterPath t;
        t.addRoundedRect(QRectF(11.0, 9.2, 1.6, 2.6), 0.6, 0.6);
        return t;
      }(),
      ink::Yellow(), ink::DarkYellow(), 0.4);
  p.setPen(Qt::NoPen);
  p.setBrush(ink::Yellow());
  p.drawEllipse(QPointF(7, 5.2), 0.8, 0.5);
}

void Axe(QPainter& p, const QRectF&) {
  // Drawn upright around the centre, then leant to the right.
  p.save();
  p.translate(7.4, 7.2);
  p.rotate(28);
  QPainterPath handle;
  handle.addRoundedRect(QRectF(-0.85, -6.4, 1.7, 13.2), 0.8, 0.8);
  FillPath(p, handle, ink::Brown(), ink::DarkBrown(), 0.6);
  QPainterPath head;
  head.moveTo(1.0, -5.8);
  head.lineTo(-2.2, -5.8);
  head.quadTo(-4.0, -6.6, -5.6, -7.4);
  head.quadTo(-6.6, -4.2, -5.6, -0.8);
  head.quadTo(-4.0, -1.8, -2.2, -2.6);
  head.lineTo(1.0, -2.6);
  head.closeSubpath();
  FillPath(p, head, ink::Steel(), ink::DarkGrey(), 0.7);
  // The ground edge of the blade catches the light.
  p.setPen(Stroke(QColor(240, 244, 248), 0.7));
  p.drawLine(QPointF(-5.2, -6.4), QPointF(-5.3, -1.8));
  p.restore();
}

void GunSight(QPainter& p, const QRectF&) {
  p.setPen(Stroke(ink::Red(), 1.3));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(7, 7), 4.6, 4.6);
  p.setPen(QPen(ink::Red(), 1.2, Qt::SolidLine, Qt::FlatCap));
  const qreal in = 3.2, out = 6.8;
  p.drawLine(QPointF(7, 7 - out), QPointF(7, 7 - in));
  p.drawLine(QPointF(7, 7 + in), QPointF(7, 7 + out));
  p.drawLine(QPointF(7 - out, 7), QPointF(7 - in, 7));
  p.drawLine(QPointF(7 + in, 7), QPointF(7 + out, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(ink::DarkRed());
  p.drawEllipse(QPointF(7, 7), 1.1, 1.1);
}

void Shield(QPainter& p, const QRectF&) {
  QPainterPath shield;
  shield.moveTo(1.8, 1.6);
  shield.quadTo(7, 3.0, 12.2, 1.6);
  shield.lineTo(12.2, 6.6);
  shield.quadTo(11.8, 10.8, 7, 13.2);
  shield.quadTo(2.2, 10.8, 1.8, 6.6);
  shield.closeSubpath();
  FillPath(p, shield, ink::Yellow(), ink::DarkYellow(), 0.9);
  p.setPen(QPen(ink::Black(), 1.6, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(QPointF(7, 3.4), QPointF(7, 11.6));
  p.drawLine(QPointF(3.6, 6.4), QPointF(10.4, 6.4));
}

void Girl(QPainter& p, const QRectF&) {
  // Legs and arms first, the dress over them.
  p.setPen(Stroke(ink::Skin().darker(125), 0.9));
  p.drawLine(QPointF(5.9, 11.6), QPointF(5.7, 13.5));
  p.drawLine(QPointF(8.1, 11.6), QPointF(8.3, 13.5));
  p.drawLine(QPointF(5.2, 5.6), QPointF(3.3, 9.4));
  p.drawLine(QPointF(8.8, 5.6), QPointF(10.7, 9.4));
  QPainterPath dress;
  dress.moveTo(5.0, 5.2);
  dress.lineTo(9.0, 5.2);
  dress.lineTo(8.1, 7.8);
  dress.lineTo(11.4, 12.2);
  dress.quadTo(7, 12.9, 2.6, 12.2);
  dress.lineTo(5.9, 7.8);
  dress.closeSubpath();
  DarkShape(p, dress, ink::Black());
  // Long golden hair falling to the shoulders, around the face.
  QPainterPath hair;
  hair.moveTo(4.4, 6.0);
  hair.lineTo(4.6, 3.0);
  hair.cubicTo(4.6, -0.2, 9.4, -0.2, 9.4, 3.0);
  hair.lineTo(9.6, 6.0);
  hair.closeSubpath();
  FillPath(p, hair, QColor(222, 160, 48), QColor(130, 80, 16), 0.5);
  p.setPen(Stroke(ink::Skin().darker(140), 0.4));
  p.setBrush(ink::Skin());
  p.drawEllipse(QPointF(7, 3.3), 1.55, 1.8);
}

void PinkBlob(QPainter& p, const QRectF&) {
  QPainterPath blob;
  blob.moveTo(1.0, 8.0);
  blob.cubicTo(0.6, 2.0, 4.0, 0.8, 7.0, 0.9);
  blob.cubicTo(10.0, 0.8, 13.4, 2.0, 13.0, 8.0);
  blob.cubicTo(12.8, 11.6, 12.4, 13.2, 11.0, 13.2);
  blob.lineTo(9.6, 12.2);
  blob.lineTo(8.3, 13.2);
  blob.lineTo(7.0, 12.2);
  blob.lineTo(5.7, 13.2);
  blob.lineTo(4.4, 12.2);
  blob.lineTo(3.0, 13.2);
  blob.cubicTo(1.6, 13.2, 1.2, 11.6, 1.0, 8.0);
  FillPath(p, blob, ink::Magenta(), ink::DarkMagenta(), 0.8);
  // The wide open mouth with a tongue and two teeth.
  QPainterPath mouth;
  mouth.moveTo(3.0, 6.6);
  mouth.quadTo(7, 7.6, 11.0, 6.6);
  mouth.quadTo(10.4, 11.6, 7, 11.4);
  mouth.quadTo(3.6, 11.6, 3.0, 6.6);
  FillPath(p, mouth, QColor(70, 0, 30), QColor(70, 0, 30), 0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 120, 130));
  p.drawEllipse(QPointF(7, 10.3), 2.0, 1.0);
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.6, 6.9, 1.2, 1.2));
  p.drawRect(QRectF(8.2, 6.9, 1.2, 1.2));
  // Eyes.
  p.drawEllipse(QPointF(4.7, 3.8), 1.4, 1.5);
  p.drawEllipse(QPointF(9.3, 3.8), 1.4, 1.5);
  p.setBrush(ink::Black());
  p.drawEllipse(QPointF(5.0, 4.0), 0.7, 0.8);
  p.drawEllipse(QPointF(9.0, 4.0), 0.7, 0.8);
}

void Ghost(QPainter& p, const QRectF&) {
  QPainterPath ghost;
  ghost.moveTo(2.0, 13.2);
  ghost.lineTo(2.0, 6.0);
  ghost.arcTo(QRectF(2.0, 1.0, 10.0, 10.0), 180, -180);
  ghost.lineTo(12.0, 13.2);
  // A wavy hem.
  ghost.quadTo(11.2, 11.6, 10.3, 12.6);
  ghost.quadTo(9.4, 13.6, 8.6, 12.0);
  ghost.quadTo(7.8, 11.0, 7.0, 12.6);
  ghost.quadTo(6.2, 13.8, 5.4, 12.0);
  ghost.quadTo(4.6, 10.8, 3.7, 12.6);
  ghost.quadTo(2.8, 14.0, 2.0, 13.2);
  FillPath(p, ghost, QColor(246, 248, 255), QColor(96, 100, 126), 0.9);
  p.setPen(Qt::NoPen);
  p.setBrush(ink::Black());
  p.drawEllipse(QPointF(5.4, 5.6), 0.9, 1.3);
  p.drawEllipse(QPointF(8.6, 5.6), 0.9, 1.3);
  p.drawEllipse(QPointF(7.0, 8.8), 0.8, 1.0);
}

}  // namespace icons
