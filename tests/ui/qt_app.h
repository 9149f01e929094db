// SPDX-License-Identifier: GPL-3.0-or-later
// The one QApplication of a widget test program, made on first use.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "mafia-ui-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Runs the event loop, as the program runs it (sleeping when there is nothing to do),
// until `pred` holds or `ms` pass; returns whether it holds.
template <class Pred>
bool WaitUntil(Pred pred, int ms = 5000) {
  QDeadlineTimer deadline(ms);
  while (!pred()) {
    if (deadline.hasExpired()) return false;
    QEventLoop loop;
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
    loop.exec();
  }
  return true;
}
