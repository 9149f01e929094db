// SPDX-License-Identifier: GPL-3.0-or-later
// The two image lists: their picture tables and the drawing into painters, images,
// pixmaps and icons at any device pixel ratio.
#include "ui/image_list.h"

#include <QApplication>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QtMath>
#include <algorithm>

#include "ui/icons_paint.h"

namespace icons {

QPen Stroke(const QColor& c, qreal width) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void FillPath(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& edge,
              qreal edgeWidth) {
  p.setPen(edgeWidth > 0 ? Stroke(edge, edgeWidth) : QPen(Qt::NoPen));
  p.setBrush(fill);
  p.drawPath(path);
}

void DarkShape(QPainter& p, const QPainterPath& path, const QColor& fill) {
  // Invisible on white, a soft rim on the button face, a clear outline on black.
  p.setPen(Stroke(QColor(255, 255, 255, 150), 1.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(path);
  FillPath(p, path, fill, fill.darker(160), 0.5);
}

QPainterPath Polygon(std::initializer_list<QPointF> corners) {
  QPainterPath path;
  path.addPolygon(QPolygonF(QList<QPointF>(corners)));
  path.closeSubpath();
  return path;
}

QPainterPath StarPath(QPointF c, qreal outer, qreal inner) {
  QPainterPath path;
  for (int i = 0; i < 10; ++i) {
    const qreal r = i % 2 == 0 ? outer : inner;
    const qreal a = -M_PI / 2 + i * M_PI / 5;
    const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

QPainterPath ExclamationPath(qreal x, qreal top, qreal bottom, qreal width) {
  // The bar narrows towards its foot; the dot sits one bar-width below it.
  const qreal half = width / 2;
  const qreal foot = half * 0.45;
  const qreal barEnd = bottom - width * 1.55;
  QPainterPath path;
  path.moveTo(x - half, top + half);
  path.arcTo(QRectF(x - half, top, width, width), 180, -180);
  path.lineTo(x + foot, barEnd);
  path.lineTo(x - foot, barEnd);
  path.closeSubpath();
  const qreal dot = width * 0.56;
  path.addEllipse(QPointF(x, bottom - dot), dot, dot);
  return path;
}

}  // namespace icons

namespace {

using namespace icons;

// Index -> picture; a null entry is an empty picture.
constexpr ImageList::PaintFn kIL[30] = {
    Peace,       StarFilled,  StarOutlined, FirstAidBag, Bomb,        TwoFingers,
    Mortarboard, Axe,         GunSight,     Shield,      Girl,        PinkBlob,
    Ghost,       BowAndArrow, Magnifier,    Minus,       Exclamation, Tick,
    Cross,       Grave,       Gallows,      ArrowRight,  Coins,       Loudspeaker,
    TextSheet,   ThreePeople, Screen,       Clock,       Envelope,    nullptr,
};

constexpr ImageList::PaintFn kIL2[10] = {
    Lightning,     BrokenWire, DoubleExclamation, LetterR, LetterU, TriangleLeft,
    TriangleRight, Gears,      nullptr,           nullptr,
};

}  // namespace

ImageList::ImageList(QSize size, int count, const PaintFn* painters)
    : size_(size), count_(count), painters_(painters) {}

void ImageList::Draw(QPainter& p, int x, int y, int index, const QColor& background) const {
  if (!Has(index)) return;
  if (background.isValid()) p.fillRect(QRectF(x, y, size_.width(), size_.height()), background);
  if (!painters_[index]) return;
  // A plain translation keeps device pixels aligned, so the cached render at the
  // device's ratio is exactly what painting would give; anything else paints directly.
  const QTransform t = p.combinedTransform();
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const bool aligned = t.type() <= QTransform::TxTranslate &&
                       t.dx() * dpr == qRound(t.dx() * dpr) && t.dy() * dpr == qRound(t.dy() * dpr);
  if (!aligned) {
    Paint(p, x, y, index);
    return;
  }
  QImage& cached = cache_[{index, dpr}];
  if (cached.isNull() && rendered_ && dpr == 1.0) {
    const int w = size_.width(), h = size_.height();
    // Wraps the program's own pixels: nothing is copied or drawn.
    cached = QImage(reinterpret_cast<const uchar*>(rendered_ + static_cast<size_t>(index) * w * h),
                    w, h, w * 4, QImage::Format_ARGB32_Premultiplied);
  }
  if (cached.isNull()) {
    cached = QImage(qCeil(size_.width() * dpr), qCeil(size_.height() * dpr),
                    QImage::Format_ARGB32_Premultiplied);
    cached.setDevicePixelRatio(dpr);
    cached.fill(Qt::transparent);
    QPainter cp(&cached);
    Paint(cp, 0, 0, index);
  }
  p.drawImage(QPointF(x, y), cached);
}

void ImageList::Paint(QPainter& p, int x, int y, int index) const {
  const QRectF square(x, y, size_.width(), size_.height());
  p.save();
  // The clip keeps wide strokes and halos inside the picture's own square.
  p.setClipRect(square, Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.translate(x, y);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::NoBrush);
  painters_[index](p, QRectF(QPointF(0, 0), QSizeF(size_)));
  p.restore();
}

QImage ImageList::Image(int index, qreal devicePixelRatio, const QColor& background) const {
  if (!Has(index) || devicePixelRatio <= 0) return QImage();
  QImage image(qCeil(size_.width() * devicePixelRatio), qCeil(size_.height() * devicePixelRatio),
               QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(devicePixelRatio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  Draw(p, 0, 0, index, background);
  p.end();
  return image;
}

std::vector<std::uint32_t> ImageList::RenderAll() const {
  const int w = size_.width(), h = size_.height();
  std::vector<std::uint32_t> pixels;
  pixels.reserve(static_cast<size_t>(count_) * w * h);
  for (int i = 0; i < count_; ++i) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (painters_[i]) {
      QPainter p(&image);
      Paint(p, 0, 0, i);
    }
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      pixels.insert(pixels.end(), row, row + w);
    }
  }
  return pixels;
}

QPixmap ImageList::Pixmap(int index, qreal devicePixelRatio) const {
  const QImage image = Image(index, devicePixelRatio);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

namespace {

// An icon of one picture of a list, drawn the first time each face is asked for at
// each size and kept from then on: a picture shown at one size on one kind of screen
// costs one render (and one for its greyed face if it is ever disabled).
class ListIconEngine : public QIconEngine {
 public:
  ListIconEngine(const ImageList& list, int index) : list_(list), index_(index) {}

  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
    const qreal dpr = std::max<qreal>(1.0, qreal(size.width()) / list_.Size().width());
    QPixmap& face = faces_[{mode, dpr}];
    if (!face.isNull()) return face;
    if (mode == QIcon::Normal) {
      face = list_.Pixmap(index_, dpr);
    } else {
      const QPixmap normal = pixmap(size, QIcon::Normal, QIcon::Off);
      face = normal;
      // The face the style would make when asked (greyed when disabled).
      if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        face = QApplication::style()->generatedIconPixmap(mode, normal, &option);
      }
    }
    return face;
  }
  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
    return list_.Size().boundedTo(size);
  }
  void paint(QPainter* p, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    const QPixmap face = pixmap(rect.size() * dpr, mode, state);
    p->drawPixmap(rect, face);
  }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    return {list_.Size(), list_.Size() * 2};
  }
  QIconEngine* clone() const override { return new ListIconEngine(*this); }
  QString key() const override { return QStringLiteral("ListIconEngine"); }

 private:
  const ImageList& list_;
  int index_;
  std::map<std::pair<int, qreal>, QPixmap> faces_;
};

}  // namespace

QIcon ImageList::Icon(int index) const {
  if (!Has(index)) return QIcon();
  if (icons_.empty()) {
    icons_.resize(static_cast<size_t>(count_));
    // The pixmaps go with the application: none outlives it.
    qAddPostRoutine(ReleaseIcons);
  }
  QIcon& icon = icons_[static_cast<size_t>(index)];
  if (icon.isNull()) icon = QIcon(new ListIconEngine(*this, index));
  return icon;
}

void ImageList::ReleaseIcons() {
  IL().icons_.clear();
  IL2().icons_.clear();
}

const ImageList& IL() {
  static const ImageList list(QSize(14, 14), 30, kIL);
  return list;
}

const ImageList& IL2() {
  static const ImageList list(QSize(16, 16), 10, kIL2);
  return list;
}
