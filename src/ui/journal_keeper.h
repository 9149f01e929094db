// SPDX-License-Identifier: GPL-3.0-or-later
// The window's side of the game journal: opens it at start (or not, by the player's
// setting), keeps each finished game, holds in memory what the disk would not take, and
// words every problem in one line for the player.
#pragma once

#include <QString>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "journal/journal_file.h"

class JournalKeeper {
 public:
  // Opens the journal at `path`; a line for the player when something is amiss.
  QString Open(const QString& path);
  // Stops keeping games (the setting to keep no journal); the file stays.
  void Close();
  bool Active() const { return journal_ != nullptr; }
  // Puts a journal in place of the file (tests, benchmarks).
  void Use(std::unique_ptr<GameJournal> journal);

  // Keeps a finished game. True when it is in the journal; otherwise it stays in memory
  // until the next game is kept, and `problem` says why.
  bool Keep(const GameRecord& game, QString& problem);
  // Every game, oldest first: the journal's and those held in memory only.
  std::vector<GameSummary> Summaries();
  std::vector<uint64_t> PageKeys();
  StoredPage Page(uint64_t key);
  // Empties the journal; a line for the player when it could not be done.
  QString Clear();

 private:
  OpenedJournal file_;
  std::unique_ptr<GameJournal> own_;
  GameJournal* journal_ = nullptr;
  std::vector<GameRecord> unsaved_;
  QString path_;
  // The write-ahead log folded into the file off the window's thread; last, so that it is
  // waited for before the journal closes.
  std::future<void> checkpoint_;

  void CheckpointWhenLong();
};

// The line that tells the player why a game could not be kept.
QString JournalProblem(const JournalResult& r);
