// SPDX-License-Identifier: GPL-3.0-or-later
// Channel mode lines as servers send them, taken apart for the game master and its
// simulated players (who follow the table by the voices).
#include <gtest/gtest.h>

#include "host/mode_changes.h"

namespace host {
namespace {

std::string Show(const std::vector<ModeChange>& v) {
  std::string s;
  for (const auto& m : v)
    s += std::string(m.Plus ? "+" : "-") + m.Letter + (m.Param.empty() ? "" : " " + m.Param) + ";";
  return s;
}

TEST(ModeChanges, ColonsSignsAndParameters) {
  const struct {
    const char* line;
    const char* want;
  } cases[] = {
      {"+v :Vera", "+v Vera;"},
      {"+vv Ann :Bob", "+v Ann;+v Bob;"},
      {"-v+o Ann :Bot", "-v Ann;+o Bot;"},
      {":+m", "+m;"},
      {"-m", "-m;"},
      {"+lv 10 :Ann", "+l 10;+v Ann;"},
      {"-lv :Ann", "-l;-v Ann;"},
      {"+v", "+v;"},  // a parameter missing
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(Show(ModeChanges(c.line)), c.want);
  }
}

}  // namespace
}  // namespace host
