// SPDX-License-Identifier: GPL-3.0-or-later
// "mafia-cli decode": event strings in, the client's state after them out as JSON.
#include <iostream>

#include "commands.h"
#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "state_json.h"

int RunDecode(const CliOptions& o) {
  RecordingView view;
  ClientState s;
  s.view = &view;
  if (!PrepareClient(s, o)) return 2;
  s.Game.InGame = o.inGame;
  if (!o.players.empty()) {
    for (const auto& name : o.players) AddPlayer(s, o.utf8 ? cp1251::FromUtf8(name) : name);
    view.ArImages(1);
  }
  const bool ok =
      ForEachInputLine(std::cin, o.utf8, [&](const std::string& event) { GameAction(s, event); });
  std::cout << StateJson(s, view).Build().Text() << "\n";
  return ok ? 0 : 1;
}
