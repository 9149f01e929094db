// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/caret_rest.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

CaretRest& CaretRest::ForApplication() {
  static CaretRest* rest = nullptr;
  if (!rest) {
    rest = new CaretRest(qApp);
    connect(rest, &QObject::destroyed, [] { rest = nullptr; });
  }
  return *rest;
}

CaretRest::CaretRest(QObject* parent) : QObject(parent), flashMs_(QApplication::cursorFlashTime()) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &CaretRest::TimeUp);
  if (flashMs_ <= 0) return;
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive)
      Wake();
    else
      Rest();
  });
  // No window of the program to type in: nothing to count.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
    if (!w) Rest();
  });
  if (QGuiApplication::applicationState() == Qt::ApplicationActive) Wake();
}

CaretRest::~CaretRest() {
  if (resting_) QApplication::setCursorFlashTime(flashMs_);
}

void CaretRest::SetRestAfter(int ms) {
  restAfterMs_ = ms;
  if (timer_.isActive()) timer_.start(ms);
}

bool CaretRest::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
      Wake();
      break;
    case QEvent::Hide:
      if (QWindow* w = QGuiApplication::focusWindow(); !w || !w->isVisible()) Rest();
      break;
    default:
      break;
  }
  return false;
}

void CaretRest::Wake() {
  sinceInput_.start();
  if (resting_) {
    resting_ = false;
    // Every caret of the program blinks again from here.
    QApplication::setCursorFlashTime(flashMs_);
  }
  // A key while counting only moves the moment of the last input: the timer is
  // set again when it ends, not at every key.
  if (!timer_.isActive()) timer_.start(restAfterMs_);
}

void CaretRest::TimeUp() {
  const qint64 left = restAfterMs_ - sinceInput_.elapsed();
  if (left > 0)
    timer_.start(static_cast<int>(left));
  else
    Rest();
}

void CaretRest::Rest() {
  timer_.stop();
  if (resting_) return;
  resting_ = true;
  QApplication::setCursorFlashTime(0);
}
