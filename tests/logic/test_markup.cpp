// SPDX-License-Identifier: GPL-3.0-or-later
// The inline markup as a value: info bar colour and icon rules, event line pieces,
// hint tails.
#include <gtest/gtest.h>

#include "logic/display/markup.h"
#include "platform/cp1251.h"

using markup::EventPiece;
using markup::InfoOp;

namespace {
InfoOp Colour(int v) {
  return {InfoOp::Colour, v, {}};
}
InfoOp Text(std::string t) {
  return {InfoOp::Text, 0, std::move(t)};
}
InfoOp Icon(int v) {
  return {InfoOp::Icon, v, {}};
}
EventPiece EText(std::string t) {
  return {EventPiece::Text, std::move(t), -1};
}
EventPiece EIcon(int n) {
  return {EventPiece::Icon, {}, n};
}
}  // namespace

TEST(Markup, ColourCodesFollowTheFourBitRule) {
  struct Case {
    char code;
    markup::Rgb rgb;
  };
  const Case cases[] = {
      {'0', {0, 0, 0}},
      {'1', {0, 0, 127}},
      {'4', {127, 0, 0}},
      {'7', {127, 127, 127}},
      {'8', {0, 0, 0}},
      {'9', {0, 0, 255}},
      {'C', {255, 0, 0}},
      {'F', {255, 255, 255}},
      {'f', {255, 255, 255}},
      {'a', {0, 255, 0}},
      // "G" is 71 - 55 = 16: only the low bits count, so it is black again.
      {'G', {0, 0, 0}},
      // " " is 32 - 55 = -23, whose two's complement ends in 1001: bright blue.
      {' ', {0, 0, 255}},
      // A Cyrillic byte (0xC0 = 192; 192 - 55 = 137 = 1000 1001) is bright blue too.
      {'\xC0', {0, 0, 255}},
  };
  for (const Case& c : cases) EXPECT_EQ(markup::ColourOf(c.code), c.rgb) << "code " << c.code;
}

TEST(Markup, InfoBarReading) {
  struct Case {
    std::string text;
    std::vector<InfoOp> ops;
  };
  const Case cases[] = {
      {"&4Hi", {Colour(4), Text("Hi")}},
      {"ab&9 N", {Text("ab"), Colour(9), Text(" N")}},
      {"%24 x", {Icon(24), Text(" x")}},
      // Both icons: the rules look at raw neighbours, not at what was consumed.
      {"%12%21", {Icon(12), Icon(21)}},
      // After "&&" the second "&" draws nothing and the next character is a colour.
      {"&&4x", {Colour(4), Text("x")}},
      // A "%" taken as a colour code still opens an icon code for what follows:
      // "%" is 37 - 55 = -18, low bits 1110 (yellow); "AB" is 17 * 10 + 18.
      {"&%AB", {Colour(14), Icon(188)}},
      // "%99" is only an icon the list lacks; the text after it is drawn.
      {"a%99b", {Text("a"), Icon(99), Text("b")}},
      // Digits are not checked: "%ab" is (49 * 10) + 50, "% 0" is (-16 * 10) + 0.
      {"%ab", {Icon(540)}},
      {"% 0", {Icon(-160)}},
      // Markup cut short draws nothing of itself.
      {"x&", {Text("x")}},
      {"x%", {Text("x")}},
      {"x%1", {Text("x")}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(markup::ParseInfo(c.text), c.ops) << c.text;
}

TEST(Markup, EventLinePieces) {
  const std::string name = std::string("Вася"_cp);
  struct Case {
    std::string line;
    bool header;
    std::vector<EventPiece> pieces;
  };
  const Case cases[] = {
      {"- %20 1: " + name, true, {EText(" "), EIcon(20), EText(" 1: " + name)}},
      {"%20 " + name + "%17", false, {EIcon(20), EText(" " + name), EIcon(17)}},
      {"text%99hint %20 tail", false, {EText("text")}},
      // "&" has no meaning in an event line, and a "-" further in is plain text.
      {"a&4-b", false, {EText("a&4-b")}},
      {"", false, {}},
      {"-", true, {}},
      // A "%" without two digits is an icon the list lacks, never the end of the line.
      {"a%x1b", false, {EText("a"), EIcon(-1), EText("b")}},
      {"a%", false, {EText("a"), EIcon(-1)}},
  };
  for (const Case& c : cases) {
    const markup::EventLine got = markup::ParseEventLine(c.line);
    EXPECT_EQ(got.header, c.header) << c.line;
    EXPECT_EQ(got.pieces, c.pieces) << c.line;
  }
}

TEST(Markup, HintTailIsEverythingAfterTheFirst99) {
  EXPECT_EQ(markup::HintTail("a%99b%99c"), std::optional<std::string_view>("b%99c"));
  EXPECT_EQ(markup::HintTail("a%99"), std::optional<std::string_view>(""));
  EXPECT_EQ(markup::HintTail("a%98b"), std::nullopt);
  EXPECT_EQ(markup::HintTail("%9"), std::nullopt);
}
