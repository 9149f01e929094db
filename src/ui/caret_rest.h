// SPDX-License-Identifier: GPL-3.0-or-later
// The text caret rests after a while without input, as desktops do: it stops blinking
// (and stays shown) 10 seconds after the last key or click, and blinks again at the next
// one. While the program is not the active one nothing is counted at all.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class CaretRest : public QObject {
  Q_OBJECT
 public:
  static constexpr int kRestAfterMs = 10000;

  // The application's one watcher, made on first use. It watches the whole
  // application's input; the desktop's blink time is the one restored on input. A
  // desktop whose caret does not blink is left alone.
  static CaretRest& ForApplication();
  ~CaretRest() override;

  bool Resting() const { return resting_; }
  bool Counting() const { return timer_.isActive(); }
  // Tests rest sooner.
  void SetRestAfter(int ms);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  explicit CaretRest(QObject* parent);
  void Wake();
  void Rest();
  void TimeUp();

  QTimer timer_;
  QElapsedTimer sinceInput_;
  int restAfterMs_ = kRestAfterMs;
  int flashMs_;
  bool resting_ = false;
};
