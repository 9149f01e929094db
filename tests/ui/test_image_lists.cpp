// SPDX-License-Identifier: GPL-3.0-or-later
// The two image lists as pictures: sizes, what each image paints and where, the opaque
// and transparent styles, real detail at high pixel ratios, and the colours that make
// each icon what it is. With MAFIA_WRITE_ICON_SHEET set, also writes the contact sheet
// of both lists to docs/icons.png for a person to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ui/image_list.h"

namespace {

struct ListRef {
  const char* name;
  const ImageList& (*get)();
  std::vector<int> empty;
};

const ListRef kLists[] = {{"IL", IL, {29}}, {"IL2", IL2, {8, 9}}};

bool IsEmpty(const ListRef& l, int i) {
  for (int e : l.empty)
    if (e == i) return true;
  return false;
}

QImage Canvas(QSize size, const QColor& fill = Qt::transparent) {
  QImage img(size, QImage::Format_ARGB32_Premultiplied);
  img.fill(fill);
  return img;
}

int CountPixels(const QImage& img, const std::function<bool(QRgb)>& pred) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += pred(img.pixel(x, y)) ? 1 : 0;
  return n;
}

int Distance(QRgb p, QRgb q) {
  return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
         std::abs(qBlue(p) - qBlue(q)) + std::abs(qAlpha(p) - qAlpha(q));
}

// The number of pixels in which two images of one size clearly differ.
int Differing(const QImage& a, const QImage& b, int tolerance = 40) {
  if (a.size() != b.size()) return -1;
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += Distance(a.pixel(x, y), b.pixel(x, y)) > tolerance;
  return n;
}

TEST(ImageLists, CountsSizesAndPixelRatios) {
  EXPECT_EQ(IL().Count(), 30);
  EXPECT_EQ(IL().Size(), QSize(14, 14));
  EXPECT_EQ(IL2().Count(), 10);
  EXPECT_EQ(IL2().Size(), QSize(16, 16));
  for (const ListRef& l : kLists) {
    const ImageList& list = l.get();
    const QSize s = list.Size();
    for (qreal dpr : {1.0, 2.0, 4.0}) {
      const QPixmap pm = list.Pixmap(0, dpr);
      EXPECT_EQ(pm.size(), s * dpr) << l.name << " dpr " << dpr;
      EXPECT_EQ(pm.devicePixelRatio(), dpr);
      EXPECT_TRUE(pm.hasAlphaChannel());
    }
    const QIcon icon = list.Icon(1);
    const QPixmap hi = icon.pixmap(s, 2.0);
    EXPECT_EQ(hi.size(), s * 2) << l.name;
    EXPECT_EQ(hi.toImage(), list.Pixmap(1, 2.0).toImage()) << l.name;
    for (int bad : {-1, list.Count()}) {
      EXPECT_FALSE(list.Has(bad));
      EXPECT_TRUE(list.Pixmap(bad).isNull());
      EXPECT_TRUE(list.Image(bad).isNull());
      EXPECT_TRUE(list.Icon(bad).isNull());
      QImage canvas = Canvas(s * 3);
      QPainter p(&canvas);
      list.Draw(p, s.width(), s.height(), bad, Qt::white);
      p.end();
      EXPECT_EQ(canvas, Canvas(s * 3)) << l.name << " index " << bad << " drew something";
    }
  }
}

// Every picture stays in its own square, in both styles and at both ratios; a real
// picture covers a fair part of its square, an empty one nothing.
TEST(ImageLists, EachImagePaintsOnlyInsideItsSquare) {
  for (const ListRef& l : kLists) {
    const ImageList& list = l.get();
    const QSize s = list.Size();
    for (int i = 0; i < list.Count(); ++i) {
      for (qreal dpr : {1.0, 2.0}) {
        for (QColor bg : {QColor(), QColor(Qt::white)}) {
          const QColor outside(10, 200, 30);
          QImage canvas = Canvas(s * 3 * dpr, outside);
          canvas.setDevicePixelRatio(dpr);
          QPainter p(&canvas);
          list.Draw(p, s.width(), s.height(), i, bg);
          p.end();
          const QRect inside(QPoint(s.width(), s.height()) * dpr, s * dpr);
          int changedOutside = 0;
          for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
              if (!inside.contains(x, y) && canvas.pixel(x, y) != outside.rgba()) ++changedOutside;
          EXPECT_EQ(changedOutside, 0) << l.name << " " << i << " dpr " << dpr;
        }
      }
      const QImage img = list.Image(i);
      const int painted = CountPixels(img, [](QRgb c) { return qAlpha(c) > 0; });
      if (IsEmpty(l, i))
        EXPECT_EQ(painted, 0) << l.name << " " << i << " should be empty";
      else
        EXPECT_GE(painted, s.width() * s.height() / 8) << l.name << " " << i << " is too faint";
    }
  }
}

TEST(ImageLists, ImagesArePairwiseDifferent) {
  for (const ListRef& l : kLists) {
    const ImageList& list = l.get();
    for (int i = 0; i < list.Count(); ++i)
      for (int j = i + 1; j < list.Count(); ++j) {
        if (IsEmpty(l, i) && IsEmpty(l, j)) continue;
        EXPECT_GE(Differing(list.Image(i), list.Image(j)), 10) << l.name << " " << i << " vs " << j;
      }
  }
}

// Opaque style: the square is filled, the background shows wherever the transparent
// picture has nothing, and the picture itself is unchanged where it is solid.
TEST(ImageLists, OpaqueStyleFillsTheSquareWithTheBackground) {
  const QColor bg = ILBackground();
  for (const ListRef& l : kLists) {
    const ImageList& list = l.get();
    for (int i = 0; i < list.Count(); ++i) {
      const QImage clear = list.Image(i, 2.0);
      const QImage opaque = list.Image(i, 2.0, bg);
      int wrong = 0;
      for (int y = 0; y < clear.height(); ++y)
        for (int x = 0; x < clear.width(); ++x) {
          const QRgb c = clear.pixel(x, y), o = opaque.pixel(x, y);
          if (qAlpha(o) != 255) ++wrong;
          if (qAlpha(c) == 0 && o != bg.rgba()) ++wrong;
          // Solid paint stays as it is (a rounding step apart where edges overlap).
          if (qAlpha(c) == 255 && Distance(o, c) > 8) ++wrong;
        }
      EXPECT_EQ(wrong, 0) << l.name << " " << i;
    }
  }
}

// At ratio 2 the picture is drawn anew with twice the detail, not blown up.
TEST(ImageLists, HighPixelRatioHasRealDetail) {
  for (const ListRef& l : kLists) {
    const ImageList& list = l.get();
    for (int i = 0; i < list.Count(); ++i) {
      if (IsEmpty(l, i)) continue;
      QImage hi = list.Image(i, 2.0);
      hi.setDevicePixelRatio(1.0);
      const QImage blown =
          list.Image(i, 1.0).scaled(hi.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
      EXPECT_GE(Differing(hi, blown), hi.width()) << l.name << " " << i << " looks upscaled";
    }
  }
}

// The colour groups a player names an icon's colours by.
enum class Hue { Red, Green, Yellow, Blue, Magenta, Black, Light };

bool IsHue(QRgb c, Hue h) {
  if (qAlpha(c) < 200) return false;
  const QColor q = QColor::fromRgb(c).toHsv();
  const int hue = q.hue(), sat = q.saturation(), val = q.value();
  const bool vivid = sat > 110 && val > 90;
  switch (h) {
    case Hue::Red:
      return vivid && (hue < 15 || hue > 345);
    case Hue::Yellow:
      return vivid && hue >= 38 && hue <= 62;
    case Hue::Green:
      return vivid && hue >= 90 && hue <= 160;
    case Hue::Blue:
      return vivid && hue >= 200 && hue <= 250;
    case Hue::Magenta:
      return vivid && hue >= 290 && hue <= 335;
    case Hue::Black:
      return val < 70;
    case Hue::Light:
      return val > 220 && sat < 40;
  }
  return false;
}

struct ColourFact {
  const char* list;
  int index;
  Hue hue;
  double minShare;  // of the picture's solid pixels
  const char* what;
};

const ColourFact kFacts[] = {
    {"IL", 0, Hue::Green, 0.6, "green peace sign"},
    {"IL", 1, Hue::Red, 0.6, "red filled star"},
    {"IL", 2, Hue::Red, 0.6, "red outlined star"},
    {"IL", 3, Hue::Red, 0.1, "red cross on the bag"},
    {"IL", 3, Hue::Light, 0.2, "light bag"},
    {"IL", 4, Hue::Black, 0.5, "black bomb"},
    {"IL", 5, Hue::Black, 0.5, "black hand"},
    {"IL", 9, Hue::Yellow, 0.4, "yellow shield"},
    {"IL", 9, Hue::Black, 0.1, "black cross on the shield"},
    {"IL", 10, Hue::Black, 0.3, "black dress"},
    {"IL", 11, Hue::Magenta, 0.3, "magenta creature"},
    {"IL", 12, Hue::Light, 0.4, "white ghost"},
    {"IL", 16, Hue::Red, 0.6, "red exclamation mark"},
    {"IL", 17, Hue::Green, 0.6, "green tick"},
    {"IL", 18, Hue::Red, 0.6, "red cross"},
    {"IL", 22, Hue::Yellow, 0.3, "gold coins"},
    {"IL", 24, Hue::Light, 0.3, "white sheet"},
    {"IL", 25, Hue::Red, 0.1, "red figure"},
    {"IL", 25, Hue::Green, 0.1, "green figure"},
    {"IL", 25, Hue::Blue, 0.1, "blue figure"},
    {"IL", 28, Hue::Yellow, 0.4, "yellow envelope"},
    {"IL2", 0, Hue::Yellow, 0.5, "yellow lightning bolt"},
    {"IL2", 2, Hue::Red, 0.5, "red exclamation marks"},
};

TEST(ImageLists, ColoursMakeEachIconWhatItIs) {
  for (const ColourFact& f : kFacts) {
    const ImageList& list = std::string(f.list) == "IL" ? IL() : IL2();
    const QImage img = list.Image(f.index, 2.0);
    const int solid = CountPixels(img, [](QRgb c) { return qAlpha(c) >= 200; });
    const int match = CountPixels(img, [&](QRgb c) { return IsHue(c, f.hue); });
    ASSERT_GT(solid, 0) << f.what;
    EXPECT_GE(double(match) / solid, f.minShare)
        << f.list << " " << f.index << ": " << f.what << " (" << match << " of " << solid << ")";
  }
}

// The contact sheet: every icon of both lists, at 1x on white, on the button face and
// on black, and drawn at ratio 4 on white and on the button face, with its index.
void WriteSheet(const QString& path) {
  const int cellW = 150, cellH = 100, cols = 10, big = 4;
  const int rowsIL = (IL().Count() + cols - 1) / cols;
  const int rowsIL2 = (IL2().Count() + cols - 1) / cols;
  QImage sheet = Canvas(QSize(cols * cellW + 20, (rowsIL + rowsIL2) * cellH + 80), Qt::white);
  QPainter p(&sheet);
  QFont font = p.font();
  font.setPixelSize(12);
  p.setFont(font);
  int top = 10;
  for (const ListRef& l : kLists) {
    const ImageList& list = l.get();
    const QSize s = list.Size();
    p.setPen(Qt::black);
    p.drawText(QPoint(10, top + 14), QString::fromLatin1(l.name));
    top += 24;
    for (int i = 0; i < list.Count(); ++i) {
      const int x = 10 + (i % cols) * cellW, y = top + (i / cols) * cellH;
      p.setPen(QColor(200, 200, 200));
      p.drawRect(x, y, cellW - 4, cellH - 6);
      p.setPen(Qt::black);
      p.drawText(QPoint(x + 4, y + 14), QString::number(i));
      const QColor smallBgs[] = {Qt::white, ILBackground(), Qt::black};
      for (int k = 0; k < 3; ++k) list.Draw(p, x + 30 + k * (s.width() + 6), y + 4, i, smallBgs[k]);
      const QColor bigBgs[] = {Qt::white, ILBackground()};
      for (int k = 0; k < 2; ++k) {
        QImage zoom = list.Image(i, big, bigBgs[k]);
        zoom.setDevicePixelRatio(1.0);
        p.drawImage(QPoint(x + 4 + k * (s.width() * big + 6), y + 24), zoom);
      }
    }
    top += ((list.Count() + cols - 1) / cols) * cellH + 10;
  }
  p.end();
  ASSERT_TRUE(sheet.save(path)) << path.toStdString();
}

// A button that changes its picture at every turn of a game gets the same icon each
// time, and the icon's greyed face is made once and kept (not made again when Qt's
// pixmap cache lets it go), looking as the style would make it.
TEST(ImageLists, IconsAreMadeOnceWithTheirDisabledFace) {
  for (const ListRef& l : kLists) {
    SCOPED_TRACE(l.name);
    const ImageList& list = l.get();
    const QSize s = list.Size();
    for (int i : {0, 3}) {
      const QIcon first = list.Icon(i);
      EXPECT_EQ(list.Icon(i).cacheKey(), first.cacheKey());
      for (qreal dpr : {1.0, 2.0}) {
        const QPixmap grey = first.pixmap(s, dpr, QIcon::Disabled);
        QPixmapCache::clear();
        EXPECT_EQ(list.Icon(i).pixmap(s, dpr, QIcon::Disabled).cacheKey(), grey.cacheKey());
        QStyleOption option;
        option.palette = QGuiApplication::palette();
        const QImage expected =
            QApplication::style()
                ->generatedIconPixmap(QIcon::Disabled, list.Pixmap(i, dpr), &option)
                .toImage();
        EXPECT_EQ(grey.toImage().convertToFormat(expected.format()), expected) << "dpr " << dpr;
      }
    }
  }
}

// The client starts with pictures rendered when it was built. They must be exactly what
// the painters draw now, and a list given them shows them at a ratio of 1 and paints at
// any other.
TEST(ImageLists, PicturesRenderedAtBuildTime) {
  const struct {
    const ListRef& list;
    const std::uint32_t* built;
  } lists[] = {{kLists[0], kRenderedIL}, {kLists[1], kRenderedIL2}};
  for (const auto& l : lists) {
    SCOPED_TRACE(l.list.name);
    const std::vector<std::uint32_t> now = l.list.get().RenderAll();
    const QSize s = l.list.get().Size();
    ASSERT_EQ(now.size(), static_cast<size_t>(l.list.get().Count() * s.width() * s.height()));
    EXPECT_TRUE(std::equal(now.begin(), now.end(), l.built));
  }

  static constexpr ImageList::PaintFn kBlue[] = {
      [](QPainter& p, const QRectF& r) { p.fillRect(r, Qt::blue); }};
  const ImageList list(QSize(2, 2), 1, kBlue);
  static const std::uint32_t kRed[4] = {0xffff0000, 0xffff0000, 0xffff0000, 0xffff0000};
  list.UseRendered(kRed);
  for (qreal dpr : {1.0, 2.0}) {
    const QImage shown = list.Image(0, dpr);
    EXPECT_EQ(shown.pixel(0, 0), dpr == 1.0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255)) << dpr;
  }
}

TEST(ImageLists, ContactSheet) {
  const char* out = std::getenv("MAFIA_WRITE_ICON_SHEET");
  if (!out || !*out) GTEST_SKIP() << "set MAFIA_WRITE_ICON_SHEET to write docs/icons.png";
  QString path = QString::fromLocal8Bit(out);
  if (path == QStringLiteral("1")) {
    const char* src = std::getenv("MAFIA_SOURCE_DIR");
    path = QString::fromLocal8Bit(src ? src : ".") + QStringLiteral("/docs/icons.png");
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile::remove(path);
  WriteSheet(path);
  EXPECT_FALSE(QImage(path).isNull()) << path.toStdString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
