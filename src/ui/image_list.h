// SPDX-License-Identifier: GPL-3.0-or-later
// The client's two image lists: IL (30 icons of 14 x 14: role marks, event icons,
// tab pictures) and IL2 (10 tool-bar pictures of 16 x 16). Icons are painted with
// vector strokes at the device pixel ratio of the target, so they stay crisp on
// high-density screens; sizes and positions are in logical pixels.
#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class QPainter;

class ImageList {
 public:
  using PaintFn = void (*)(QPainter&, const QRectF&);

  ImageList(QSize size, int count, const PaintFn* painters);

  int Count() const { return count_; }
  QSize Size() const { return size_; }
  bool Has(int index) const { return index >= 0 && index < count_; }

  // Draws image `index` with its top-left at (x, y). With a valid `background` the
  // image is drawn opaque on that colour (the list's background colour); with an
  // invalid colour it is drawn transparent. An index the list does not have draws nothing.
  void Draw(QPainter& p, int x, int y, int index, const QColor& background = QColor()) const;

  // The image as a pixmap (transparent) at the given device pixel ratio, and as an icon
  // for buttons, tabs and menus.
  QPixmap Pixmap(int index, qreal devicePixelRatio = 1.0) const;
  // The same as an image, which needs no GUI application; with a valid `background`
  // it is opaque. A null image for an index the list does not have.
  QImage Image(int index, qreal devicePixelRatio = 1.0, const QColor& background = QColor()) const;
  // Made once per index and handed out from then on; each face (normal, greyed) is
  // drawn when first shown and kept: a button that changes its picture at every turn
  // of a game makes no new pixmaps, and a picture never shown is never drawn.
  QIcon Icon(int index) const;

  // Every picture at a device pixel ratio of 1 on a transparent ground: premultiplied
  // ARGB, picture after picture, row after row. The client is built with these pixels.
  std::vector<std::uint32_t> RenderAll() const;
  // From now on pictures at a ratio of 1 are taken from `pixels` (laid out as RenderAll
  // gives them, living as long as the program) instead of being painted: the same
  // pixels, without drawing a path at start-up. Other ratios are still painted.
  void UseRendered(const std::uint32_t* pixels) const { rendered_ = pixels; }

 private:
  // Lets the icons go before the application does.
  static void ReleaseIcons();
  // Paints the vector picture itself, with no cache.
  void Paint(QPainter& p, int x, int y, int index) const;

  QSize size_;
  int count_;
  const PaintFn* painters_;
  // Transparent renders by (index, device pixel ratio): the board and the info bar draw
  // the same few marks over and over, and a blit is far cheaper than the paths.
  mutable std::map<std::pair<int, qreal>, QImage> cache_;
  mutable const std::uint32_t* rendered_ = nullptr;
  mutable std::vector<QIcon> icons_;
};

// The background colour of IL at rest (red 236, green 233, blue 216).
inline QColor ILBackground() {
  return QColor(236, 233, 216);
}

const ImageList& IL();   // 30 images, 14 x 14
const ImageList& IL2();  // 10 images, 16 x 16

// Both lists rendered at build time (by make_app_icon into the client's own binary).
extern const std::uint32_t kRenderedIL[];
extern const std::uint32_t kRenderedIL2[];
