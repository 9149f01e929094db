// SPDX-License-Identifier: GPL-3.0-or-later
// GameAction over the events of one whole game at a table of eight, from registration
// to the revealed roles, decoded again and again on the same client.
#include <benchmark/benchmark.h>

#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/recording_view.h"
#include "logic/state.h"

namespace {

// Builds the lines of one eight-player game and times how fast GameAction decodes them on one
// ClientState whose view is a RecordingView. GameEvents converts the literals once, before timing
// starts, so the conversion cost stays outside the measured loop. Each pass clears the game, marks
// it as in progress, and feeds every line in order. It then empties the event list and the view,
// so the next pass does the same work on the same state. Throughput is reported in decoded lines.
std::vector<std::string> GameEvents() {
  const char* utf8[] = {"AR190",
                        "AR260",
                        "AR38",
                        "B0Доктор",
                        "B1",
                        "AR4",
                        "ASИгроки: [.Ann] [.Bob] [.Carl] [.Dan] [.Eve] [.Fay] [.Gus] [.Me]",
                        "APжители 3 катани 1 доктор 1 мафиози 2 маньяк 1 .",
                        "AN0",
                        "BQ",
                        "AN1 01",
                        "AN1 04",
                        "AN1 03",
                        "AN1 07",
                        "AN2",
                        "O3Мирный Ann убит ночью",
                        "AD0",
                        "ADV1 0 < Bob 3 < Carl 2 < Dan 1 ",
                        "AD1Bob",
                        "AD+1 0 Carl за",
                        "AD+2 0 Dan за",
                        "AD-2 1 Eve против",
                        "AD2Bob",
                        "AD3Bob",
                        "AD+4 1 итог",
                        "AD4Bob",
                        "O2Мафиози Bob",
                        "AN0",
                        "AN1 04",
                        "AN1 03",
                        "AN2",
                        "BIEve Катани",
                        "AD0",
                        "AD1Carl",
                        "AD2Carl",
                        "AD3Carl",
                        "AD4Carl",
                        "O2Маньяк Carl",
                        "AE01",
                        "AE2%24Ann(Мирный) Bob(Мафиози) Carl(Маньяк)",
                        "AE1Игра длилась 2 дня"};
  std::vector<std::string> out;
  // The literals are written in UTF-8 and each one goes through cp1251::FromUtf8 before it reaches
  // the decoder.
  for (const char* e : utf8) out.push_back(cp1251::FromUtf8(e));
  return out;
}

void BM_DecodeWholeGame(benchmark::State& state) {
  const auto events = GameEvents();
  RecordingView view;
  ClientState s;
  s.view = &view;
  // The nick matches the last name in the player list line, "[.Me]".
  s.Cfg.Nick = "Me";
  for (auto _ : state) {
    GameClear(s);
    // This is set after GameClear, so every pass starts inside a game whatever the clear leaves
    // behind.
    s.Game.InGame = true;
    for (const auto& e : events) GameAction(s, e);
    // Emptying both here means every pass appends to empty lists, and memory does not build up
    // across passes.
    s.Events.Ev.clear();
    view.Reset();
  }
  // Items are iterations times the 41 lines, so 1000 iterations give 41,000 items.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(events.size()));
}
BENCHMARK(BM_DecodeWholeGame);

}  // namespace

BENCHMARK_MAIN();
