// The roles panel RI (the roles still in play with their counts and a total; black
// cells for roles still to move at night) and the own-role image ImRole.
#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <cstdint>

struct ClientState;
class QPainter;

// Draws the panel from the counts and marks, wrapping at `wrapWidth` (the client width
// of the right-hand panel).
void PaintRoles(QPainter& p, const std::array<int32_t, 13>& counts,
                const std::array<bool, 13>& marks, int wrapWidth);
// Draws the own-role square: grey, with the role's mark on white when there is one.
void PaintOwnRole(QPainter& p, int myRole);

class RolesPanel : public QWidget {
  Q_OBJECT
 public:
  RolesPanel(QWidget* parent, ClientState& state);
  // Redraws from RoleCounts and RoleMarks; also the window's Panel2Resize.
  void ShowRoles(int panel2ClientWidth);
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ClientState& st_;
  QImage picture_;
};

class OwnRoleImage : public QWidget {
  Q_OBJECT
 public:
  OwnRoleImage(QWidget* parent, ClientState& state);
  void ShowRole();  // from Game.MyRole, repainted at once
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  ClientState& st_;
  QImage picture_;
};

// ShowRoles: both pictures at once.
void ShowRoles(RolesPanel& ri, OwnRoleImage& imRole, int panel2ClientWidth);
