// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: text with inline markup through the markup parser and the real painters
// (info bar, event line, card, roles panel) on offscreen images. The parser may only
// pass on bytes of its input, in order; every painter stays inside its own area.
//
// Input: the first byte chooses the painter, the next ones give its numbers, the rest
// is the text.
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "logic/board/tpl.h"
#include "logic/display/markup.h"
#include "qt_offscreen.h"
#include "ui/card_painter.h"
#include "ui/event_list_view.h"
#include "ui/info_bar.h"
#include "ui/roles_panel.h"

namespace {

constexpr QRgb kSentinel = 0xFFFF00FF;
constexpr int kInfoBarHeight = 20;  // the bar's picture, which cuts off what falls below

// Each run of text is a piece of the input, and the runs follow each other in it.
template <typename Runs>
void CheckRunsInOrder(std::string_view text, const Runs& runs) {
  size_t from = 0;
  for (std::string_view run : runs) {
    const size_t at = text.find(run, from);
    FUZZ_CHECK(at != std::string_view::npos);
    from = at + run.size();
  }
}

void Markup(std::string_view text) {
  std::vector<std::string_view> runs;
  const std::vector<markup::InfoOp> ops = markup::ParseInfo(text);
  for (const markup::InfoOp& op : ops) {
    if (op.kind == markup::InfoOp::Text) {
      FUZZ_CHECK(!op.text.empty());
      runs.push_back(op.text);
    }
    if (op.kind == markup::InfoOp::Colour) FUZZ_CHECK(op.value >= 0 && op.value < 16);
  }
  CheckRunsInOrder(text, runs);

  const markup::EventLine line = markup::ParseEventLine(text);
  runs.clear();
  for (const markup::EventPiece& piece : line.pieces)
    if (piece.kind == markup::EventPiece::Text) runs.push_back(piece.text);
  CheckRunsInOrder(text, runs);
  if (const auto tail = markup::HintTail(text)) {
    const size_t at = text.find("%99");
    FUZZ_CHECK(at != std::string_view::npos);
    FUZZ_CHECK(*tail == text.substr(at + 3));
  }
}

void InfoBarText(int start, std::string_view text) {
  const int bar = QFontMetrics(CanvasFont(12, true)).height();
  QImage img(700, bar + 20, QImage::Format_RGB32);
  img.fill(kSentinel);
  QPainter p(&img);
  const int pen = PaintInfo(p, text, start);
  p.end();
  FUZZ_CHECK(pen >= start);
  FUZZ_CHECK(fuzz::UntouchedOutside(img, QRect(0, 0, img.width(), kInfoBarHeight), kSentinel));
}

void EventLineText(std::string_view text) {
  QImage img(320, 48, QImage::Format_RGB32);
  img.fill(kSentinel);
  const QRect row(0, 16, 300, 16);
  QPainter p(&img);
  EvDrawItem(p, row, text, CanvasFont(8, false));
  p.end();
  // A line may run past the right edge (the list cuts it), never into its neighbours.
  FUZZ_CHECK(fuzz::UntouchedOutside(img, QRect(0, 16, img.width(), 16), kSentinel));
}

// The number in the circle and the votes never reach the part of the caption that
// holds the role mark and the name. (A number comes from the place in the bot's list
// of one line, so it has at most four digits.)
void CardText(fuzz::Reader& in, std::string_view text) {
  TPL r;
  r.Name = std::string(text.substr(0, 20));
  r.RoleIcon = static_cast<int8_t>(in.Byte());
  const int high = in.Byte();
  const int number = (high << 8 | in.Byte()) % 10001 - 1;
  uint32_t votes = 0;
  for (int i = 0; i < 4; ++i) votes = votes << 8 | in.Byte();
  const uint8_t flags = in.Byte();
  if (flags & 4) r.Name = std::string(kNightCardName);
  auto paint = [&](int32_t n, int32_t v) {
    r.Number = n;
    r.Votes = v;
    QImage img(kCardSize, QImage::Format_RGB32);  // the card's own picture
    img.fill(kSentinel);
    QPainter p(&img);
    PaintCard(p, r, flags & 1, flags & 2);
    p.end();
    return img;
  };
  const QImage shown = paint(number, static_cast<int32_t>(votes));
  const QImage bare = paint(-1, 0);
  const QRect nameArea(0, 0, 160, 18);
  FUZZ_CHECK(shown.copy(nameArea) == bare.copy(nameArea));
}

void Roles(fuzz::Reader& in) {
  std::array<int32_t, 13> counts{};
  std::array<bool, 13> marks{};
  bool any = false;
  for (size_t i = 0; i < counts.size(); ++i) {
    const uint8_t kind = in.Byte();
    // Small counts, and now and then one at the edges of the type.
    counts[i] = kind < 200   ? kind % 8 - 1
                : kind < 230 ? std::numeric_limits<int32_t>::max() - kind % 3
                             : std::numeric_limits<int32_t>::min() + kind % 3;
    marks[i] = kind & 1;
    any = any || counts[i] > 0;
  }
  const int wrap = in.Byte() * 2;
  QImage img(300, 52, QImage::Format_RGB32);
  img.fill(kSentinel);
  QPainter p(&img);
  PaintRoles(p, counts, marks, wrap);
  p.end();
  if (!any) {
    QImage face(300, 52, QImage::Format_RGB32);
    face.fill(img.pixel(0, 0));
    FUZZ_CHECK(img == face);  // nothing to show: only the cleared panel
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::EnsureApp();
  fuzz::Reader in(data, size);
  const uint8_t which = in.Byte();
  switch (which % 4) {
    case 0: {
      const int start = in.Byte();
      const std::string_view text = in.Rest();
      Markup(text);
      InfoBarText(start, text);
      break;
    }
    case 1: {
      const std::string_view text = in.Rest();
      Markup(text);
      EventLineText(text);
      break;
    }
    case 2: {
      uint8_t numbers[8];
      for (uint8_t& b : numbers) b = in.Byte();
      fuzz::Reader n(numbers, sizeof numbers);
      CardText(n, in.Rest());
      break;
    }
    case 3:
      Roles(in);
      break;
  }
  return 0;
}
