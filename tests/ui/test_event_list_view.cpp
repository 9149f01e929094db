// SPDX-License-Identifier: GPL-3.0-or-later
// The event list page: line drawing with the markup, paging through the history, and
// the hint that shows an event line's tail.
#include <gtest/gtest.h>

#include "ui/qt_app.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include "logic/display/event_list.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/event_list_view.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {

const QFont kFont = [] {
  App();
  return CanvasFont(8, false);
}();

QImage Line(std::string_view text) {
  QImage img(168, 16, QImage::Format_RGB32);
  img.fill(Qt::magenta);
  QPainter p(&img);
  EvDrawItem(p, img.rect(), text, kFont);
  return img;
}

int Width(std::string_view text, bool bold) {
  QFont f = kFont;
  f.setBold(bold);
  return QFontMetrics(f).horizontalAdvance(cp1251::ToQString(text));
}

// Icon n drawn transparent at (x, 1) on a line-sized image of the given colour.
QImage IconOn(int n, int x, QColor back) {
  QImage img(168, 16, QImage::Format_RGB32);
  img.fill(back);
  QPainter p(&img);
  IL().Draw(p, x, 1, n);
  p.end();
  return img.copy(x, 1, 14, 14);
}

// The view the window would hold, with the view interface routing events to it.
class Routed : public View {
 public:
  EventListView* target = nullptr;
  void EventsChanged() override {
    if (target) target->EventsChanged();
  }
  void SetInfo(std::string_view, bool) override {}
  void ArImages(int) override {}
  void ShowRoles() override {}
  std::unique_ptr<CardHandle> InitImage(TPL&) override { return nullptr; }
  void ButtonChanged(Button) override {}
  void AddChatLine(std::string_view) override {}
  void ShowError(std::string_view) override {}
};

class EventListTest : public ::testing::Test {
 protected:
  EventListTest() {
    st.view = &routed;
    routed.target = &view;
    view.resize(168, 363);
    view.show();
  }
  QStringList Lines(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
      const QByteArray b = list->item(i)->data(Qt::UserRole).toByteArray();
      out << QString::fromLatin1(b);
    }
    return out;
  }
  // The four rules that always hold between the state and the widgets.
  void ExpectInvariants() {
    const int hi = st.Events.HistoryIndex;
    const int pages = static_cast<int>(st.Events.EventPages.size());
    EXPECT_TRUE(hi == -1 || (hi >= 0 && hi < pages));
    EXPECT_EQ(view.Ev()->isVisible(), hi == -1);
    EXPECT_EQ(view.Ev1()->isVisible(), hi != -1);
    EXPECT_EQ(view.SBPrev()->isEnabled(), (hi == -1 && pages > 0) || hi > 0);
    EXPECT_EQ(view.SBNext()->isEnabled(), hi >= 0);
  }

  QApplication& app = App();
  ClientState st;
  Routed routed;
  EventListView view{nullptr, st};
};

}  // namespace

TEST(EvDrawItem, HeaderLineOnTealWithoutTheDash) {
  const std::string name = std::string("Вася"_cp);
  const QImage img = Line("- %20 1: " + name);
  EXPECT_EQ(img.pixelColor(160, 8), syscolor::Teal());
  bool white = false;
  for (int x = 0; x < 168; ++x) white |= img.pixelColor(x, 8) == syscolor::White();
  EXPECT_TRUE(white);
  // The "-" is not drawn: the icon follows a bold blank right from x = 1.
  const int iconX = 1 + Width(" ", true);
  EXPECT_EQ(img.copy(iconX, 1, 14, 14), IconOn(20, iconX, syscolor::Teal()));
}

TEST(EvDrawItem, NormalLineIconsTextAndHintTail) {
  const std::string name = std::string("Вася"_cp);
  const QImage img = Line("%20 " + name + "%17");
  EXPECT_EQ(img.pixelColor(160, 8), syscolor::BtnFace());
  EXPECT_EQ(img.copy(1, 1, 14, 14), IconOn(20, 1, syscolor::BtnFace()));
  const int tickX = 15 + Width(" " + name, false);
  EXPECT_EQ(img.copy(tickX, 1, 14, 14), IconOn(17, tickX, syscolor::BtnFace()));
  // Nothing after "%99" is drawn; an empty line is a plain empty line.
  EXPECT_EQ(Line("text%99 and the %20 tail"), Line("text"));
  QImage face(168, 16, QImage::Format_RGB32);
  face.fill(syscolor::BtnFace());
  EXPECT_EQ(Line(""), face);
}

TEST(EvDrawItem, SharpAtPixelRatioTwo) {
  QImage img(QSize(168, 32) * 2, QImage::Format_RGB32);
  img.setDevicePixelRatio(2);
  img.fill(Qt::magenta);
  QPainter p(&img);
  EvDrawItem(p, QRect(0, 0, 168, 16), "-x", kFont);
  EvDrawItem(p, QRect(0, 16, 168, 16), "y", kFont);
  p.end();
  // The edge between a header line and the next is exact at device resolution.
  EXPECT_EQ(img.pixelColor(300, 31), syscolor::Teal());
  EXPECT_EQ(img.pixelColor(300, 32), syscolor::BtnFace());
}

TEST_F(EventListTest, PagingThroughTwoSavedGames) {
  EXPECT_EQ(view.Ev()->objectName(), QStringLiteral("Ev"));
  ExpectInvariants();
  EXPECT_FALSE(view.SBPrev()->isEnabled());
  EXPECT_FALSE(view.SBNext()->isEnabled());
  AddEv(st, "game0 a");
  AddEv(st, "game0 b");
  LogEv(st);
  AddEv(st, "game1 a");
  LogEv(st);
  AddEv(st, "live");
  ExpectInvariants();
  EXPECT_EQ(Lines(view.Ev()), QStringList{QStringLiteral("live")});

  QTest::mouseClick(view.SBPrev(), Qt::LeftButton);
  ExpectInvariants();
  EXPECT_EQ(Lines(view.Ev1()), QStringList{QStringLiteral("game1 a")});
  QTest::mouseClick(view.SBPrev(), Qt::LeftButton);
  ExpectInvariants();
  EXPECT_EQ(Lines(view.Ev1()), (QStringList{QStringLiteral("game0 a"), QStringLiteral("game0 b")}));
  EXPECT_FALSE(view.SBPrev()->isEnabled());

  // A line added while page 0 is shown goes to the hidden live list only; saving the
  // live list meanwhile keeps the page shown and the buttons as they are.
  AddEv(st, "later");
  EXPECT_EQ(Lines(view.Ev1()).size(), 2);
  ExpectInvariants();
  QStringList live = {QStringLiteral("live"), QStringLiteral("later")};
  EXPECT_EQ(Lines(view.Ev()), live);

  QTest::mouseClick(view.SBNext(), Qt::LeftButton);
  ExpectInvariants();
  EXPECT_EQ(Lines(view.Ev1()), QStringList{QStringLiteral("game1 a")});
  QTest::mouseClick(view.SBNext(), Qt::LeftButton);
  ExpectInvariants();
  EXPECT_EQ(st.Events.HistoryIndex, -1);
  EXPECT_EQ(Lines(view.Ev()), live);
}

TEST_F(EventListTest, SavingWhileAnOldPageIsShown) {
  AddEv(st, "g0");
  LogEv(st);
  view.SBPrevClick();
  AddEv(st, "g1");
  LogEv(st);
  ExpectInvariants();
  EXPECT_EQ(st.Events.HistoryIndex, 0);
  EXPECT_FALSE(view.SBPrev()->isEnabled());
  EXPECT_TRUE(view.SBNext()->isEnabled());
  EXPECT_EQ(view.Ev()->count(), 0);
  EXPECT_EQ(Lines(view.Ev1()), QStringList{QStringLiteral("g0")});
}

// Lines that come in one turn of the loop scroll the list once, after it.
TEST_F(EventListTest, NewLinesScrollIntoViewOncePerTurn) {
  QListWidget* ev = view.Ev();
  int scrolls = 0;
  QObject::connect(ev->verticalScrollBar(), &QScrollBar::valueChanged, [&] { ++scrolls; });
  for (int i = 0; i < 60; ++i) AddEv(st, "line " + std::to_string(i));
  EXPECT_EQ(scrolls, 0);
  QApplication::processEvents();
  EXPECT_EQ(scrolls, 1);
  EXPECT_EQ(ev->visualItemRect(ev->item(0)).height(), 16);
  // Whole, at the width the new scroll bar leaves.
  EXPECT_TRUE(ev->viewport()->rect().contains(ev->visualItemRect(ev->item(59))));
}

namespace {

// A saved page says beside the paging buttons which game it was and how it ended; the
// live list needs no header.
TEST_F(EventListTest, HistoryPagesShowTheirHeader) {
  st.Events.Now = [] { return int64_t{0}; };  // no start time: number and result only
  AddEv(st, std::string("-ПОБЕДА ЖИТЕЛЕЙ!"_cp));
  LogEv(st);
  AddEv(st, "live");
  EXPECT_FALSE(view.PageHeader()->isVisible());
  view.resize(240, 300);
  view.show();
  view.SBPrevClick();
  ASSERT_TRUE(view.PageHeader()->isVisible());
  EXPECT_EQ(view.PageHeader()->accessibleName(), QStringLiteral("Игра 1 · ПОБЕДА ЖИТЕЛЕЙ!"));
  EXPECT_FALSE(view.PageHeader()->geometry().intersects(view.SBNext()->geometry()));
  view.SBNextClick();
  EXPECT_FALSE(view.PageHeader()->isVisible());
}

}  // namespace
