// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/display/markup.h"

namespace markup {

int ColourIndex(char code) {
  const int c = static_cast<unsigned char>(code);
  const int v = (c >= '0' && c <= '9') ? c - '0' : c - 55;
  return v & 15;  // two's complement keeps the low bits of a negative value
}

std::vector<InfoOp> ParseInfo(std::string_view t) {
  std::vector<InfoOp> ops;
  auto addChar = [&ops](char c) {
    if (ops.empty() || ops.back().kind != InfoOp::Text) ops.push_back({InfoOp::Text, 0, {}});
    ops.back().text.push_back(c);
  };
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    const char p1 = i >= 1 ? t[i - 1] : '\0';
    const char p2 = i >= 2 ? t[i - 2] : '\0';
    const bool hasP1 = i >= 1, hasP2 = i >= 2;
    if (c == '&') continue;
    if (hasP1 && p1 == '&') {
      ops.push_back({InfoOp::Colour, ColourIndex(c), {}});
    } else if (c == '%') {
      continue;
    } else if (hasP1 && p1 == '%') {
      continue;  // first character of an icon code
    } else if (hasP2 && p2 == '%') {
      ops.push_back({InfoOp::Icon, IconIndex(p1, c), {}});
    } else {
      addChar(c);
    }
  }
  return ops;
}

std::string InfoText(std::string_view text) {
  std::string out;
  for (const InfoOp& op : ParseInfo(text))
    if (op.kind == InfoOp::Text) out += op.text;
  return out;
}

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

EventLine ParseEventLine(std::string_view line) {
  EventLine out;
  if (!line.empty() && line.front() == '-') {
    out.header = true;
    line.remove_prefix(1);
  }
  size_t pos = 0;
  while (true) {
    const size_t pct = line.find('%', pos);
    const size_t end = pct == std::string_view::npos ? line.size() : pct;
    if (end > pos)
      out.pieces.push_back({EventPiece::Text, std::string(line.substr(pos, end - pos))});
    if (pct == std::string_view::npos) break;
    // Every writer puts two digits after a "%"; anything else is taken as an icon
    // the list does not have, so a stray "%" never ends or garbles the rest.
    const std::string_view code = line.substr(pct + 1, 2);
    int n = -1;
    if (code.size() == 2 && IsDigit(code[0]) && IsDigit(code[1]))
      n = (code[0] - '0') * 10 + (code[1] - '0');
    if (n == 99) break;  // the hint tail starts here
    out.pieces.push_back({EventPiece::Icon, {}, n});
    pos = pct + 1 + code.size();
  }
  return out;
}

std::optional<std::string_view> HintTail(std::string_view line) {
  const size_t at = line.find("%99");
  if (at == std::string_view::npos) return std::nullopt;
  return line.substr(at + 3);
}

}  // namespace markup
