// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/grip_splitter.h"

#include <QEvent>
#include <QPainter>
#include <QSplitterHandle>

namespace {

// Every handle GripSplitter makes is one of these, painting itself instead of the style's handle.
class GripHandle : public QSplitterHandle {
 public:
  GripHandle(Qt::Orientation o, QSplitter* parent) : QSplitterHandle(o, parent) {
    setToolTip(QStringLiteral("Потяните, чтобы изменить размеры панелей"));
    setAccessibleName(QStringLiteral("Граница панелей"));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The bar darkens while the pointer is over it; event() repaints on enter and leave so the
    // shade follows the pointer.
    p.fillRect(rect(), palette().color(underMouse() ? QPalette::Dark : QPalette::Mid));
    // Five dots across the middle, along the handle.
    const QPoint c = rect().center();
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(QPalette::Light));
    // Five dots 5 pixels apart, from -10 to +10 about the centre, running down a horizontal
    // splitter's upright handle and across a vertical one's.
    for (int i = -2; i <= 2; ++i) {
      const QPoint at =
          orientation() == Qt::Horizontal ? c + QPoint(0, i * 5) : c + QPoint(i * 5, 0);
      p.drawEllipse(at, 1, 1);
    }
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) update();
    return QSplitterHandle::event(e);
  }
};

}  // namespace

GripSplitter::GripSplitter(Qt::Orientation orientation, QWidget* parent)
    : QSplitter(orientation, parent) {
  // kHandleWidth, 6 pixels, leaves the 2-pixel dots a bar on both sides.
  setHandleWidth(kHandleWidth);
}

QSplitterHandle* GripSplitter::createHandle() {
  // QSplitter calls this for each new handle, passing on its current orientation.
  return new GripHandle(orientation(), this);
}
