// Drawing of one player card (180 x 40) from its record, shared by the card widget,
// the tests and the benchmarks, plus the canvas font that all display painters use.
#pragma once

#include <QColor>
#include <QFont>
#include <QSize>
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

// Draws the card with its top-left at the painter's origin, in logical pixels; a
// departed player's card greyed, with a grave.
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
