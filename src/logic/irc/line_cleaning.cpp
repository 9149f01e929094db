// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/line_cleaning.h"

namespace {

constexpr char kColour = 3;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

// One forward pass gives the same text as deleting each code 3 with its digits and
// searching again from the same position: the digits that a code 3 takes are always
// the bytes that followed it in the received line, and control characters go only
// after the colours, so a control byte between a code 3 and a digit protects the digit.
std::string CleanLine(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == kColour) {
      for (int taken = 0; taken < 2 && i + 1 < line.size() && IsDigit(line[i + 1]); ++taken) ++i;
      continue;
    }
    if (static_cast<unsigned char>(c) >= 32) out.push_back(c);
  }
  return out;
}
