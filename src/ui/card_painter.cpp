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

// The player's own act on this card: a coloured stripe down the left edge under the
// caption and a word beside the role mark's column.
void PaintOwnMark(QPainter& p, const TPL& r, bool night) {
  if (r.Mine == OwnMark::None) return;
  static const QFont markFont = CanvasFont(7, true);
  const QColor colour = OwnMarkColour(r.Mine);
  FillEdges(p, 1, 18, 5, 39, colour);
  p.setFont(markFont);
  TextOut(p, night ? 80 : 20, 23, OwnMarkText(r.Mine), colour, syscolor::Window());
}

}  // namespace

void PaintCard(QPainter& p, const TPL& r, bool selected, bool accused) {
  static const QFont nameFont = CanvasFont(8, true), numberFont = CanvasFont(6, true),
                     nightFont = CanvasFont(10, true), votesFont = CanvasFont(12, true);
  const QColor border = selected ? syscolor::ActiveBorder() : syscolor::InactiveBorder();
  const QColor caption = selected ? syscolor::ActiveCaption() : syscolor::InactiveCaption();
  const bool night = r.Name == kNightCardName;

  FillEdges(p, 0, 0, 180, 40, syscolor::Window());
  FrameEdges(p, 0, 0, 180, 40, border);
  FillEdges(p, 0, 0, 180, 18, caption);
  FrameEdges(p, 0, 0, 180, 18, border);

  p.setFont(nameFont);
  if (!night) TextOut(p, 20, 2, cp1251::ToQString(r.Name), syscolor::White(), caption);

  if (r.Number >= 0) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(syscolor::Black());
    p.drawEllipse(QRectF(164, 1, 15, 15));
    p.restore();
    p.setFont(numberFont);
    const QString n = QString::number(r.Number);
    const QFontMetrics fm = p.fontMetrics();
    const int w = fm.horizontalAdvance(n);
    // Centred on x = 171 as designed; vertically the digits' own height is centred in
    // the circle, since today's faces carry no internal leading above the digits (a
    // top at y = 2 would put them against the circle's top). Drawn without a text
    // background, which would stick out of the circle for two digits.
    const QRect digits = fm.tightBoundingRect(n);
    const int baseline = 1 + (15 - digits.height()) / 2 - digits.top();
    p.setPen(syscolor::White());
    p.drawText(171 - w / 2, baseline, n);
  }

  if (r.RoleIcon != -1) IL().Draw(p, 2, 2, r.RoleIcon, syscolor::White());

  if (r.Departed) {
    // Out of the game: the card fades, and a grave says why.
    p.fillRect(QRect(0, 0, 180, 40), DepartedVeil());
    IL().Draw(p, 162, 22, kGraveImage);
  }

  p.setFont(nightFont);
  if (night)
    TextOut(p, 20, 20, cp1251::ToQString("НОЧЬ"_cp), syscolor::Black(), syscolor::Window());
  PaintOwnMark(p, r, night);
  // The candidate's card counts the vote from 0:0; any other card shows a count once it
  // has one.
  if (r.Votes > 0 || accused) {
    p.setFont(votesFont);
    const QString v = QString::fromStdString(VotesText(r, accused));
    const int w = p.fontMetrics().horizontalAdvance(v);
    TextOut(p, 178 - w, 18, v, syscolor::Black(), syscolor::Window());
  }
}
