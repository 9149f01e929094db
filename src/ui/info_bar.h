// SPDX-License-Identifier: GPL-3.0-or-later
// The info bar Info: one line across the top of the window that tells the player in
// colour and with icons what is happening. It keeps its picture and pen between calls.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <string_view>

class QPainter;

// Draws a message with its markup from pen x on a bar-high line at the top of the
// painter; every message starts in black. Returns the pen x after it.
int PaintInfo(QPainter& p, std::string_view cp1251Text, int penX);

class InfoBar : public QWidget {
  Q_OBJECT
 public:
  explicit InfoBar(QWidget* parent = nullptr);

  // append false: clear the bar and start at its left edge; true: go on after what
  // the bar shows. Repaints once.
  void SetInfo(std::string_view cp1251Text, bool append);

  // The game waits for the player: the bar is marked along its foot.
  void SetTurn(bool turn);
  bool Turn() const { return turn_; }
  static constexpr int kTurnBand = 2;
  static inline const QColor kTurnColour{255, 153, 0};

  int PenX() const { return penX_; }
  const QImage& Picture() const { return picture_; }
  // What the bar says, without colours and pictures: what assistive technology reads.
  const QString& PlainText() const { return plain_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

 private:
  void EnsurePicture();
  QImage picture_;
  int penX_ = 0;
  QString plain_;
  bool turn_ = false;
};
