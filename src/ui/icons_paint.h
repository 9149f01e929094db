// SPDX-License-Identifier: GPL-3.0-or-later
// The painters behind the image lists, one per picture, and the few helpers and colours
// they share. Each painter draws in the list's own units (0..14 for IL, 0..16 for IL2);
// ImageList has already translated, clipped and switched antialiasing on.
#pragma once

#include <initializer_list>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

namespace icons {

// A small palette, so the pictures look like one family.
namespace ink {
inline QColor Red() {
  return QColor(214, 38, 38);
}
inline QColor DarkRed() {
  return QColor(130, 16, 16);
}
inline QColor Green() {
  return QColor(34, 150, 56);
}
inline QColor DarkGreen() {
  return QColor(18, 94, 34);
}
inline QColor Yellow() {
  return QColor(246, 198, 40);
}
inline QColor DarkYellow() {
  return QColor(150, 108, 8);
}
inline QColor Blue() {
  return QColor(36, 96, 206);
}
inline QColor DarkBlue() {
  return QColor(18, 52, 130);
}
inline QColor Magenta() {
  return QColor(222, 52, 178);
}
inline QColor DarkMagenta() {
  return QColor(128, 18, 100);
}
inline QColor Black() {
  return QColor(26, 26, 30);
}
inline QColor Grey() {
  return QColor(128, 134, 142);
}
inline QColor DarkGrey() {
  return QColor(70, 74, 82);
}
inline QColor Steel() {
  return QColor(178, 186, 196);
}
inline QColor Brown() {
  return QColor(146, 92, 44);
}
inline QColor DarkBrown() {
  return QColor(88, 52, 22);
}
inline QColor Paper() {
  return QColor(252, 252, 250);
}
inline QColor Skin() {
  return QColor(246, 206, 168);
}
}  // namespace ink

// A pen of the given colour and width with round ends, the usual stroke of the icons.
QPen Stroke(const QColor& c, qreal width);

// Fills `path` with `fill` and outlines it with `edge`. Dark shapes get a faint light
// halo first, so that they still read where they are drawn on black.
void FillPath(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& edge,
              qreal edgeWidth = 0.8);
void DarkShape(QPainter& p, const QPainterPath& path, const QColor& fill);

// A five-pointed star, point up, centred at c.
// A closed outline through the given corners.
QPainterPath Polygon(std::initializer_list<QPointF> corners);
QPainterPath StarPath(QPointF c, qreal outer, qreal inner);
// An exclamation mark: a tapered bar over a dot, centred on x.
QPainterPath ExclamationPath(qreal x, qreal top, qreal bottom, qreal width);

using Fn = void (*)(QPainter&, const QRectF&);

// IL: role marks, 0..12.
void Peace(QPainter&, const QRectF&);
void StarFilled(QPainter&, const QRectF&);
void StarOutlined(QPainter&, const QRectF&);
void FirstAidBag(QPainter&, const QRectF&);
void Bomb(QPainter&, const QRectF&);
void TwoFingers(QPainter&, const QRectF&);
void Mortarboard(QPainter&, const QRectF&);
void Axe(QPainter&, const QRectF&);
void GunSight(QPainter&, const QRectF&);
void Shield(QPainter&, const QRectF&);
void Girl(QPainter&, const QRectF&);
void PinkBlob(QPainter&, const QRectF&);
void Ghost(QPainter&, const QRectF&);

// IL: event icons and tab pictures, 13..28.
void BowAndArrow(QPainter&, const QRectF&);
void Magnifier(QPainter&, const QRectF&);
void Minus(QPainter&, const QRectF&);
void Exclamation(QPainter&, const QRectF&);
void Tick(QPainter&, const QRectF&);
void Cross(QPainter&, const QRectF&);
void Grave(QPainter&, const QRectF&);
void Gallows(QPainter&, const QRectF&);
void ArrowRight(QPainter&, const QRectF&);
void Coins(QPainter&, const QRectF&);
void Loudspeaker(QPainter&, const QRectF&);
void TextSheet(QPainter&, const QRectF&);
void ThreePeople(QPainter&, const QRectF&);
void Screen(QPainter&, const QRectF&);
void Clock(QPainter&, const QRectF&);
void Envelope(QPainter&, const QRectF&);

// IL2: tool-bar pictures, 16 x 16.
void Lightning(QPainter&, const QRectF&);
void BrokenWire(QPainter&, const QRectF&);
void DoubleExclamation(QPainter&, const QRectF&);
void LetterR(QPainter&, const QRectF&);
void LetterU(QPainter&, const QRectF&);
void TriangleLeft(QPainter&, const QRectF&);
void TriangleRight(QPainter&, const QRectF&);
void Gears(QPainter&, const QRectF&);

}  // namespace icons
