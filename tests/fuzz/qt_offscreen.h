// SPDX-License-Identifier: GPL-3.0-or-later
// The one application object of a harness that paints, on the offscreen platform.
#pragma once

#include <QApplication>
#include <QImage>
#include <QRect>

namespace fuzz {

inline void EnsureApp() {
  static int argc = 1;
  static char name[] = "mafia-fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// True when no pixel of `img` outside `area` differs from `sentinel`.
inline bool UntouchedOutside(const QImage& img, const QRect& area, QRgb sentinel) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (!area.contains(x, y) && img.pixel(x, y) != sentinel) return false;
  return true;
}

}  // namespace fuzz
