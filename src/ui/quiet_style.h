// SPDX-License-Identifier: GPL-3.0-or-later
// The application's style, with two differences that change no pixel:
// - the picture of a tool bar's overflow button is fetched only when that button is first
//   drawn. Qt makes the button (hidden) with every tool bar and reads its picture from a
//   file at once, which probes every image-format plug-in at start-up for a button that
//   a window of normal width never shows;
// - a tab page's frame is drawn in tiles. Its lines are translucent, and Qt's raster
//   engine hands a translucent line of more than about 100 pixels to a pool of threads,
//   which it starts for the purpose (about 2 ms) at the window's first paint, for a
//   few thin lines.
#pragma once

#include <QProxyStyle>

class QuietStyle : public QProxyStyle {
 public:
  QuietStyle();
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};
