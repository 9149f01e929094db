#include "ui/info_bar.h"

#include <QPainter>

#include "logic/display/markup.h"
#include "platform/cp1251.h"
#include "ui/card_painter.h"
#include "ui/image_list.h"
#include "ui/system_colors.h"

namespace {
constexpr int kIconStep = 14;
}

int PaintInfo(QPainter& p, std::string_view text, int penX) {
  static const QFont font = CanvasFont(12, true);
  p.setFont(font);
  QColor colour = syscolor::Black();
  for (const markup::InfoOp& op : markup::ParseInfo(text)) {
    switch (op.kind) {
      case markup::InfoOp::Colour: {
        const markup::Rgb c = markup::kColourTable[static_cast<size_t>(op.value)];
        colour = QColor(c.r, c.g, c.b);
        break;
      }
      case markup::InfoOp::Text:
        penX = TextOut(p, penX, 0, cp1251::ToQString(op.text), colour, syscolor::BtnFace());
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
}

void InfoBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, picture_);
}

void InfoBar::resizeEvent(QResizeEvent*) {
  EnsurePicture();
}
