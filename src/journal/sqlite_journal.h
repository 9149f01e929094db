// SPDX-License-Identifier: GPL-3.0-or-later
// The game journal in an SQLite database, through SQLite's C API.
#pragma once

#include <memory>
#include <string>

#include "journal/game_journal.h"

struct sqlite3;

class SqliteJournal : public GameJournal {
 public:
  // The schema this build writes; older journals are migrated step by step on open.
  static constexpr int kSchemaVersion = 3;
  // Marks the file as this client's journal (PRAGMA application_id), "MAFJ".
  static constexpr int kApplicationId = 0x4D41464A;

  ~SqliteJournal() override;

  // A journal held in memory only: for tests and for the benchmarks' yardstick.
  // Null when SQLite cannot be loaded.
  static std::unique_ptr<SqliteJournal> InMemory();
  // Takes over an open connection whose schema is current (see journal_file.h).
  explicit SqliteJournal(sqlite3* db);

  JournalResult Save(const GameRecord& game) override;
  std::vector<GameSummary> Summaries() override;
  std::vector<uint64_t> PageKeys() override;
  std::optional<StoredPage> Page(uint64_t key) override;
  std::vector<GameRecord> Games() override;
  JournalResult Clear() override;

  sqlite3* Handle() { return db_; }
  // Frames in the write-ahead log after the last write. Nothing folds them into the file
  // while the journal is open (that would stall a write): see CheckpointJournal.
  int LogFrames() const { return logFrames_; }

 private:
  JournalResult Fail(int rc);
  sqlite3* db_;
  int logFrames_ = 0;
};

// Brings a connection's schema to kSchemaVersion, all steps in one transaction.
// `upTo` stops earlier (tests build old journals with it); `failedCode` gets SQLite's code
// of a step that failed.
JournalResult MigrateJournal(sqlite3* db, int upTo = SqliteJournal::kSchemaVersion,
                             int* failedCode = nullptr);
// The schema version a connection's file holds.
int JournalVersion(sqlite3* db);
// The fault a result code of SQLite means.
JournalFault FaultOf(int rc);
