// SPDX-License-Identifier: GPL-3.0-or-later
// The info bar: colours, icons and the pen kept between calls, read back from its picture.
#include <gtest/gtest.h>

#include "ui/qt_app.h"

#include <QApplication>
#include <QPainter>

#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/info_bar.h"
#include "ui/system_colors.h"

namespace {

// The pen moves by each character's own width, as when the bar is written one
// character at a time.
int Advance(std::string_view cp1251Text) {
  const QFontMetrics fm(CanvasFont(12, true));
  int w = 0;
  for (const char c : cp1251Text)
    w += fm.horizontalAdvance(cp1251::ToQString(std::string_view(&c, 1)));
  return w;
}

// Columns of the picture (logical x) that hold a pixel of exactly this colour.
std::vector<int> ColumnsWith(const QImage& img, QColor c) {
  std::vector<int> xs;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y)
      if (img.pixelColor(x, y) == c) {
        xs.push_back(x);
        break;
      }
  return xs;
}

QImage Region(const QImage& img, QRect r) {
  return img.copy(r);
}

class InfoBarTest : public ::testing::Test {
 protected:
  QApplication& app = App();
  InfoBar bar;
};

}  // namespace

TEST_F(InfoBarTest, DarkRedMessageFromTheLeftEdge) {
  bar.SetInfo("&9blue"_cp, false);
  const std::string_view msg = "&4Роль подтверждена!"_cp;
  bar.SetInfo(msg, false);
  const QImage& img = bar.Picture();
  EXPECT_EQ(img.size(), QSize(727, 20));
  const auto red = ColumnsWith(img, QColor(127, 0, 0));
  ASSERT_FALSE(red.empty());
  EXPECT_LE(red.front(), 3);  // starts at the left edge
  EXPECT_LT(red.back(), Advance(msg.substr(2)));
  // The earlier blue message is gone, and nothing is black: each call starts black,
  // but this one switched to red before its first character.
  EXPECT_TRUE(ColumnsWith(img, QColor(0, 0, 255)).empty());
  EXPECT_TRUE(ColumnsWith(img, QColor(0, 0, 0)).empty());
  EXPECT_EQ(bar.PenX(), Advance(msg.substr(2)));
}

TEST_F(InfoBarTest, AppendGoesOnAfterWhatTheBarShowsAndStartsBlack) {
  bar.SetInfo("&9first"_cp, false);
  const int afterFirst = bar.PenX();
  EXPECT_EQ(afterFirst, Advance("first"));
  bar.SetInfo("ok &4Вы за его казнь или против?"_cp, true);
  const QImage& img = bar.Picture();
  const auto blue = ColumnsWith(img, QColor(0, 0, 255));
  const auto black = ColumnsWith(img, QColor(0, 0, 0));
  const auto red = ColumnsWith(img, QColor(127, 0, 0));
  ASSERT_FALSE(blue.empty());
  ASSERT_FALSE(black.empty());
  ASSERT_FALSE(red.empty());
  EXPECT_LT(blue.back(), afterFirst);
  EXPECT_GE(black.front(), afterFirst);  // the appended call starts in black
  EXPECT_GE(red.front(), afterFirst + Advance("ok "));
  EXPECT_EQ(bar.PenX(), afterFirst + Advance("ok Вы за его казнь или против?"_cp));
}

TEST_F(InfoBarTest, IconsAreOpaqueOnTheBarAndMoveThePen14) {
  bar.SetInfo("%24 x"_cp, false);
  EXPECT_EQ(bar.PenX(), 14 + Advance(" x"));
  QImage ref(14, 14, QImage::Format_RGB32);
  ref.fill(Qt::magenta);
  {
    QPainter p(&ref);
    IL().Draw(p, 0, 0, 24, syscolor::BtnFace());
  }
  EXPECT_EQ(Region(bar.Picture(), {0, 0, 14, 14}), ref);

  // An index the list lacks draws nothing, and the pen moves all the same.
  bar.SetInfo("%50x"_cp, false);
  EXPECT_EQ(bar.PenX(), 14 + Advance("x"));
  QImage face(14, 20, QImage::Format_RGB32);
  face.fill(syscolor::BtnFace());
  EXPECT_EQ(Region(bar.Picture(), {0, 0, 14, 20}), face);
}

TEST_F(InfoBarTest, LongMessageIsCutAtTheRightEdge) {
  std::string msg = "&4";
  for (int i = 0; i < 20; ++i) msg += std::string("Игра начинается, %24 ждите... "_cp);
  bar.SetInfo(msg, false);
  EXPECT_GT(bar.PenX(), 727);
  EXPECT_EQ(bar.Picture().size(), QSize(727, 20));
  // Appending after a cut message draws nothing new, and breaks nothing.
  const QImage before = bar.Picture();
  bar.SetInfo("more", true);
  EXPECT_EQ(bar.Picture(), before);
}

TEST_F(InfoBarTest, SharpAtPixelRatioTwo) {
  QImage img(QSize(727, 20) * 2, QImage::Format_RGB32);
  img.setDevicePixelRatio(2);
  img.fill(syscolor::BtnFace());
  QPainter p(&img);
  const int pen = PaintInfo(p, "&4Роль%24"_cp, 0);
  p.end();
  // Layout stays in logical pixels; the picture has twice the pixels.
  EXPECT_EQ(pen, Advance("Роль"_cp) + 14);
  bool fullRed = false;
  for (int x = 0; x < 2 * Advance("Роль"_cp) && !fullRed; ++x)
    for (int y = 0; y < 40 && !fullRed; ++y) fullRed = img.pixelColor(x, y) == QColor(127, 0, 0);
  EXPECT_TRUE(fullRed);
  // The icon square is the list's own picture at that ratio.
  QImage ref(28, 28, QImage::Format_RGB32);
  ref.setDevicePixelRatio(2);
  ref.fill(Qt::magenta);
  {
    QPainter rp(&ref);
    IL().Draw(rp, 0, 0, 24, syscolor::BtnFace());
  }
  QImage got = img.copy(2 * Advance("Роль"_cp), 0, 28, 28);
  got.setDevicePixelRatio(2);
  EXPECT_EQ(got, ref);
}
