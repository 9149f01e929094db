// SPDX-License-Identifier: GPL-3.0-or-later
// The inline markup of the info bar and the event lists, turned into a plain value
// first and painted later by the widgets: colour codes and icons for the info bar,
// header flag, text and icons, and the hint tail for an event line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace markup {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 colours of the "&" codes: bit 3 the intensity (255 or 127), bit 2 red,
// bit 1 green, bit 0 blue.
inline constexpr std::array<Rgb, 16> kColourTable = {{
    {0, 0, 0},
    {0, 0, 127},
    {0, 127, 0},
    {0, 127, 127},
    {127, 0, 0},
    {127, 0, 127},
    {127, 127, 0},
    {127, 127, 127},
    {0, 0, 0},
    {0, 0, 255},
    {0, 255, 0},
    {0, 255, 255},
    {255, 0, 0},
    {255, 0, 255},
    {255, 255, 0},
    {255, 255, 255},
}};

// The colour of the code character after "&": digits by their value, any other
// byte by its code minus 55, of which only the four lowest bits count (so "a".."f"
// equal "A".."F", and bytes below "0" wrap round by two's complement).
int ColourIndex(char code);
inline Rgb ColourOf(char code) {
  return kColourTable[static_cast<size_t>(ColourIndex(code))];
}

// One step of the info bar: switch colour, draw a run of text, or draw an icon
// (the pen moves 14 pixels for every icon, whether the image list has it or not).
struct InfoOp {
  enum Kind : uint8_t { Colour, Text, Icon };
  Kind kind = Text;
  int value = 0;     // colour index (Colour) or icon index (Icon)
  std::string text;  // CP1251 bytes (Text)
  friend bool operator==(const InfoOp&, const InfoOp&) = default;
};

// The info bar reading of a message. The rules look only at the raw neighbouring
// characters, so "&&4" is a colour and "%12%21" two icons; markup cut short at the
// end of the text yields nothing. Consecutive plain characters form one Text run.
std::vector<InfoOp> ParseInfo(std::string_view text);
// The text runs of an info bar message alone, for a place that shows no colours or icons.
std::string InfoText(std::string_view text);

// The icon index of "%" + two characters, worked out from the raw byte codes
// without checking that they are digits (so it may be negative or far too big).
inline int IconIndex(char first, char second) {
  return (static_cast<unsigned char>(first) - '0') * 10 +
         (static_cast<unsigned char>(second) - '0');
}

// One piece of an event line: a run of text, or an icon drawn transparent after it.
struct EventPiece {
  enum Kind : uint8_t { Text, Icon };
  Kind kind = Text;
  std::string text;  // CP1251 bytes (Text)
  int icon = -1;     // icon index (Icon); -1 for a code that is not two digits
  friend bool operator==(const EventPiece&, const EventPiece&) = default;
};

struct EventLine {
  bool header = false;  // the line began with "-": teal, white bold; the "-" is not drawn
  std::vector<EventPiece> pieces;
};

// What an event list draws of a line: drawing stops at "%99", whose tail is only a hint.
EventLine ParseEventLine(std::string_view line);

// The hint tail: everything after the first "%99" of the line, or nothing when the
// line has none.
std::optional<std::string_view> HintTail(std::string_view line);

}  // namespace markup
