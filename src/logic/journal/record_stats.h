// SPDX-License-Identifier: GPL-3.0-or-later
// The player's record counted from the journal's games: totals, per role, the longest
// run of wins. Pure functions over short summaries, one per game.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "logic/journal/game_record.h"

// One game as the record view lists and counts it.
struct GameSummary {
  int64_t Id = 0;    // the journal's number of the game; 0 while kept in memory only
  uint64_t Key = 0;  // the game's key (its event page refers to it)
  int64_t Started = 0, Ended = 0;
  std::string Channel;  // CP1251
  int MyRole = -1;
  Outcome Result = Outcome::Watched;
  bool Survived = false;
  Winner Won = Winner::Unknown;
  int Nights = 0, Days = 0;
};

GameSummary Summarize(const GameRecord& g);

struct RoleRecord {
  int Games = 0;  // finished games played in this role
  int Wins = 0;
  int Survived = 0;
};

struct RecordStats {
  int Played = 0;  // games the player took part in and saw to the end
  int Won = 0, Lost = 0, Drawn = 0;
  int Unfinished = 0;  // taken part or watched, cut short
  int Watched = 0;     // followed to the end without taking part
  std::array<RoleRecord, 13> PerRole{};
  int LongestWinStreak = 0;
  int LongestLossStreak = 0;
};

// `games` oldest first. A draw ends a run of wins or losses; unfinished and watched
// games neither count in a run nor end it.
RecordStats CountRecord(const std::vector<GameSummary>& games);
