// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/cp1251.h"

TEST(Cp1251, LiteralIsEncodedAtCompileTime) {
  static_assert("Мафия"_cp.size() == 5);
  EXPECT_EQ("Мафия"_cp, std::string_view("\xcc\xe0\xf4\xe8\xff"));
  EXPECT_EQ("Ёё№ x"_cp, std::string_view("\xa8\xb8\xb9 x"));
}

TEST(Cp1251, Utf8ConversionsAndUnmappedCharacters) {
  EXPECT_EQ(cp1251::FromUtf8("ночь"), std::string("ночь"_cp));
  EXPECT_EQ(cp1251::ToUtf8("ночь"_cp), "ночь");
  EXPECT_EQ(cp1251::FromUtf8("a\u4e2db"), "a?b");
}

TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const std::string utf8 = cp1251::ToUtf8(all);
  EXPECT_EQ(cp1251::ToUtf8("\xC0\x98\xB9"), "А\u0098№");  // 0x98, unassigned, survives too
  EXPECT_EQ(cp1251::FromUtf8(utf8), all);
}

// Malformed UTF-8 (a file or a terminal in another code page) never stops the
// conversion: each wrong byte becomes one '?', and what follows is read afresh.
TEST(Cp1251, MalformedUtf8BecomesQuestionMarks) {
  const struct {
    const char* what;
    std::string utf8;
    std::string cp1251;
  } cases[] = {
      {"stray continuation",
       "a\x80\xBF"
       "b",
       "a??b"},
      {"overlong two bytes", "\xC0\xAFx", "??x"},
      {"overlong three bytes", "\xE0\x80\xAF", "???"},
      {"encoded surrogate", "\xED\xA0\x80", "???"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"lead without continuation", "\xD0x\xD0\xBC", "?x\xEC"},
      {"cut off at the end", "ok\xE2\x82", "ok??"},
      {"lone lead at the end", "\xD0", "?"},
      {"byte past F4", "\xF8\xFF", "??"},
      {"outside the code page, four bytes", "\xF0\x9F\x98\x80!", "?!"},
  };
  for (const auto& c : cases) EXPECT_EQ(cp1251::FromUtf8(c.utf8), c.cp1251) << c.what;
}
