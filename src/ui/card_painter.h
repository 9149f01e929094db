// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing of one player card (180 x 40) from its record, shared by the card widget,
// the tests and the benchmarks, plus the canvas font that all display painters use.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
#include <QStaticText>
#include <QString>
#include <string>

#include "logic/board/tpl.h"

class QPainter;

inline constexpr QSize kCardSize{180, 40};

// The canvas font at a size in points of the 96-dpi screen the layout was made for,
// fixed in pixels so that every paint device (widget, image at any pixel ratio)
// measures the same. The face is DejaVu Sans where present, else the application's.
QFont CanvasFont(int points, bool bold);

// The votes text of a card: the plain count, or on the accused card the packed
// tally as "for:against" (Votes div 100, ":", Votes mod 100).
std::string VotesText(const TPL& record, bool accused);

// The grave of IL, drawn on the card and the own-role image of a player out of the game.
inline constexpr int kGraveImage = 19;
// The translucent face laid over what belongs to a player out of the game.
QColor DepartedVeil();

// The word and the colour a card shows for the player's own act on it.
QString OwnMarkText(OwnMark mark);
QColor OwnMarkColour(OwnMark mark);

// The texts of one card, each laid out once and kept until what it says changes, so
// that a card drawn again for another reason shapes none of them anew.
class CardTexts {
 public:
  struct Text {
    QStaticText layout;
    int width = 0;  // the advance: the width of the cell drawn under the text
  };
  const Text& Name(const std::string& cp1251Name);
  const Text& Number(int number);
  const Text& Votes(const std::string& votes);
  const Text& Mark(OwnMark mark);

 private:
  template <typename Key>
  struct Slot {
    bool laid = false;
    Key key{};
    Text text;
  };
  Slot<std::string> name_, votes_;
  Slot<int> number_;
  Slot<OwnMark> mark_;
};

// Draws the card with its top-left at the painter's origin, in logical pixels; a
// departed player's card greyed, with a grave. `texts` keeps the card's laid-out texts
// from one draw to the next.
void PaintCard(QPainter& p, const TPL& record, bool selected, bool accused, CardTexts& texts);
// The same, laying out every text afresh.
void PaintCard(QPainter& p, const TPL& record, bool selected, bool accused);

// Fills a rectangle given by its left, top, right and bottom edges (the right and
// bottom lying just outside it), and draws its 1-pixel outline; both exact at any
// device pixel ratio.
void FillEdges(QPainter& p, int left, int top, int right, int bottom, const QColor& c);
void FrameEdges(QPainter& p, int left, int top, int right, int bottom, const QColor& c);

// Writes text with its cell's top-left at (x, y), opaque on `background`; returns
// the x just after it.
int TextOut(QPainter& p, int x, int y, const QString& text, const QColor& colour,
            const QColor& background);
