// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/bot/my_turn.h"

#include <algorithm>

#include "logic/state.h"

namespace {

// True when any player's card carries own mark `a` or `b`; passing the same mark twice tests that
// one mark alone.
bool Marked(const ClientState& s, OwnMark a, OwnMark b) {
  return std::any_of(s.Players.begin(), s.Players.end(),
                     [&](const auto& p) { return p->Mine == a || p->Mine == b; });
}

}  // namespace

bool MyTurn(const ClientState& s) {
  const TGame& g = s.Game;
  const bool answerable = s.Buttons[static_cast<size_t>(Button::SBYEs)].Enabled;
  const bool accusedIsMe = s.AccusedCard && s.AccusedCard->Name == s.Nick();
  switch (g.Phase) {
    case PhaseDealing:
      return answerable;  // an offer waits for the answer
    case PhaseMyMove:
      // The night move waits only until the player has put a night-target mark on some card.
      return !Marked(s, OwnMark::NightTarget, OwnMark::NightTarget);
    case PhaseDefence:
      return accusedIsMe;  // the player on trial
    case PhaseVote:
    case PhaseFinalVote:
      // The accused is always waited for; anyone else only while in the game, with the answer
      // button enabled and no vote for or against marked yet.
      return accusedIsMe ||
             (g.InGame && answerable && !Marked(s, OwnMark::VotedFor, OwnMark::VotedAgainst));
    default:
      return false;
  }
}

bool BeginsPhase(std::string_view event) {
  static constexpr std::string_view kBeginners[] = {"AR0", "AR1", "AR3", "AR4", "AN0", "AD0",
                                                    "AD1", "AD2", "AD3", "AE0", "B0",  "BQ"};
  // Prefix test: an event that starts with a listed code, such as "AD1" followed by more text,
  // matches.
  for (std::string_view code : kBeginners)
    if (event.substr(0, code.size()) == code) return true;
  return false;
}
