// SPDX-License-Identifier: GPL-3.0-or-later
// A game master driven headless: a clock in the test's hands, every output kept.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/game_engine.h"
#include "platform/cp1251.h"

namespace host {

struct Table {
  explicit Table(uint64_t seed = 7, int minPlayers = 4) : e(kFastPace, seed, minPlayers) {}

  GameEngine e;
  int64_t now = 0;
  std::vector<Out> all;  // everything the host sent, in order

  void Pull() {
    for (auto& o : e.TakeOutput()) all.push_back(std::move(o));
  }
  void Chan(const std::string& nick, std::string_view utf8) {
    e.OnChannel(nick, cp1251::FromUtf8(utf8), now);
    Pull();
  }
  void Priv(const std::string& nick, std::string_view utf8) {
    e.OnPrivate(nick, cp1251::FromUtf8(utf8), now);
    Pull();
  }
  void Advance(int64_t ms) {
    const int64_t end = now + ms;
    while (now < end) {
      now = std::min(end, now + 50);
      e.Tick(now);
      Pull();
    }
  }
  // Runs the clock until the stage is reached (or a minute of game time passes).
  bool RunTo(Stage s) {
    for (int i = 0; i < 1200 && e.Phase() != s; ++i) Advance(50);
    return e.Phase() == s;
  }

  // n registered players P1..Pn who accept every offer; returns at the first night.
  void Seat(int n) {
    e.Start(now);
    Pull();
    for (int i = 1; i <= n; ++i) Chan("P" + std::to_string(i), "!reg");
    ASSERT_TRUE(RunTo(Stage::Dealing));
    for (int guard = 0; guard < 50 && e.Phase() == Stage::Dealing; ++guard)
      for (const auto& o : Since(0))
        if (o.Event.rfind("B0", 0) == 0 && !Answered(o.Target)) Priv(o.Target, "!да");
    ASSERT_EQ(e.Phase(), Stage::Night);
  }
  bool Answered(const std::string& nick) {
    return std::any_of(all.begin(), all.end(),
                       [&](const Out& o) { return o.Target == nick && (o.Event == "B1"); });
  }

  std::vector<Out> Since(size_t from) const {
    return {all.begin() + static_cast<long>(from), all.end()};
  }
  // The nick of the k-th living seat of a role.
  std::string Who(Role r, int k = 0) const {
    for (const auto& s : e.Seats())
      if (s.Plays == r && s.Alive && k-- == 0) return s.Nick;
    return {};
  }
  std::vector<std::string> Events(size_t from = 0) const {
    std::vector<std::string> v;
    for (size_t i = from; i < all.size(); ++i)
      if (!all[i].Event.empty()) v.push_back(all[i].Event);
    return v;
  }
  bool SaidEvent(const std::string& ev, size_t from = 0) const {
    const auto v = Events(from);
    return std::find(v.begin(), v.end(), ev) != v.end();
  }
  bool Moded(const std::string& m, size_t from = 0) const {
    for (size_t i = from; i < all.size(); ++i)
      if (all[i].To == Out::Kind::Mode && ModeText(all[i]) == m) return true;
    return false;
  }
  static std::string Cp(std::string_view utf8) { return cp1251::FromUtf8(utf8); }
};

}  // namespace host
