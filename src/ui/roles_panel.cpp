// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/roles_panel.h"

#include <QPainter>
#include <algorithm>
#include <string>

#include "logic/state.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {

constexpr QSize kPanelSize{300, 52};
constexpr QSize kOwnRoleSize{19, 19};
constexpr int kRowStep = 18;
constexpr int kCellStep = 17;
constexpr int kSingleItemWidth = 18;
constexpr int kUncountedRole = 12;  // drawn, but not part of the total

QImage MakePicture(QSize size, qreal dpr) {
  QImage img(size * dpr, QImage::Format_RGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(syscolor::BtnFace());
  return img;
}

}  // namespace

void PaintRoles(QPainter& p, const std::array<int32_t, 13>& counts,
                const std::array<bool, 13>& marks, int wrapWidth, RoleCells* cells) {
  if (cells) cells->fill(QRect());
  p.fillRect(QRect(QPoint(0, 0), kPanelSize), syscolor::BtnFace());
  // An empty panel (at start and between games) writes nothing, so it needs no font: the
  // bold face would be loaded for text that is never drawn.
  if (std::none_of(counts.begin(), counts.end(), [](int32_t c) { return c > 0; })) return;
  p.setFont(CanvasFont(10, true));
  const QFontMetrics fm = p.fontMetrics();
  int x = 2, y = 2;
  bool lineStart = true;
  // Summed wide: the bot's counts are whatever it says, and thirteen of them at the
  // 32-bit limit must still add up to a number that is shown as it is.
  int64_t total = 0;
  for (int i = 0; i < 13; ++i) {
    const int count = counts[static_cast<size_t>(i)];
    if (count <= 0) continue;
    const QString countText = QStringLiteral("x%1  ").arg(count);
    const int itemWidth =
        count == 1 ? kSingleItemWidth : fm.horizontalAdvance(countText) + kSingleItemWidth;
    // No check for the first role drawn, nor for the one right after a wrap.
    if (lineStart) {
      lineStart = false;
    } else if (x + itemWidth >= wrapWidth) {
      x = 2;
      y += kRowStep;
      lineStart = true;
    }
    const bool marked = marks[static_cast<size_t>(i)];
    // A grey cell right after a black one starts a pixel later, so it does not cover
    // the black cell's right column; it looks at the role just below, drawn or not.
    const bool afterBlack = i > 0 && marks[static_cast<size_t>(i - 1)] && !marked && x > 2;
    FillEdges(p, afterBlack ? x - 1 : x - 2, y - 2, x + 16, y + 16,
              marked ? syscolor::Black() : syscolor::InactiveBorder());
    IL().Draw(p, x, y, i, syscolor::White());
    const int cellLeft = x - 2;
    x += kCellStep;
    if (count >= 2) x = TextOut(p, x, y, countText, syscolor::BtnText(), syscolor::BtnFace());
    if (cells) (*cells)[static_cast<size_t>(i)] = QRect(QPoint(cellLeft, y - 2), QPoint(x, y + 15));
    if (i < kUncountedRole) total += count;
  }
  const QString totalText = QStringLiteral("  = %1").arg(static_cast<qlonglong>(total));
  if (x + fm.horizontalAdvance(totalText) >= wrapWidth) {
    x = 2;
    y += kRowStep;
  }
  if (total > 0) TextOut(p, x, y, totalText, syscolor::BtnText(), syscolor::BtnFace());
}

void PaintOwnRole(QPainter& p, int myRole, bool departed) {
  FillEdges(p, 0, 0, 18, 18, syscolor::InactiveBorder());
  if (myRole != -1) IL().Draw(p, 2, 2, myRole, syscolor::White());
  if (departed) {
    p.fillRect(QRect(0, 0, 18, 18), DepartedVeil());
    IL().Draw(p, 2, 2, kGraveImage);
  }
}

RolesPanel::RolesPanel(QWidget* parent, ClientState& state) : QWidget(parent), st_(state) {
  setObjectName(QStringLiteral("RI"));
  setFixedSize(kPanelSize);
  setAttribute(Qt::WA_OpaquePaintEvent);
  picture_ = MakePicture(kPanelSize, devicePixelRatioF());
}

void RolesPanel::ShowRoles(int panel2ClientWidth) {
  const qreal dpr = devicePixelRatioF();
  const Shown now{st_.RoleCounts, st_.RoleMarks, panel2ClientWidth};
  if (picture_.devicePixelRatio() == dpr && now == shown_) return;
  if (picture_.devicePixelRatio() != dpr) picture_ = MakePicture(kPanelSize, dpr);
  shown_ = now;
  QPainter p(&picture_);
  PaintRoles(p, st_.RoleCounts, st_.RoleMarks, panel2ClientWidth, &cells_);
  p.end();
  update();
}

int RolesPanel::RoleAt(QPoint pos) const {
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].contains(pos)) return static_cast<int>(i);
  return -1;
}

void RolesPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

OwnRoleImage::OwnRoleImage(QWidget* parent, ClientState& state) : QWidget(parent), st_(state) {
  setObjectName(QStringLiteral("ImRole"));
  setFixedSize(kOwnRoleSize);
  setAttribute(Qt::WA_OpaquePaintEvent);
  picture_ = MakePicture(kOwnRoleSize, devicePixelRatioF());
}

void OwnRoleImage::ShowRole() {
  const qreal dpr = devicePixelRatioF();
  if (picture_.devicePixelRatio() == dpr && shownRole_ == st_.Game.MyRole &&
      shownDeparted_ == st_.Game.Departed)
    return;
  if (picture_.devicePixelRatio() != dpr) picture_ = MakePicture(kOwnRoleSize, dpr);
  shownRole_ = st_.Game.MyRole;
  shownDeparted_ = st_.Game.Departed;
  QPainter p(&picture_);
  PaintOwnRole(p, shownRole_, shownDeparted_);
  p.end();
  update();
}

void OwnRoleImage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void ShowRoles(RolesPanel& ri, OwnRoleImage& imRole, int panel2ClientWidth) {
  ri.ShowRoles(panel2ClientWidth);
  imRole.ShowRole();
}
