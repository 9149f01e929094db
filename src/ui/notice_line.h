// SPDX-License-Identifier: GPL-3.0-or-later
// The notice line under the info bar: what the bot told the player alone, and the link's
// refusals, each kind in its own colour. A line the logic retires stays readable for a few
// seconds more, so the next line never wipes it within the same second.
#pragma once

#include <QString>
#include <QWidget>
#include <QtGlobal>
#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "logic/view.h"

class QTimer;

class NoticeLine : public QWidget {
  Q_OBJECT
 public:
  // Milliseconds of a steady clock; tests give their own.
  using Clock = std::function<qint64()>;
  // How long a retired line stays after it was shown.
  static constexpr qint64 kDwellMs = 5000;

  explicit NoticeLine(QWidget* parent = nullptr, Clock now = {});

  void SetClock(Clock now) { now_ = std::move(now); }
  // Plain CP1251 text for `kind`; empty retires that kind's line.
  void SetNotice(NoticeKind kind, std::string_view cp1251Text);
  // What the line shows now, the pieces in drawing order (the link first).
  QString Text() const;
  // Drops the retired lines whose time is up (the line's timer calls it).
  void Expire();
  // Whether the line's timer waits to drop a retired line.
  bool Waiting() const;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  struct Slot {
    QString current;
    qint64 shownAt = 0;
    QString retired;  // still shown until retiredUntil
    qint64 retiredUntil = 0;
  };
  struct Piece {
    QString text;
    NoticeKind kind;
  };
  std::vector<Piece> Pieces() const;
  void Changed();

  Clock now_;
  std::array<Slot, static_cast<size_t>(NoticeKind::Count)> slots_{};
  QTimer* timer_;
};
