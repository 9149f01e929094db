// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>

#include "platform/cp1251.h"

TEST(Cp1251, LiteralIsEncodedAtCompileTime) {
  static_assert("Мафия"_cp.size() == 5);
  EXPECT_EQ("Мафия"_cp, std::string_view("\xcc\xe0\xf4\xe8\xff"));
  EXPECT_EQ("Ёё№ x"_cp, std::string_view("\xa8\xb8\xb9 x"));
}

TEST(Cp1251, EveryByteRoundTripsThroughQString) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString q = cp1251::ToQString(all);
  ASSERT_EQ(q.size(), 256);
  EXPECT_EQ(q.at(0xC0), QChar(0x0410));
  EXPECT_EQ(cp1251::FromQString(q), all);
}

TEST(Cp1251, Utf8ConversionsAndUnmappedCharacters) {
  EXPECT_EQ(cp1251::FromUtf8("ночь"), std::string("ночь"_cp));
  EXPECT_EQ(cp1251::ToUtf8("ночь"_cp), "ночь");
  EXPECT_EQ(cp1251::FromUtf8("a\u4e2db"), "a?b");
}
