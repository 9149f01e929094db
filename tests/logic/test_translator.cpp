// SPDX-License-Identifier: GPL-3.0-or-later
// The template language and the translator, on small hand-made tables.
#include <gtest/gtest.h>

#include "logic/bot/translator.h"
#include "logic/state.h"

namespace {

struct Translation {
  bool matched;
  std::string result;
  std::vector<std::string> args;
};

Translation Translate(std::vector<std::string> table, std::string_view msg) {
  ClientState s;
  s.BotTemplates = std::move(table);
  std::string result = "untouched";
  const bool ok = ParseMsg(s, msg, result);
  return {ok, result, s.TemplateArgs};
}

struct Case {
  const char* tpl;
  const char* msg;
  const char* result;  // nullptr: no match
};

// The worked examples of the template language, then its corner cases.
const Case kCases[] = {
    {"Registration is open, the game starts in &1 seconds&&AR1&1",
     "Registration is open, the game starts in 90 seconds", "AR190"},
    {"Player &1 is accused&&AD1&1", "Player the brave Bob is accused", "AD1Bob"},
    {"Night falls&&AN0", "Night falls. Roles make their moves", "AN0"},
    {"Game over: &$&&AE1&$", "Game over: the town wins", "AE1the town wins"},
    {"&1 is now called &2.&&Z&1 &2", "Bob is now called Rob.", "ZBob Rob"},
    {"Day &1 begins&!, vote!&&+Dday &1&! (vote)", "Day 3 begins", "+Dday 3"},
    {"Day &1 begins&!, vote!&&+Dday &1&! (vote)", "Day 3 begins, vote!", "+Dday 3 (vote)"},
    // one more character after the "&!" clears the short-message flag
    {"Day &1 begins&!, vote!&&+Dday &1&! (vote)", "Day 3 begins,", "+Dday 3 (vote)"},
    {"&&everything", "any text at all", "everything"},
    {"Night falls&&AN0", "The night falls", nullptr},
    {"Night falls&&AN0", "night falls", nullptr},
    {"Night falls&&AN0", "Night", nullptr},
    {"A &1 b&&X&1.", "A c  b", "X."},  // a blank right before the literal: empty capture
    {"&1 and &2!&&S&2&1&2&$", "x and y!", "Syxyy"},
    {"&1 is &$&&R&$", "Bob is ", "R"},  // "&$" past the end captures nothing
    {"Bob&&&9", "Bob", nullptr},        // refers to a capture never made
    // malformed templates never match, never hang
    {"A&&", "A", ""},
    {"A&1&&X&1", "A b", nullptr},  // empty literal
    {"A&$ no end", "A b", nullptr},
    {"A&! no end", "A b", nullptr},
    {"A&x&&X", "A b", nullptr},
    {"A&0b&&X", "A0b", nullptr},
    {"A&", "A", nullptr},
    {"A&&X&&", "A", nullptr},  // "&&" in the result part
    {"A&&X&q", "A", nullptr},
    {"A&&X&", "A", nullptr},
    {"no ampersand at all", "no ampersand at all", nullptr},
};

TEST(Translator, WorkedExamplesAndCornerCases) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.tpl) + " <- " + c.msg);
    const Translation t = Translate({c.tpl}, c.msg);
    EXPECT_EQ(t.matched, c.result != nullptr);
    EXPECT_EQ(t.result, c.result ? c.result : "untouched");
  }
}

TEST(Translator, FirstMatchWinsAndArgsHoldItsCaptures) {
  const Translation t = Translate({"comment line", "Day &1 ends&&X&1", "Day &1&&D&1", "&&all"},
                                  "Day 4 begins, day 4 ends");
  ASSERT_TRUE(t.matched);
  EXPECT_EQ(t.result, "X4");  // "Day 4 begins, day 4" keeps its last word: "4"
  EXPECT_EQ(t.args, std::vector<std::string>{"4"});
  // a failing template with captures before the match does not leak them
  const Translation u = Translate({"A &1 b &2 c&&X", "A &1 b&&Y&1"}, "A one b two");
  ASSERT_TRUE(u.matched);
  EXPECT_EQ(u.result, "Yone");
  EXPECT_EQ(u.args, std::vector<std::string>{"one"});
}

TEST(Translator, EmptyTableAndBytesAboveAscii) {
  EXPECT_FALSE(Translate({}, "anything").matched);
  // CP1251 text compares byte for byte; "Ночь" and "ночь" differ
  const std::string tpl = std::string("Ночь &1 наступила&&AN0&1"_cp);
  EXPECT_EQ(Translate({tpl}, "Ночь 2 наступила"_cp).result, "AN02");
  EXPECT_FALSE(Translate({tpl}, "ночь 2 наступила"_cp).matched);
}

TEST(TemplateFile, LinesEndAtCrLfCrLfAndNul) {
  EXPECT_EQ(SplitTemplateLines("a\r\nb\rc\nd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitTemplateLines("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(SplitTemplateLines(std::string_view("a\nb\0c\nd", 7)),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(SplitTemplateLines("").empty());
}

TEST(TemplateFile, ScrambleKeepsLengthsAndRestores) {
  std::vector<std::string> lines = {"", std::string("Ночь &1&&AN0"_cp), "&&x"};
  const auto plain = lines;
  ScrambleTemplates(lines);
  EXPECT_EQ(lines[0], "");
  for (size_t i = 1; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), plain[i].size());
    EXPECT_NE(lines[i], plain[i]);
    EXPECT_EQ(lines[i].find_first_of(std::string_view("\r\n\0", 3)), std::string::npos);
  }
  ScrambleTemplates(lines);
  EXPECT_EQ(lines, plain);
  // every byte that can stand in a template line survives the scrambled file
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    if (b >= 0x20) {
      EXPECT_FALSE(UnscramblableLine(std::string(1, c))) << b;
    }
  }
}

}  // namespace
