// SPDX-License-Identifier: GPL-3.0-or-later
// The roles panel and the own-role image, read back from their pictures.
#include <gtest/gtest.h>

#include "ui/qt_app.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <limits>

#include "logic/state.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/roles_panel.h"
#include "ui/system_colors.h"

namespace {

using Counts = std::array<int32_t, 13>;
using Marks = std::array<bool, 13>;

QImage Roles(const Counts& counts, const Marks& marks, int wrap, qreal dpr = 1) {
  QImage img(QSize(300, 52) * dpr, QImage::Format_RGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::magenta);
  QPainter p(&img);
  PaintRoles(p, counts, marks, wrap);
  return img;
}

int Width(const QString& text) {
  return QFontMetrics(CanvasFont(10, true)).horizontalAdvance(text);
}

// A text written by hand at (x, y), where the panel should have written it.
QImage TextAt(const QString& text, int x, int y) {
  const QFontMetrics fm(CanvasFont(10, true));
  QImage img(300, 52, QImage::Format_RGB32);
  img.fill(syscolor::BtnFace());
  QPainter p(&img);
  p.setFont(CanvasFont(10, true));
  p.setPen(syscolor::BtnText());
  p.drawText(x, y + fm.ascent(), text);
  p.end();
  return img.copy(x, y, fm.horizontalAdvance(text), fm.height());
}

// Mark i on white as the list draws it at (x, y) (some icons shade by position).
QImage Mark(int i, int x, int y) {
  QImage img(300, 52, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter p(&img);
  IL().Draw(p, x, y, i, syscolor::White());
  p.end();
  return img.copy(x, y, 14, 14);
}

const QColor kGrey = syscolor::InactiveBorder();

class RolesPanelTest : public ::testing::Test {
 protected:
  QApplication& app = App();
};

}  // namespace

TEST_F(RolesPanelTest, CellsCountsAndTotalOnOneRow) {
  Counts counts{};
  counts[0] = 5;
  counts[1] = 1;
  counts[4] = 2;
  const QImage img = Roles(counts, {}, 300);
  // Role 0: the first cell is the rectangle 0, 0, 18, 18 with the mark at (2, 2).
  EXPECT_EQ(img.pixelColor(0, 0), kGrey);
  EXPECT_EQ(img.pixelColor(17, 17), kGrey);
  EXPECT_EQ(img.pixelColor(18, 18), syscolor::BtnFace());
  EXPECT_EQ(img.copy(2, 2, 14, 14), Mark(0, 2, 2));
  const QString x5 = QStringLiteral("x5  ");
  // (The next cell starts 2 pixels before its pen, over the text's trailing blanks.)
  const QRect x5Area(19, 2, Width(x5) - 2, TextAt(x5, 19, 2).height());
  EXPECT_EQ(img.copy(x5Area), TextAt(x5, 19, 2).copy(0, 0, x5Area.width(), x5Area.height()));
  // Role 1: count 1, no text; the pen goes on 17 after the mark.
  const int x1 = 19 + Width(x5);
  EXPECT_EQ(img.pixelColor(x1 - 2, 0), kGrey);
  EXPECT_EQ(img.pixelColor(x1 - 3, 0), syscolor::BtnFace());
  EXPECT_EQ(img.copy(x1, 2, 14, 14), Mark(1, x1, 2));
  // Role 4 with its count text, then the total.
  const int x4 = x1 + 17;
  EXPECT_EQ(img.copy(x4, 2, 14, 14), Mark(4, x4, 2));
  const QString x2 = QStringLiteral("x2  "), total = QStringLiteral("  = 8");
  const int xTotal = x4 + 17 + Width(x2);
  EXPECT_EQ(img.copy(x4 + 17, 2, Width(x2), TextAt(x2, x4 + 17, 2).height()),
            TextAt(x2, x4 + 17, 2));
  EXPECT_EQ(img.copy(xTotal, 2, Width(total), TextAt(total, xTotal, 2).height()),
            TextAt(total, xTotal, 2));
  // Nothing on the second row.
  for (int x = 0; x < 300; ++x) ASSERT_EQ(img.pixelColor(x, 30), syscolor::BtnFace()) << x;
}

TEST_F(RolesPanelTest, MarkedRolesAreBlackAndTheGreyCellAfterOneStartsAPixelLater) {
  struct Case {
    const char* what;
    Counts counts;
    Marks marks;
    QColor at17;  // the right column of the first cell, where the second may start
    QColor at18;
  };
  auto counts = [](std::initializer_list<int> roles) {
    Counts c{};
    for (int r : roles) c[static_cast<size_t>(r)] = 1;
    return c;
  };
  auto marks = [](std::initializer_list<int> roles) {
    Marks m{};
    for (int r : roles) m[static_cast<size_t>(r)] = true;
    return m;
  };
  const Case cases[] = {
      {"1 black, 2 grey", counts({1, 2}), marks({1}), syscolor::Black(), kGrey},
      {"both grey", counts({1, 2}), marks({}), kGrey, kGrey},
      {"both black", counts({1, 2}), marks({1, 2}), syscolor::Black(), syscolor::Black()},
      {"1 grey, 2 black", counts({1, 2}), marks({2}), syscolor::Black(), syscolor::Black()},
      // The exception looks at the role numbered just below, drawn or not.
      {"0 black, 1 marked undrawn, 2 grey", counts({0, 2}), marks({0, 1}), syscolor::Black(),
       kGrey},
      {"0 black, 2 grey", counts({0, 2}), marks({0}), kGrey, kGrey},
  };
  for (const Case& c : cases) {
    const QImage img = Roles(c.counts, c.marks, 300);
    EXPECT_EQ(img.pixelColor(17, 8), c.at17) << c.what;
    EXPECT_EQ(img.pixelColor(18, 8), c.at18) << c.what;
    EXPECT_EQ(img.pixelColor(34, 0), c.marks[2] ? syscolor::Black() : kGrey) << c.what;
  }
}

TEST_F(RolesPanelTest, WrapSkipsTheCheckRightAfterALineStart) {
  Counts counts{};
  for (int i = 0; i < 5; ++i) counts[static_cast<size_t>(i)] = 1;
  // Wide enough for three cells: the fourth wraps to the second row.
  QImage img = Roles(counts, {}, 60);
  EXPECT_EQ(img.pixelColor(52, 0), syscolor::BtnFace());  // role 2's cell ends at 51
  EXPECT_EQ(img.copy(2, 20, 14, 14), Mark(3, 2, 20));
  EXPECT_EQ(img.copy(19, 20, 14, 14), Mark(4, 19, 20));
  // Narrower than one cell: the first role takes row 1 unchecked; role 1 wraps, and
  // role 2, drawn right after the wrap, joins it on row 2 unchecked; role 3 wraps again.
  img = Roles(counts, {}, 10);
  EXPECT_EQ(img.copy(2, 2, 14, 14), Mark(0, 2, 2));
  EXPECT_EQ(img.copy(2, 20, 14, 14), Mark(1, 2, 20));
  EXPECT_EQ(img.copy(19, 20, 14, 14), Mark(2, 19, 20));
  EXPECT_EQ(img.copy(2, 38, 14, 14), Mark(3, 2, 38));
}

TEST_F(RolesPanelTest, RoleTwelveIsDrawnButNotCounted) {
  Counts counts{};
  counts[12] = 1;
  QImage img = Roles(counts, {}, 300);
  EXPECT_EQ(img.copy(2, 2, 14, 14), Mark(12, 2, 2));
  for (int x = 18; x < 300; ++x) ASSERT_EQ(img.pixelColor(x, 8), syscolor::BtnFace()) << x;
  // All counts 0: only the cleared panel.
  img = Roles({}, {}, 300);
  QImage face(300, 52, QImage::Format_RGB32);
  face.fill(syscolor::BtnFace());
  EXPECT_EQ(img, face);
}

TEST_F(RolesPanelTest, WidgetsDrawFromTheStateAndOwnRole) {
  ClientState st;
  RolesPanel ri(nullptr, st);
  OwnRoleImage im(nullptr, st);
  EXPECT_EQ(ri.objectName(), QStringLiteral("RI"));
  EXPECT_EQ(im.objectName(), QStringLiteral("ImRole"));
  st.RoleCounts[3] = 2;
  st.Game.MyRole = -1;
  ShowRoles(ri, im, 178);
  EXPECT_EQ(ri.Picture(), Roles(st.RoleCounts, st.RoleMarks, 178));
  for (int x = 0; x < 18; ++x)
    for (int y = 0; y < 18; ++y) ASSERT_EQ(im.Picture().pixelColor(x, y), kGrey);
  st.Game.MyRole = 4;
  ShowRoles(ri, im, 178);
  EXPECT_EQ(im.Picture().copy(2, 2, 14, 14), Mark(4, 2, 2));
  EXPECT_EQ(im.Picture().pixelColor(0, 0), kGrey);
}

// However often the logic shows the roles in one turn of the loop, the screen is painted
// once, after it; showing what is already shown paints nothing.
TEST_F(RolesPanelTest, ManyShowsInOneTurnPaintOnceAndAnUnchangedOneNotAtAll) {
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      paints += e->type() == QEvent::Paint;
      return false;
    }
  };
  ClientState st;
  RolesPanel ri(nullptr, st);
  OwnRoleImage im(nullptr, st);
  PaintCounter riPaints, imPaints;
  ri.installEventFilter(&riPaints);
  im.installEventFilter(&imPaints);
  ri.show();
  im.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&ri));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&im));
  QApplication::processEvents();
  riPaints.paints = imPaints.paints = 0;

  for (int role = 0; role < 12; ++role) {
    st.RoleCounts[static_cast<size_t>(role)] = 1;
    st.Game.MyRole = role;
    ShowRoles(ri, im, 178);
  }
  EXPECT_EQ(riPaints.paints + imPaints.paints, 0) << "painted before the turn ended";
  QApplication::processEvents();
  EXPECT_EQ(riPaints.paints, 1);
  EXPECT_EQ(imPaints.paints, 1);

  ShowRoles(ri, im, 178);
  QApplication::processEvents();
  EXPECT_EQ(riPaints.paints, 1);
  EXPECT_EQ(imPaints.paints, 1);
  // The screen shows the last role.
  EXPECT_EQ(im.grab().toImage().convertToFormat(QImage::Format_RGB32).copy(2, 2, 14, 14),
            Mark(11, 2, 2));
}

TEST_F(RolesPanelTest, SharpAtPixelRatioTwo) {
  Counts counts{};
  counts[1] = 1;
  counts[2] = 1;
  Marks marks{};
  marks[1] = true;
  const QImage img = Roles(counts, marks, 300, 2);
  // The black cell's right column (x = 17) is two clean device pixels, then grey.
  EXPECT_EQ(img.pixelColor(34, 16), syscolor::Black());
  EXPECT_EQ(img.pixelColor(35, 16), syscolor::Black());
  EXPECT_EQ(img.pixelColor(36, 16), kGrey);
  EXPECT_EQ(img.pixelColor(36, 35), kGrey);
  EXPECT_EQ(img.pixelColor(36, 36), syscolor::BtnFace());
}

// Counts at the 32-bit limit add up past it: the total is shown as the sum it is.
TEST_F(RolesPanelTest, AbsurdCountsAddUpWithoutWrapping) {
  Counts counts{};
  counts[0] = std::numeric_limits<int32_t>::max();
  counts[1] = 1;
  const QImage img = Roles(counts, {}, 1000);
  const int xTotal = 2 + 17 + Width(QStringLiteral("x2147483647  ")) + 17;
  const QString total = QStringLiteral("  = 2147483648");
  ASSERT_LE(xTotal + Width(total), 300);
  EXPECT_EQ(img.copy(xTotal, 2, Width(total), TextAt(total, xTotal, 2).height()),
            TextAt(total, xTotal, 2));
}
