// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/quiet_style.h"

#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace {

// Stands for the style's own icon and fetches it when it is first needed.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(QStyle* base, QStyle::StandardPixmap sp) : base_(base), sp_(sp) {}

  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(p, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override {
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  QIconEngine* clone() const override {
    auto* copy = new DeferredIconEngine(base_, sp_);
    copy->real_ = real_;
    copy->fetched_ = fetched_;
    return copy;
  }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }

 private:
  const QIcon& Real() {
    if (!fetched_ && base_) real_ = base_->standardIcon(sp_);
    fetched_ = true;
    return real_;
  }

  QPointer<QStyle> base_;
  QStyle::StandardPixmap sp_;
  QIcon real_;
  bool fetched_ = false;
};

}  // namespace

QuietStyle::QuietStyle() = default;

QIcon QuietStyle::standardIcon(StandardPixmap sp, const QStyleOption* option,
                               const QWidget* widget) const {
  if (sp == SP_ToolBarHorizontalExtensionButton || sp == SP_ToolBarVerticalExtensionButton)
    return QIcon(new DeferredIconEngine(baseStyle(), sp));
  return QProxyStyle::standardIcon(sp, option, widget);
}

void QuietStyle::drawPrimitive(PrimitiveElement pe, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
  if (pe != PE_FrameTabWidget || !option || !painter) {
    QProxyStyle::drawPrimitive(pe, option, painter, widget);
    return;
  }
  // The raster engine keeps to one thread while one call blends fewer than 96 runs of
  // pixels, and a thin line of the frame makes a run of each of its rows or columns. Each
  // tile is the part of the frame clipped from the whole, so every pixel is painted
  // once, as the whole frame paints it.
  constexpr int kTile = 64;
  const QRect whole = option->rect;
  for (int top = whole.top(); top <= whole.bottom(); top += kTile)
    for (int left = whole.left(); left <= whole.right(); left += kTile) {
      painter->save();
      painter->setClipRect(QRect(left, top, kTile, kTile), Qt::IntersectClip);
      QProxyStyle::drawPrimitive(pe, option, painter, widget);
      painter->restore();
    }
}
