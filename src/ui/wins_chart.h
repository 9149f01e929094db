// SPDX-License-Identifier: GPL-3.0-or-later
// A small chart of the player's record: per role, a bar of the games played in it with
// the share won filled in green. Painted by hand with QPainter.
#pragma once

#include <QIcon>
#include <QWidget>
#include <array>

#include "logic/journal/record_stats.h"

// The picture of the "Мои игры" button: three bars, the middle one green.
QIcon MyGamesIcon();

class WinsChart : public QWidget {
 public:
  explicit WinsChart(QWidget* parent = nullptr);
  void SetRecord(const RecordStats& r);
  QSize sizeHint() const override { return {260, 120}; }

  static QColor WinColour() { return {60, 160, 60}; }
  static QColor GameColour() { return {190, 190, 190}; }
  // The horizontal span of the bar of the `n`-th shown role, for tests.
  QRect BarRect(int n) const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::array<RoleRecord, 13> roles_{};
  std::vector<int> shown_;  // roles with games, in role order
  int most_ = 0;            // the most games of a role: the full height
};
