// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/card_painter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "platform/cp1251.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

QFont CanvasFont(int points, bool bold) {
  static const QString family = [] {
    const QString dejavu = QStringLiteral("DejaVu Sans");
    return QFontDatabase::families().contains(dejavu) ? dejavu : QFont().family();
  }();
  QFont f(family);
  f.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
  f.setBold(bold);
  // Text is laid out one piece after another at measured advances; kerning across
  // pieces would make a run and its parts disagree.
  f.setKerning(false);
  return f;
}

std::string VotesText(const TPL& r, bool accused) {
  if (!accused) return std::to_string(r.Votes);
  return std::to_string(r.Votes / 100) + ":" + std::to_string(r.Votes % 100);
}

void FillEdges(QPainter& p, int left, int top, int right, int bottom, const QColor& c) {
  if (right > left && bottom > top) p.fillRect(QRect(left, top, right - left, bottom - top), c);
}

void FrameEdges(QPainter& p, int left, int top, int right, int bottom, const QColor& c) {
  FillEdges(p, left, top, right, top + 1, c);
  FillEdges(p, left, bottom - 1, right, bottom, c);
  FillEdges(p, left, top, left + 1, bottom, c);
  FillEdges(p, right - 1, top, right, bottom, c);
}

int TextOut(QPainter& p, int x, int y, const QString& text, const QColor& colour,
            const QColor& background) {
  const QFontMetrics fm = p.fontMetrics();
  const int w = fm.horizontalAdvance(text);
  p.fillRect(QRect(x, y, w, fm.height()), background);
  p.setPen(colour);
  p.drawText(x, y + fm.ascent(), text);
  return x + w;
}

QColor DepartedVeil() {
  QColor veil = syscolor::BtnFace();
  veil.setAlpha(170);
  return veil;
}

QString OwnMarkText(OwnMark mark) {
  switch (mark) {
    case OwnMark::None:
      break;
    case OwnMark::Nominated:
      return QStringLiteral("ваш выбор");
    case OwnMark::VotedFor:
      return QStringLiteral("вы: за");
    case OwnMark::VotedAgainst:
      return QStringLiteral("вы: против");
    case OwnMark::NightTarget:
      return QStringLiteral("ваш ход");
  }
  return {};
}

QColor OwnMarkColour(OwnMark mark) {
  switch (mark) {
    case OwnMark::VotedFor:
      return QColor(0, 127, 0);
    case OwnMark::VotedAgainst:
      return QColor(192, 0, 0);
    case OwnMark::NightTarget:
      return QColor(127, 0, 127);
    default:
      return QColor(0, 0, 192);
  }
}

namespace {

const QFont& NameFont() {
  static const QFont f = CanvasFont(8, true);
  return f;
}
const QFont& NumberFont() {
  static const QFont f = CanvasFont(6, true);
  return f;
}
const QFont& NightFont() {
  static const QFont f = CanvasFont(10, true);
  return f;
}
const QFont& VotesFont() {
  static const QFont f = CanvasFont(12, true);
  return f;
}
const QFont& MarkFont() {
  static const QFont f = CanvasFont(7, true);
  return f;
}

void Lay(CardTexts::Text& t, const QString& text, const QFont& font) {
  t.layout.setTextFormat(Qt::PlainText);
  t.layout.setText(text);
  t.layout.prepare(QTransform(), font);
  t.width = QFontMetrics(font).horizontalAdvance(text);
}

// Writes a laid-out text with its cell's top-left at (x, y), opaque on `background`, in
// the painter's font (the one it was laid out in).
void Write(QPainter& p, int x, int y, const CardTexts::Text& t, const QColor& colour,
           const QColor& background) {
  p.fillRect(QRect(x, y, t.width, p.fontMetrics().height()), background);
  p.setPen(colour);
  p.drawStaticText(x, y, t.layout);
}

// The player's own act on this card: a coloured stripe down the left edge under the
// caption and a word beside the role mark's column.
void PaintOwnMark(QPainter& p, const TPL& r, bool night, CardTexts& texts) {
  if (r.Mine == OwnMark::None) return;
  const QColor colour = OwnMarkColour(r.Mine);
  FillEdges(p, 1, 18, 5, 39, colour);
  p.setFont(MarkFont());
  Write(p, night ? 80 : 20, 23, texts.Mark(r.Mine), colour, syscolor::Window());
}

}  // namespace

const CardTexts::Text& CardTexts::Name(const std::string& cp1251Name) {
  if (!name_.laid || name_.key != cp1251Name) {
    name_ = {true, cp1251Name, {}};
    Lay(name_.text, cp1251::ToQString(cp1251Name), NameFont());
  }
  return name_.text;
}

const CardTexts::Text& CardTexts::Number(int number) {
  if (!number_.laid || number_.key != number) {
    number_ = {true, number, {}};
    Lay(number_.text, QString::number(number), NumberFont());
  }
  return number_.text;
}

const CardTexts::Text& CardTexts::Votes(const std::string& votes) {
  if (!votes_.laid || votes_.key != votes) {
    votes_ = {true, votes, {}};
    Lay(votes_.text, QString::fromStdString(votes), VotesFont());
  }
  return votes_.text;
}

const CardTexts::Text& CardTexts::Mark(OwnMark mark) {
  if (!mark_.laid || mark_.key != mark) {
    mark_ = {true, mark, {}};
    Lay(mark_.text, OwnMarkText(mark), MarkFont());
  }
  return mark_.text;
}

void PaintCard(QPainter& p, const TPL& r, bool selected, bool accused) {
  CardTexts texts;
  PaintCard(p, r, selected, accused, texts);
}

void PaintCard(QPainter& p, const TPL& r, bool selected, bool accused, CardTexts& texts) {
  static const CardTexts::Text nightWord = [] {
    CardTexts::Text t;
    Lay(t, cp1251::ToQString("НОЧЬ"_cp), NightFont());
    return t;
  }();
  const QColor border = selected ? syscolor::ActiveBorder() : syscolor::InactiveBorder();
  const QColor caption = selected ? syscolor::ActiveCaption() : syscolor::InactiveCaption();
  const bool night = r.Name == kNightCardName;

  FillEdges(p, 0, 0, 180, 40, syscolor::Window());
  FrameEdges(p, 0, 0, 180, 40, border);
  FillEdges(p, 0, 0, 180, 18, caption);
  FrameEdges(p, 0, 0, 180, 18, border);

  p.setFont(NameFont());
  if (!night) Write(p, 20, 2, texts.Name(r.Name), syscolor::White(), caption);

  if (r.Number >= 0) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(syscolor::Black());
    p.drawEllipse(QRectF(164, 1, 15, 15));
    p.restore();
    p.setFont(NumberFont());
    const CardTexts::Text& n = texts.Number(r.Number);
    const QFontMetrics fm = p.fontMetrics();
    // Centred on x = 171 as designed; vertically the digits' own height is centred in
    // the circle, since today's faces carry no internal leading above the digits (a
    // top at y = 2 would put them against the circle's top). Drawn without a text
    // background, which would stick out of the circle for two digits.
    const QRect digits = fm.tightBoundingRect(n.layout.text());
    const int baseline = 1 + (15 - digits.height()) / 2 - digits.top();
    p.setPen(syscolor::White());
    p.drawStaticText(171 - n.width / 2, baseline - fm.ascent(), n.layout);
  }

  if (r.RoleIcon != -1) IL().Draw(p, 2, 2, r.RoleIcon, syscolor::White());

  if (r.Departed) {
    // Out of the game: the card fades, and a grave says why.
    p.fillRect(QRect(0, 0, 180, 40), DepartedVeil());
    IL().Draw(p, 162, 22, kGraveImage);
  }

  p.setFont(NightFont());
  if (night) Write(p, 20, 20, nightWord, syscolor::Black(), syscolor::Window());
  PaintOwnMark(p, r, night, texts);
  // The candidate's card counts the vote from 0:0; any other card shows a count once it
  // has one.
  if (r.Votes > 0 || accused) {
    p.setFont(VotesFont());
    const CardTexts::Text& v = texts.Votes(VotesText(r, accused));
    Write(p, 178 - v.width, 18, v, syscolor::Black(), syscolor::Window());
  }
}
