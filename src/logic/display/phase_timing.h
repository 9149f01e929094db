// SPDX-License-Identifier: GPL-3.0-or-later
// The clock's arithmetic for the part of the game running now: the seconds the bot said,
// the time spent since the client saw the part begin, and the longest length of that part
// on this channel, learnt from the parts the client saw from their beginning to their end.
// Times are milliseconds of whatever steady clock the caller reads; nothing here reads one.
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

// The rest of a part of the game that has run `spentMs`, from the lengths of the same part
// seen whole before: a part ends at its time or earlier, once everyone it waits for has
// acted, so the longest one seen is the best guess of its time. Whole seconds, rounded up;
// nothing when no length is known or the part has already run longer than any seen (an
// estimate never says less than the time already gone, nor 0:00 while the part runs).
std::optional<int> HonestRest(const std::vector<int64_t>& lengthsMs, int64_t spentMs);

class PhaseTiming {
 public:
  // Lengths kept per part and channel; the estimate takes the longest.
  static constexpr size_t kKept = 5;

  // A part began at `now`. `fromStart`: the client saw it begin (not when it only found
  // out that it runs, after a join). The part before it, seen whole, teaches its length.
  void Begin(uint8_t phase, bool fromStart, int64_t now, std::string_view channel);
  // The bot said the part ends in `seconds`.
  void SecondsLeft(int seconds, int64_t now);

  struct Reading {
    std::optional<int> left;       // seconds left, as the bot said
    std::optional<int> spent;      // seconds since the part began
    std::optional<int> usualLeft;  // the rest of the part at most, an estimate (never 0)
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
