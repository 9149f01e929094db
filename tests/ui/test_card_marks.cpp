// SPDX-License-Identifier: GPL-3.0-or-later
// What a card shows of the player's own act and of the vote on the candidate, read back
// from the painted pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui/card_painter.h"
#include "ui/qt_app.h"

namespace {

// Renders one card onto a white image of kCardSize so its painted pixels can be counted
// afterwards; the fourth argument is the accused flag, while the third is passed as false by every
// caller here.
QImage Paint(const TPL& r, bool accused) {
  QImage img(kCardSize, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  PaintCard(p, r, false, accused);
  return img;
}

// Both rectangle edges are inclusive, so QRect(1, 19, 4, 20) covers 4 × 20 = 80 pixels, and a
// pixel counts only on an exact colour match, so blended edges are not counted.
int Count(const QImage& img, const QRect& area, const QColor& colour) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (img.pixelColor(x, y) == colour) ++n;
  return n;
}

TEST(CardMarks, EachOwnActIsMarkedInItsColourBelowTheCaption) {
  App();
  const QRect body(0, 19, 180, 20);
  for (OwnMark mark :
       {OwnMark::Nominated, OwnMark::VotedFor, OwnMark::VotedAgainst, OwnMark::NightTarget}) {
    SCOPED_TRACE(OwnMarkText(mark).toStdString());
    TPL r;
    r.Name = "Bob";
    r.Number = -1;
    // Counted before Mine is set, so a later hit in the mark's colour can only come from the mark
    // itself.
    const int before = Count(Paint(r, false), body, OwnMarkColour(mark));
    r.Mine = mark;
    const QImage marked = Paint(r, false);
    EXPECT_EQ(before, 0);
    // The stripe area holds 80 pixels, and more than 60 of them must be in the mark's colour.
    EXPECT_GT(Count(marked, QRect(1, 19, 4, 20), OwnMarkColour(mark)), 60) << "no stripe";
    EXPECT_GT(Count(marked, QRect(20, 22, 80, 16), OwnMarkColour(mark)), 10) << "no word";
  }
}

TEST(CardMarks, TheCandidatesCardCountsFromNilOthersShowNoZero) {
  App();
  TPL r;
  r.Name = "Bob";
  r.Number = -1;
  const QRect votes(120, 18, 59, 21);
  EXPECT_EQ(Count(Paint(r, false), votes, Qt::black), 0);
  // Only the accused card draws its counts, so the otherwise identical unaccused card above must
  // leave this area free of black.
  EXPECT_GT(Count(Paint(r, true), votes, Qt::black), 20) << "0:0 is not drawn";
  EXPECT_EQ(VotesText(r, true), "0:0");
}

}  // namespace
