// SPDX-License-Identifier: GPL-3.0-or-later
// The code page and Qt's strings: every byte survives the way to a QString and back.
#include <gtest/gtest.h>

#include <QString>

#include "platform/cp1251.h"

TEST(Cp1251, EveryByteRoundTripsThroughQString) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  const QString q = cp1251::ToQString(all);
  ASSERT_EQ(q.size(), 256);
  EXPECT_EQ(q.at(0xC0), QChar(0x0410));
  EXPECT_EQ(cp1251::FromQString(q), all);
}
