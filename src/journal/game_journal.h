// SPDX-License-Identifier: GPL-3.0-or-later
// The game journal: where finished games are kept between runs. An interface, so that
// the window and the tools do not care how it is stored and tests can keep it in memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "logic/display/event_list.h"
#include "logic/journal/game_record.h"
#include "logic/journal/record_stats.h"

// Why a write or a read did not happen.
enum class JournalFault {
  None,
  DiskFull,  // the disk, or the journal's allowed size, is full
  ReadOnly,  // the file or its folder cannot be written
  Damaged,   // the file turned out damaged while in use
  Other,
};

struct JournalResult {
  JournalFault Fault = JournalFault::None;
  std::string Detail;  // the database's own words, for the log and tooltips
  explicit operator bool() const { return Fault == JournalFault::None; }
};

class GameJournal {
 public:
  virtual ~GameJournal() = default;

  // Keeps one game, all of it or nothing.
  virtual JournalResult Save(const GameRecord& game) = 0;
  // Every game, oldest first, as the record view counts them.
  virtual std::vector<GameSummary> Summaries() = 0;
  // The keys of the games whose event page is kept, oldest first.
  virtual std::vector<uint64_t> PageKeys() = 0;
  // The event page of a game (CP1251 lines) with its start; none when the game has none.
  virtual std::optional<StoredPage> Page(uint64_t key) = 0;
  // Whole games, oldest first, without their pages: for export.
  virtual std::vector<GameRecord> Games() = 0;
  // Forgets every game.
  virtual JournalResult Clear() = 0;
};
