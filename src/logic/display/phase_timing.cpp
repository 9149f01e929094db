// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/display/phase_timing.h"

#include <algorithm>

#include "logic/bot/game.h"

bool IsTimedPhase(uint8_t phase) {
  switch (phase) {
    case PhaseRegistration:
    case PhaseDealing:
    case PhaseNight:
    case PhaseMyMove:
    case PhaseDay:
    case PhaseVote:
    case PhaseDefence:
    case PhaseFinalVote:
      return true;
    default:
      return false;
  }
}

void PhaseTiming::Begin(uint8_t phase, bool fromStart, int64_t now, std::string_view channel) {
  // The bot announces some parts twice: the game opens with its first night ("Роли
  // распределены. Игра начинается.") and at once says that night has come; a role offered
  // in the dealing begins the dealing again. That is the part already running: it keeps its
  // start and teaches no length (else the first night would be "usually" 0 s long). Only a
  // day begins anew while it runs: a new nomination starts its time again.
  if (phase == phase_ && channel == channel_ && fromStart_ && phase != PhaseDay) return;
  if (fromStart_ && channel == channel_ && IsTimedPhase(phase_)) {
    auto& seen = lengths_[{channel_, phase_}];
    if (seen.size() >= kKept) seen.erase(seen.begin());
    seen.push_back(now - start_);
  }
  phase_ = phase;
  fromStart_ = fromStart;
  start_ = now;
  deadline_.reset();
  channel_ = std::string(channel);
}

void PhaseTiming::SecondsLeft(int seconds, int64_t now) {
  if (seconds >= 0) deadline_ = now + int64_t{seconds} * 1000;
}

PhaseTiming::Reading PhaseTiming::Read(int64_t now) const {
  Reading r;
  if (!IsTimedPhase(phase_)) return r;
  if (deadline_) {
    const int64_t ms = *deadline_ - now;
    r.left = ms <= 0 ? 0 : static_cast<int>((ms + 999) / 1000);  // a started second counts
    return r;
  }
  if (!fromStart_) return r;  // a part the client did not see begin has no known age
  r.spent = static_cast<int>(std::max<int64_t>(0, now - start_) / 1000);
  const auto seen = lengths_.find({channel_, phase_});
  if (seen != lengths_.end() && !seen->second.empty()) {
    std::vector<int64_t> sorted = seen->second;
    std::sort(sorted.begin(), sorted.end());
    const int usual = static_cast<int>((sorted[sorted.size() / 2] + 500) / 1000);
    r.usualLeft = std::max(0, usual - *r.spent);
  }
  return r;
}

int64_t PhaseTiming::UntilNextChange(int64_t now) const {
  if (deadline_) {
    const int64_t ms = *deadline_ - now;
    if (ms <= 0) return 1000;
    const int64_t rest = ms % 1000;
    return rest == 0 ? 1000 : rest;
  }
  return 1000 - std::max<int64_t>(0, now - start_) % 1000;
}
