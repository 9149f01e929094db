// SPDX-License-Identifier: GPL-3.0-or-later
// The clock's arithmetic for the part of the game running now: the seconds the bot said,
// the time spent since the client saw the part begin, and the usual length of that part on
// this channel, learnt from the parts the client saw from their beginning to their end.
// Times are milliseconds of a steady clock.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Whether the clock runs in this phase: registration and every part of a running game.
bool IsTimedPhase(uint8_t phase);

class PhaseTiming {
 public:
  // Lengths kept per part and channel; the usual length is their median.
  static constexpr size_t kKept = 5;

  // A part began at `now`. `fromStart`: the client saw it begin (not when it only found
  // out that it runs, after a join). The part before it, seen whole, teaches its length.
  void Begin(uint8_t phase, bool fromStart, int64_t now, std::string_view channel);
  // The bot said the part ends in `seconds`.
  void SecondsLeft(int seconds, int64_t now);

  struct Reading {
    std::optional<int> left;       // seconds left, as the bot said
    std::optional<int> spent;      // seconds since the part began
    std::optional<int> usualLeft;  // the usual rest of the part, an estimate
    bool Running() const { return left || spent; }
    friend bool operator==(const Reading&, const Reading&) = default;
  };
  Reading Read(int64_t now) const;
  // Milliseconds from `now` until a shown second changes.
  int64_t UntilNextChange(int64_t now) const;

  uint8_t Phase() const { return phase_; }

 private:
  uint8_t phase_ = 0;
  bool fromStart_ = false;
  int64_t start_ = 0;
  std::optional<int64_t> deadline_;
  std::string channel_;
  std::map<std::pair<std::string, uint8_t>, std::vector<int64_t>> lengths_;
};
