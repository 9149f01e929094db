// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the window scheme that the client was designed with, by their
// toolkit names, so drawing code reads like the card and panel descriptions.
#pragma once

#include <QColor>

namespace syscolor {
inline QColor BtnFace() {
  return QColor(236, 233, 216);
}
inline QColor BtnText() {
  return QColor(0, 0, 0);
}
inline QColor Window() {
  return QColor(255, 255, 255);
}
inline QColor WindowText() {
  return QColor(0, 0, 0);
}
inline QColor ActiveCaption() {
  return QColor(0, 84, 227);
}
inline QColor InactiveCaption() {
  return QColor(122, 150, 223);
}
inline QColor ActiveBorder() {
  return QColor(212, 208, 200);
}
inline QColor InactiveBorder() {
  return QColor(212, 208, 200);
}
inline QColor Highlight() {
  return QColor(49, 106, 197);
}
inline QColor Teal() {
  return QColor(0, 128, 128);
}
inline QColor Black() {
  return QColor(0, 0, 0);
}
inline QColor White() {
  return QColor(255, 255, 255);
}
inline QColor Blue() {
  return QColor(0, 0, 255);
}
}  // namespace syscolor
