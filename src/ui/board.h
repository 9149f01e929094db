// SPDX-License-Identifier: GPL-3.0-or-later
// The board: the scroll box SB with one 180 x 40 card per player, laid out in columns.
// Cards draw and forward gestures; the gestures' rules live in the logic.
#pragma once

#include <QImage>
#include <QPoint>
#include <QScrollArea>
#include <memory>

#include "logic/board/tpl.h"
#include "ui/card_painter.h"

struct ClientState;

// One card: holds its drawn picture and the record it shows (the card's Tag).
class PlayerCard : public QWidget {
  Q_OBJECT
 public:
  PlayerCard(QWidget* parent, TPL* record);
  TPL* Tag() const { return tag_; }
  // Brings the picture up to date with the record: drawn again, and the widget repainted,
  // only when something the card shows changed since the last draw.
  void Draw(bool selected, bool accused);
  const QImage& Picture() const { return picture_; }

 signals:
  void Clicked(PlayerCard* card);
  void MouseDown(PlayerCard* card, Qt::MouseButton button, QPoint pos);
  void MouseUp(PlayerCard* card, Qt::MouseButton button, QPoint pos);
  void DoubleClicked(PlayerCard* card);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

 private:
  // Everything a card's picture is drawn from.
  struct Look {
    std::string name;
    int32_t number = 0, roleIcon = 0, votes = 0;
    bool departed = false, selected = false, accused = false;
    OwnMark mine = OwnMark::None;
    qreal pixelRatio = 0;
    bool operator==(const Look&) const = default;
  };

  TPL* tag_;
  QImage picture_;
  Look drawn_;  // what the picture shows; a pixel ratio of 0 until the first draw
  CardTexts texts_;
  bool pressed_ = false;
};

class Board : public QScrollArea {
  Q_OBJECT
 public:
  Board(QWidget* parent, ClientState& state);

  // Creates the card of a new record at (0, 0), drawn unselected and shown. The
  // handle hides the card; freeing the handle frees the card.
  std::unique_ptr<CardHandle> InitImage(TPL& record);
  // Mode 1 places and shows every card of Players, and redraws those whose record,
  // selection or accusation changed since their last draw; any other mode does nothing.
  void ArImages(int mode);
  // Redraws one card in place, when what it shows changed.
  void ImageDraw(TPL& record, bool selected);
  void SBResize() { ArImages(1); }
  void SBClick();  // a click on the empty board clears the selection

  int Columns() const;
  static PlayerCard* CardOf(const TPL& record);

 signals:
  void Image1Click(TPL* record);
  void Image1MouseDown(TPL* record, Qt::MouseButton button, QPoint pos);
  void Image1MouseUp(TPL* record, Qt::MouseButton button, QPoint pos);
  void Image1DblClick(TPL* record);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  ClientState& st_;
  QWidget* content_;
  bool contentPressed_ = false;
};
