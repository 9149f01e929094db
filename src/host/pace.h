// SPDX-License-Identifier: GPL-3.0-or-later
// How long each phase of a game may last, in milliseconds. A phase ends early once
// everyone it waits for has acted.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

struct Pace {
  int64_t Registration, Reminder, Deal, Night, Nomination, Vote, Defence, FinalVote, EndPause,
      BetweenGames;
};

// The pacing of a game among people who know it.
inline constexpr Pace kNormalPace{45000, 15000, 20000, 40000, 60000,
                                  25000, 20000, 25000, 8000,  10000};
// Twice as long: time to read what the window says and to find the gesture for a move.
inline constexpr Pace kRelaxedPace{90000, 30000, 40000, 80000, 120000,
                                   50000, 40000, 50000, 16000, 20000};
// Short phases for tests and demonstrations; simulated players answer within them.
inline constexpr Pace kFastPace{2500, 1000, 1500, 1500, 1500, 1500, 400, 1500, 1000, 800};

enum class Speed { Relaxed, Normal, Fast };

constexpr const Pace& PaceOf(Speed s) {
  return s == Speed::Relaxed ? kRelaxedPace : s == Speed::Fast ? kFastPace : kNormalPace;
}
// "relaxed", "normal" or "fast".
inline std::optional<Speed> SpeedNamed(std::string_view name) {
  if (name == "relaxed") return Speed::Relaxed;
  if (name == "normal") return Speed::Normal;
  if (name == "fast") return Speed::Fast;
  return std::nullopt;
}

// A small deterministic generator (SplitMix64): the same seed deals the same game on
// every platform, which the standard distributions do not promise.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t Next() {
    uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 .. n-1 (n > 0).
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint64_t>(n)); }

 private:
  uint64_t s_;
};

}  // namespace host
