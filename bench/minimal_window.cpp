// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the start-up benchmark: the smallest Qt Widgets program with a
// window of the client's size. It reports its first paint like the client does.
// With the argument "--text" the window shows one line of text, so that the font
// machinery every window with text loads is in the yardstick too.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "app/first_paint.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget w;
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0)
    (new QLabel(QStringLiteral("Мафия"), &w))->move(10, 10);
  w.setWindowTitle(QStringLiteral("minimal"));
  w.resize(743, 527);
  FirstPaint report;
  w.installEventFilter(&report);
  w.show();
  return app.exec();
}
