// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up measurements: once installed on a window (when MAFIA_REPORT_SHOWN is set),
// it writes "shown" to standard output after the window's first paint. The client and
// the benchmark's minimal window report the same moment the same way.
#pragma once

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <cstdio>

class FirstPaint : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      QMetaObject::invokeMethod(
          this,
          [] {
            std::puts("shown");
            std::fflush(stdout);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(o, e);
  }

 private:
  bool done_ = false;
};
