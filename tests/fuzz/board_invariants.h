// SPDX-License-Identifier: GPL-3.0-or-later
// The board's invariants, checked after every step of the harnesses that change it.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "logic/board/players.h"
#include "logic/recording_view.h"
#include "logic/state.h"

namespace fuzz {

inline bool OnBoard(const ClientState& s, const TPL* p) {
  for (const auto& r : s.Players)
    if (r.get() == p) return true;
  return false;
}

// Indexes follow positions, names fit their 20 bytes, the selected and accused cards
// are alive, every live record has exactly one card, and no player has two cards.
inline void CheckBoard(ClientState& s, const RecordingView& view) {
  for (size_t i = 0; i < s.Players.size(); ++i) {
    FUZZ_CHECK(s.Players[i]->Index == static_cast<int32_t>(i));
    FUZZ_CHECK(s.Players[i]->Name.size() <= 20);
    FUZZ_CHECK(FindPlayer(s, s.Players[i]->Name) == s.Players[i].get());
  }
  FUZZ_CHECK(!s.SelectedCard || OnBoard(s, s.SelectedCard));
  FUZZ_CHECK(!s.AccusedCard || OnBoard(s, s.AccusedCard) || s.AccusedCard == s.RetiredCard.get());
  FUZZ_CHECK(view.CardsAlive == static_cast<int>(s.Players.size()) + (s.RetiredCard ? 1 : 0));
}

}  // namespace fuzz
