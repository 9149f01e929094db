// libFuzzer: every input line is an event string decoded on one client, whose board and
// references must stay consistent after each.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/recording_view.h"
#include "logic/state.h"

namespace {

bool OnBoard(const ClientState& s, const TPL* p) {
  for (const auto& r : s.Players)
    if (r.get() == p) return true;
  return false;
}

void Check(const ClientState& s) {
  for (size_t i = 0; i < s.Players.size(); ++i)
    if (s.Players[i]->Index != static_cast<int32_t>(i) || s.Players[i]->Name.size() > 20)
      __builtin_trap();
  if (s.SelectedCard && !OnBoard(s, s.SelectedCard)) __builtin_trap();
  if (s.AccusedCard && !OnBoard(s, s.AccusedCard) && s.AccusedCard != s.RetiredCard.get())
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RecordingView view;
  ClientState s;
  s.view = &view;
  s.Cfg.Nick = "Me";
  s.Game.InGame = size % 2;
  AddPlayer(s, "Me");
  AddPlayer(s, "Bob");
  s.SelectedCard = s.Players[1].get();
  std::string_view in(reinterpret_cast<const char*>(data), size);
  while (!in.empty()) {
    const size_t nl = in.find('\n');
    GameAction(s, in.substr(0, nl));
    Check(s);
    if (nl == std::string_view::npos) break;
    in.remove_prefix(nl + 1);
  }
  GameClear(s);
  if (view.CardsAlive != 0) __builtin_trap();
  return 0;
}
