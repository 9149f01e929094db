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
  // The link ended while the game was followed: the record waits for the channel to say
  // whether the game goes on. Nights and days missed meanwhile are not counted, so the
  // departures seen after the gap (from this index on) are set right by the bot's count
  // at the end.
  bool Interrupted = false;
  size_t DeparturesBeforeGap = 0;
  // Seconds since the epoch; the system clock when empty (tests set their own).
  std::function<int64_t()> Clock;
};

// Notes what one event, already decoded by GameAction, says about the game.
void RecordEvent(ClientState& s, std::string_view ev);
// Ends the record of the running game, if any, and hands it to view->GameFinished: as
// the result the bot announced, or as cut short for `why` (or for the lost link, when the
// game was followed with a gap).
void EndRecordedGame(ClientState& s, GameEnd why);
// The link ended: the record of a running game stays open for the same game after a
// rejoin (one game, one record).
void InterruptRecordedGame(ClientState& s);
// Back in the channel after a lost link: the game of the open record goes on (true) or is
// over, and its record ends as cut short by the lost link.
void ResumeRecordedGame(ClientState& s, bool gameGoesOn);
// A departure the bot did not announce to the client (the player's own, learnt from the
// channel after a rejoin).
void RecordDeparture(ClientState& s, std::string_view name, int role, DepartureCause cause);
