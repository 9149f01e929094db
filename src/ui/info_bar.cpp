// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/info_bar.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <array>

#include "logic/display/markup.h"
#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {

constexpr int kIconStep = 14;

// The bar's font per CP1251 byte: each character moves the pen by its own whole-pixel
// width, as when the bar is written one character at a time, while a run of them is
// still painted in one go.
struct ByteFont {
  explicit ByteFont(const QFont& font) : raw(QRawFont::fromFont(font)) {
    const QFontMetrics fm(font);
    ascent = fm.ascent();
    height = fm.height();
    for (int b = 0; b < 256; ++b) {
      const char byte = static_cast<char>(b);
      const QString ch = cp1251::ToQString(std::string_view(&byte, 1));
      advance[static_cast<size_t>(b)] = fm.horizontalAdvance(ch);
      const QList<quint32> g = raw.glyphIndexesForString(ch);
      glyph[static_cast<size_t>(b)] = g.isEmpty() ? 0 : g.front();
    }
  }
  QRawFont raw;
  std::array<quint32, 256> glyph{};
  std::array<int, 256> advance{};
  int ascent = 0;
  int height = 0;
};

const ByteFont& BarFont() {
  static const ByteFont font(CanvasFont(12, true));
  return font;
}

int DrawRun(QPainter& p, const ByteFont& f, int x, std::string_view run, const QColor& colour) {
  QList<quint32> glyphs;
  QList<QPointF> positions;
  glyphs.reserve(static_cast<qsizetype>(run.size()));
  positions.reserve(static_cast<qsizetype>(run.size()));
  int pen = x;
  for (const char c : run) {
    const auto b = static_cast<unsigned char>(c);
    glyphs.push_back(f.glyph[b]);
    positions.push_back(QPointF(pen, f.ascent));
    pen += f.advance[b];
  }
  // Opaque on the bar's colour, like every text of the bar.
  p.fillRect(QRect(x, 0, pen - x, f.height), syscolor::BtnFace());
  QGlyphRun glyphRun;
  glyphRun.setRawFont(f.raw);
  glyphRun.setGlyphIndexes(glyphs);
  glyphRun.setPositions(positions);
  p.setPen(colour);
  p.drawGlyphRun(QPointF(0, 0), glyphRun);
  return pen;
}

}  // namespace

int PaintInfo(QPainter& p, std::string_view text, int penX) {
  const ByteFont& font = BarFont();
  QColor colour = syscolor::Black();
  for (const markup::InfoOp& op : markup::ParseInfo(text)) {
    switch (op.kind) {
      case markup::InfoOp::Colour: {
        const markup::Rgb c = markup::kColourTable[static_cast<size_t>(op.value)];
        colour = QColor(c.r, c.g, c.b);
        break;
      }
      case markup::InfoOp::Text:
        penX = DrawRun(p, font, penX, op.text, colour);
        break;
      case markup::InfoOp::Icon:
        IL().Draw(p, penX, 0, op.value, syscolor::BtnFace());
        penX += kIconStep;  // also for an index the list lacks
        break;
    }
  }
  return penX;
}

InfoBar::InfoBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Info"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  resize(727, 20);
  EnsurePicture();
}

void InfoBar::EnsurePicture() {
  const qreal dpr = devicePixelRatioF();
  const QSize want = size() * dpr;
  if (!picture_.isNull() && picture_.size() == want && picture_.devicePixelRatio() == dpr) return;
  QImage next(want, QImage::Format_RGB32);
  next.setDevicePixelRatio(dpr);
  next.fill(syscolor::BtnFace());
  if (!picture_.isNull()) {
    // A resized bar keeps what it shows.
    QPainter p(&next);
    p.drawImage(0, 0, picture_);
  }
  picture_ = std::move(next);
}

void InfoBar::SetInfo(std::string_view text, bool append) {
  EnsurePicture();
  QPainter p(&picture_);
  if (!append) {
    penX_ = 0;
    p.fillRect(QRect(QPoint(0, 0), size()), syscolor::BtnFace());
  }
  // Text and icons past the right edge are cut off by the picture itself.
  p.setClipRect(QRect(QPoint(0, 0), size()));
  penX_ = PaintInfo(p, text, penX_);
  p.end();
  update();
  const QString words = cp1251::ToQString(markup::InfoText(text));
  plain_ = append ? plain_ + words : words;
  // A screen reader hears the bar's new words as a label's new text.
  QAccessibleEvent changed(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&changed);
}

void InfoBar::SetTurn(bool turn) {
  if (turn == turn_) return;
  turn_ = turn;
  setAccessibleDescription(turn ? QStringLiteral("Ваш ход") : QString());
  update();
}

void InfoBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
  // The player's turn: a band along the bar's foot, under the message.
  if (turn_) p.fillRect(QRect(0, height() - kTurnBand, width(), kTurnBand), kTurnColour);
}

void InfoBar::resizeEvent(QResizeEvent*) {
  EnsurePicture();
}
