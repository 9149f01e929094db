// SPDX-License-Identifier: GPL-3.0-or-later
// Follows the decoded events and builds the record of the running game; hands it to the
// view when the game ends, is cut short or the client closes.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "logic/journal/game_record.h"

struct ClientState;

struct GameRecorder {
  // Records at most this many players and departures a game: the bot's lines cannot
  // make the journal grow without bound.
  static constexpr size_t kMaxPlayers = 1000;

  std::optional<GameRecord> Open;  // the game being followed
  bool InDay = false;              // a day has dawned since the last night
  // Seconds since the epoch; the system clock when empty (tests set their own).
  std::function<int64_t()> Clock;
};

// Notes what one event, already decoded by GameAction, says about the game.
void RecordEvent(ClientState& s, std::string_view ev);
// Ends the record of the running game, if any, and hands it to view->GameFinished: as
// the result the bot announced, or as cut short for `why`.
void EndRecordedGame(ClientState& s, GameEnd why);
