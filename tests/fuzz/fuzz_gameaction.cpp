// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: every input line is an event string decoded on one client, whose board and
// references must stay consistent after each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board_invariants.h"
#include "logic/bot/decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordingView view;
  ClientState s;
  s.view = &view;
  s.Cfg.Nick = "Me";
  s.Game.InGame = size % 2;
  AddPlayer(s, "Me");
  AddPlayer(s, "Bob");
  s.SelectedCard = s.Players[1].get();
  fuzz::Reader in(data, size);
  while (!in.Empty()) {
    GameAction(s, in.Line());
    fuzz::CheckBoard(s, view);
  }
  GameClear(s);
  FUZZ_CHECK(view.CardsAlive == 0);
  return 0;
}
