// SPDX-License-Identifier: GPL-3.0-or-later
// The roles panel RI (the roles still in play with their counts and a total; black
// cells for roles still to move at night) and the own-role image ImRole.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>
#include <array>
#include <cstdint>

struct ClientState;
class QPainter;

// Where each role's cell and count stand on the panel (empty for a role not drawn).
using RoleCells = std::array<QRect, 13>;

// Draws the panel from the counts and marks, wrapping at `wrapWidth` (the client width
// of the right-hand panel); `cells`, if given, receives where each role was drawn.
void PaintRoles(QPainter& p, const std::array<int32_t, 13>& counts,
                const std::array<bool, 13>& marks, int wrapWidth, RoleCells* cells = nullptr);
// Draws the own-role square: grey, with the role's mark on white when there is one;
// greyed under a grave once the player has left the table.
void PaintOwnRole(QPainter& p, int myRole, bool departed = false);

class RolesPanel : public QWidget {
  Q_OBJECT
 public:
  RolesPanel(QWidget* parent, ClientState& state);
  // Redraws from RoleCounts and RoleMarks; also the window's Panel2Resize. What is
  // already drawn is not drawn again; the screen is brought up to date with the next paint.
  void ShowRoles(int panel2ClientWidth);
  const QImage& Picture() const { return picture_; }
  // The role whose cell is at `pos`, or -1.
  int RoleAt(QPoint pos) const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  // What the picture shows now.
  struct Shown {
    std::array<int32_t, 13> counts{};
    std::array<bool, 13> marks{};
    int wrapWidth = -1;
    bool operator==(const Shown&) const = default;
  };

  ClientState& st_;
  QImage picture_;
  Shown shown_;
  RoleCells cells_{};
};

class OwnRoleImage : public QWidget {
  Q_OBJECT
 public:
  OwnRoleImage(QWidget* parent, ClientState& state);
  // From Game.MyRole, on screen with the next paint; the same role is not drawn again.
  void ShowRole();
  const ClientState& State() const { return st_; }
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  static constexpr int kNothingShown = -2;  // no role is -1

  ClientState& st_;
  QImage picture_;
  int shownRole_ = kNothingShown;
  bool shownDeparted_ = false;
};

// ShowRoles: both pictures at once.
void ShowRoles(RolesPanel& ri, OwnRoleImage& imRole, int panel2ClientWidth);
