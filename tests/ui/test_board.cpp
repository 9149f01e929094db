// SPDX-License-Identifier: GPL-3.0-or-later
// The board and its cards: column layout, the scroll position kept, what a card
// draws (read back from its pixels), and the card gestures.
#include <gtest/gtest.h>

#include "ui/qt_app.h"

#include <QApplication>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <map>

#include "logic/state.h"
#include "ui/board.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {

TPL MakeRecord(std::string name, int number = -1, int votes = 0, int icon = -1) {
  TPL r;
  r.Name = std::move(name);
  r.Number = number;
  r.Votes = votes;
  r.RoleIcon = icon;
  return r;
}

QImage Card(const TPL& r, bool selected, bool accused, qreal dpr = 1) {
  QImage img(kCardSize * dpr, QImage::Format_RGB32);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::magenta);
  QPainter p(&img);
  PaintCard(p, r, selected, accused);
  return img;
}

class BoardTest : public ::testing::Test {
 protected:
  TPL& Add(std::string name) {
    auto rec = std::make_unique<TPL>(MakeRecord(std::move(name)));
    rec->Index = static_cast<int32_t>(st.Players.size());
    rec->Card = board.InitImage(*rec);
    st.Players.push_back(std::move(rec));
    return *st.Players.back();
  }
  QPoint Pos(int i) const { return Board::CardOf(*st.Players[static_cast<size_t>(i)])->pos(); }

  QApplication& app = App();
  ClientState st;
  Board board{nullptr, st};
};

}  // namespace

QT_BEGIN_NAMESPACE
void PrintTo(const QPoint& p, std::ostream* os) {
  *os << "(" << p.x() << ", " << p.y() << ")";
}
QT_END_NAMESPACE

TEST_F(BoardTest, ColumnsFollowTheWidth) {
  board.show();
  for (int i = 0; i < 6; ++i) Add("p" + std::to_string(i));
  struct Case {
    int width, columns;
  };
  for (const Case c : {Case{191, 1}, Case{552, 2}, Case{575, 2}, Case{576, 3}}) {
    board.resize(c.width, 357);  // the resize lays the board out again
    EXPECT_EQ(board.Columns(), c.columns) << c.width;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(Pos(i), QPoint(i % c.columns * 190 + 10, i / c.columns * 50 + 10)) << c.width;
  }
  board.resize(552, 357);
  EXPECT_EQ(Pos(4), QPoint(10, 110));
  EXPECT_EQ(Pos(5), QPoint(200, 110));
}

TEST_F(BoardTest, LayoutKeepsTheVerticalScrollPosition) {
  board.show();
  for (int i = 0; i < 20; ++i) Add("p" + std::to_string(i));
  board.ArImages(1);
  board.verticalScrollBar()->setValue(30);
  Add("late");
  board.ArImages(1);
  EXPECT_EQ(board.verticalScrollBar()->value(), 30);
  PlayerCard* first = Board::CardOf(*st.Players[0]);
  EXPECT_EQ(first->pos(), QPoint(10, 10));  // in the content
  EXPECT_EQ(first->mapTo(board.viewport(), QPoint(0, 0)).y(), -20);
  EXPECT_TRUE(first->isVisible());
  // Another mode does nothing.
  board.resize(800, 357);
  board.ArImages(2);
  EXPECT_EQ(Pos(1), QPoint(10 + 190, 10));
}

TEST_F(BoardTest, CardBandNameAndNumberCircle) {
  const QColor inactive = syscolor::InactiveCaption();
  const QImage plain = Card(MakeRecord("alex", -1), false, false);
  const QImage numbered = Card(MakeRecord("alex", 0), false, false);
  // Body, band and border.
  EXPECT_EQ(plain.pixelColor(100, 30), syscolor::Window());
  EXPECT_EQ(plain.pixelColor(100, 10), inactive);
  EXPECT_EQ(plain.pixelColor(0, 30), syscolor::InactiveBorder());
  EXPECT_EQ(plain.pixelColor(179, 30), syscolor::InactiveBorder());
  EXPECT_EQ(plain.pixelColor(100, 17), syscolor::InactiveBorder());
  EXPECT_EQ(Card(MakeRecord("alex"), true, false).pixelColor(100, 10), syscolor::ActiveCaption());
  // The name is white text from x = 20 on the band.
  bool white = false;
  for (int x = 20; x < 40; ++x)
    for (int y = 2; y < 16; ++y) white |= plain.pixelColor(x, y) == syscolor::White();
  EXPECT_TRUE(white);
  // Number 0: a black circle with the number in it; -1: no circle.
  EXPECT_EQ(numbered.pixelColor(166, 8), syscolor::Black());
  EXPECT_EQ(numbered.pixelColor(176, 8), syscolor::Black());
  EXPECT_EQ(plain.pixelColor(166, 8), inactive);
  bool digit = false;
  for (int x = 166; x < 177; ++x)
    for (int y = 2; y < 14; ++y) digit |= numbered.pixelColor(x, y) == syscolor::White();
  EXPECT_TRUE(digit);
}

TEST_F(BoardTest, VotesTextAndTheAccusedTally) {
  // The reference: the same card without votes, and the expected text written by
  // hand in the 12-point bold face with its right edge at 178, top at 18.
  auto reference = [](const QString& text) {
    QImage img = Card(MakeRecord("bob"), false, false);
    QPainter p(&img);
    p.setFont(CanvasFont(12, true));
    const int w = QFontMetrics(CanvasFont(12, true)).horizontalAdvance(text);
    p.fillRect(QRect(178 - w, 18, w, QFontMetrics(CanvasFont(12, true)).height()), Qt::white);
    p.setPen(Qt::black);
    p.drawText(178 - w, 18 + QFontMetrics(CanvasFont(12, true)).ascent(), text);
    return img;
  };
  const TPL rec = MakeRecord("bob", -1, 512);
  EXPECT_EQ(Card(rec, false, true), reference(QStringLiteral("5:12")));
  EXPECT_EQ(Card(rec, false, false), reference(QStringLiteral("512")));
  EXPECT_NE(Card(rec, false, true), Card(rec, false, false));
  EXPECT_EQ(VotesText(MakeRecord("a", -1, 305), true), "3:5");
  EXPECT_EQ(VotesText(MakeRecord("a", -1, 7), true), "0:7");
  EXPECT_EQ(VotesText(MakeRecord("a", -1, 1200), true), "12:0");
  // No votes, or a negative count, shows nothing.
  EXPECT_EQ(Card(MakeRecord("bob", -1, 0), false, false),
            Card(MakeRecord("bob", -1, -3), false, false));
}

TEST_F(BoardTest, NightCardAndRoleMark) {
  const QImage night = Card(MakeRecord(std::string(kNightCardName)), false, false);
  // An empty band, and "НОЧЬ" in black in the body.
  for (int x = 1; x < 179; ++x) ASSERT_EQ(night.pixelColor(x, 8), syscolor::InactiveCaption()) << x;
  bool black = false;
  for (int x = 20; x < 70; ++x)
    for (int y = 20; y < 36; ++y) black |= night.pixelColor(x, y) == syscolor::Black();
  EXPECT_TRUE(black);

  QImage mark(14, 14, QImage::Format_RGB32);
  mark.fill(Qt::magenta);
  {
    QPainter p(&mark);
    IL().Draw(p, 0, 0, 4, syscolor::White());
  }
  EXPECT_EQ(Card(MakeRecord("x", -1, 0, 4), false, false).copy(2, 2, 14, 14), mark);
  // A mark the list does not have draws nothing, not even the white square.
  EXPECT_EQ(Card(MakeRecord("x", -1, 0, 77), false, false), Card(MakeRecord("x"), false, false));
}

TEST_F(BoardTest, SharpAtPixelRatioTwo) {
  const QImage img = Card(MakeRecord("alex", 3, 2), false, false, 2);
  ASSERT_EQ(img.size(), QSize(360, 80));
  // The 1-pixel outline is exactly two device pixels, with clean colours either side.
  for (int y : {0, 1}) EXPECT_EQ(img.pixelColor(200, y), syscolor::InactiveBorder());
  EXPECT_EQ(img.pixelColor(200, 2), syscolor::InactiveCaption());
  for (int y : {34, 35}) EXPECT_EQ(img.pixelColor(200, y), syscolor::InactiveBorder());
  EXPECT_EQ(img.pixelColor(200, 33), syscolor::InactiveCaption());
  EXPECT_EQ(img.pixelColor(200, 36), syscolor::Window());
  for (int x : {358, 359}) EXPECT_EQ(img.pixelColor(x, 60), syscolor::InactiveBorder());
  EXPECT_EQ(img.pixelColor(357, 60), syscolor::Window());
}

TEST_F(BoardTest, GesturesReachTheHooksAndAnEmptyClickClearsTheSelection) {
  board.show();
  TPL& a = Add("a");
  TPL& b = Add("b");
  board.ArImages(1);
  QSignalSpy clicks(&board, &Board::Image1Click);
  QSignalSpy downs(&board, &Board::Image1MouseDown);
  QSignalSpy ups(&board, &Board::Image1MouseUp);
  QSignalSpy doubles(&board, &Board::Image1DblClick);
  QTest::mouseClick(Board::CardOf(b), Qt::LeftButton, {}, QPoint(50, 20));
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).value<TPL*>(), &b);
  EXPECT_EQ(downs.count(), 1);
  EXPECT_EQ(ups.count(), 1);
  QTest::mouseDClick(Board::CardOf(a), Qt::LeftButton, {}, QPoint(50, 20));
  ASSERT_EQ(doubles.count(), 1);
  EXPECT_EQ(doubles.at(0).at(0).value<TPL*>(), &a);

  st.SelectedCard = &b;
  board.ArImages(1);
  EXPECT_EQ(Board::CardOf(b)->Picture().pixelColor(100, 10), syscolor::ActiveCaption());
  QTest::mouseClick(board.widget(), Qt::LeftButton, {}, QPoint(400, 300));
  EXPECT_EQ(st.SelectedCard, nullptr);
  EXPECT_EQ(Board::CardOf(b)->Picture().pixelColor(100, 10), syscolor::InactiveCaption());

  // The board draws the accused record's votes as the tally.
  b.Votes = 512;
  st.AccusedCard = &b;
  board.ArImages(1);
  EXPECT_EQ(Board::CardOf(b)->Picture(), Card(b, false, true));
}

// A card is drawn again only when something it shows changed: each change below
// redraws that one card (its picture a new image, the same as a fresh paint of the
// record) and repaints no other card; a layout that changes nothing redraws nothing.
TEST_F(BoardTest, OnlyTheCardThatChangedIsDrawnAgain) {
  board.show();
  for (const char* name : {"anna", "boris", "cid", "dasha"}) Add(name);
  board.ArImages(1);
  QApplication::processEvents();
  std::map<QObject*, int> paints;
  struct PaintCounter : QObject {
    std::map<QObject*, int>& n;
    explicit PaintCounter(std::map<QObject*, int>& counts) : n(counts) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++n[o];
      return false;
    }
  } counter{paints};
  auto keys = [this] {
    std::vector<qint64> k;
    for (const auto& rec : st.Players) k.push_back(Board::CardOf(*rec)->Picture().cacheKey());
    return k;
  };
  for (const auto& rec : st.Players) Board::CardOf(*rec)->installEventFilter(&counter);

  struct Case {
    const char* what;
    size_t card;
    std::function<void(TPL&)> change;
    bool redraws = true;
  };
  const Case cases[] = {
      {"votes", 1, [](TPL& r) { r.Votes = 3; }},
      {"the same votes again", 1, [](TPL& r) { r.Votes = 3; }, false},
      {"number", 2, [](TPL& r) { r.Number = 7; }},
      {"a two-digit number", 2, [](TPL& r) { r.Number = 12; }},
      {"name", 3, [](TPL& r) { r.Name = "dasha2"; }},
      {"role mark", 0, [](TPL& r) { r.RoleIcon = 4; }},
      {"own mark", 0, [](TPL& r) { r.Mine = OwnMark::VotedAgainst; }},
      {"departed", 3, [](TPL& r) { r.Departed = true; }},
      {"selected", 2, [this](TPL& r) { st.SelectedCard = &r; }},
      {"accused", 1, [this](TPL& r) { st.AccusedCard = &r; }},
  };
  for (const Case& c : cases) {
    const std::vector<qint64> before = keys();
    paints.clear();
    TPL& rec = *st.Players[c.card];
    c.change(rec);
    board.ArImages(1);
    QApplication::processEvents();
    const std::vector<qint64> after = keys();
    for (size_t i = 0; i < after.size(); ++i) {
      const bool expectNew = c.redraws && i == c.card;
      EXPECT_EQ(after[i] != before[i], expectNew) << c.what << ", card " << i;
      if (!expectNew) {
        EXPECT_EQ(paints[Board::CardOf(*st.Players[i])], 0) << c.what << ", card " << i;
      }
    }
    PlayerCard* card = Board::CardOf(rec);
    EXPECT_EQ(card->Picture(), Card(rec, st.SelectedCard == &rec, st.AccusedCard == &rec))
        << c.what;
    // What the widget shows on the screen is its picture.
    EXPECT_EQ(card->grab().toImage().convertToFormat(QImage::Format_RGB32), card->Picture())
        << c.what;
  }

  // A wider board moves the cards and draws none of them again.
  const std::vector<qint64> before = keys();
  board.resize(800, 357);
  EXPECT_EQ(Pos(3), QPoint(3 * 190 + 10, 10));
  EXPECT_EQ(keys(), before);
}

TEST_F(BoardTest, TheHandleHidesAndFreesTheCard) {
  TPL& a = Add("a");
  board.show();
  board.ArImages(1);
  QPointer<PlayerCard> card = Board::CardOf(a);
  ASSERT_TRUE(card);
  a.Card->Hide();
  EXPECT_FALSE(card->isVisible());
  a.Card.reset();
  EXPECT_TRUE(card.isNull());
}
