// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "logic/irc/line_cleaning.h"
#include "platform/cp1251.h"

namespace {

// One row of the table: a label printed when the row fails, the raw line, and what CleanLine must
// turn it into.
struct Case {
  const char* what;
  std::string in;
  std::string out;
};

// Copies the bytes of a `_cp` literal into a std::string, so that `+` can append the raw bytes
// 0x7f and 0xff after it.
std::string Cyr(std::string_view cp) {
  return std::string(cp);
}

}  // namespace

TEST(LineCleaning, ColoursAndControlsGoEverythingElseStays) {
  // Code 3 takes at most two digits after it, and only the foreground ones: "\x03" "1234" loses
  // "12" and keeps "34", and "\x03" "1,4x" loses "1" and keeps ",4x".
  const Case cases[] = {
      {"colour 04 and the carriage return",
       ":a!b@h PRIVMSG #m :\x03"
       "04Hi\r",
       ":a!b@h PRIVMSG #m :Hi"},
      {"background colour stays",
       "\x03"
       "1,4x",
       ",4x"},
      {"only two digits go",
       "\x03"
       "1234",
       "34"},
      {"code 3 at the end", "ab\x03", "ab"},
      {"code 3 with no digit",
       "\x03"
       "x",
       "x"},
      {"searched again from the same place",
       "\x03\x03"
       "12z",
       "z"},
      {"a control byte shields the digit",
       "\x03\x02"
       "12",
       "12"},
      {"CTCP, bold, underline, reverse, reset, tab",
       "\x01"
       "ACTION \x02"
       "b\x1f"
       "u\x16"
       "r\x0f"
       "o\t!\x01",
       "ACTION buro!"},
      {"only controls leave an empty line", "\x02\x0f\r", ""},
      {"Cyrillic and high bytes pass", Cyr("Привет, ёЁ"_cp) + "\x7f\xff",
       Cyr("Привет, ёЁ"_cp) + "\x7f\xff"},
      {"a NUL byte goes", std::string("a\0b", 3), "ab"},
  };
  // Each row fails on its own, with its label, so one broken rule does not hide the others.
  for (const auto& c : cases) EXPECT_EQ(CleanLine(c.in), c.out) << c.what;
}
