// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "ui/icons_paint.h"

QImage AppIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  // The picture is laid out on a 48-unit square: an upright card with a margin, and the
  // 14-unit role mark scaled up into its middle.
  p.scale(size / 48.0, size / 48.0);
  QPainterPath card;
  card.addRoundedRect(QRectF(7, 2, 34, 44), 5, 5);
  icons::FillPath(p, card, icons::ink::Paper(), icons::ink::DarkGrey(), 2.0);
  p.setPen(icons::Stroke(icons::ink::DarkRed(), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(QRectF(10.5, 5.5, 27, 37), 3, 3);
  p.translate(24 - 14 * 1.9 / 2, 24 - 14 * 1.9 / 2);
  p.scale(1.9, 1.9);
  icons::Bomb(p, QRectF(0, 0, 14, 14));
  return image;
}

namespace {
const RenderedIcon* rendered = nullptr;
int renderedCount = 0;
}  // namespace

void UseRenderedAppIcon(const RenderedIcon* pictures, int count) {
  rendered = pictures;
  renderedCount = count;
}

QIcon AppIcon() {
  QIcon icon;
  if (rendered) {
    // The pixels stay where the program holds them: nothing is painted or decoded.
    for (int i = 0; i < renderedCount; ++i) {
      const RenderedIcon& r = rendered[i];
      icon.addPixmap(
          QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(r.pixels), r.size, r.size,
                                    r.size * 4, QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
  }
  for (int size : kAppIconSizes) icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
  return icon;
}
