// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's schema and its migrations: step n brings a journal of version n - 1 to
// version n. A released step is never changed; a new version adds a step.
#include <array>
#include <string_view>

#include "journal/sqlite_journal.h"
#include "journal/sqlite_statement.h"

namespace {

constexpr std::array<std::string_view, SqliteJournal::kSchemaVersion> kSteps = {
    // 1: the games with their players and departures.
    R"sql(
CREATE TABLE games(
  id INTEGER PRIMARY KEY, key INTEGER NOT NULL UNIQUE,
  channel TEXT NOT NULL, master TEXT NOT NULL,
  started INTEGER NOT NULL, ended INTEGER NOT NULL,
  nights INTEGER NOT NULL, days INTEGER NOT NULL,
  winner INTEGER NOT NULL, end_reason INTEGER NOT NULL,
  took_part INTEGER NOT NULL, my_role INTEGER NOT NULL,
  survived INTEGER NOT NULL, outcome INTEGER NOT NULL);
CREATE TABLE players(
  game INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  seat INTEGER NOT NULL, name TEXT NOT NULL,
  final_role INTEGER,  -- NULL: not in the bot's final list; -1: a title the client does not know
  PRIMARY KEY(game, seat)) WITHOUT ROWID;
CREATE TABLE departures(
  game INTEGER NOT NULL REFERENCES games(id) ON DELETE CASCADE,
  seq INTEGER NOT NULL, name TEXT NOT NULL, role INTEGER NOT NULL,
  cause INTEGER NOT NULL, night INTEGER NOT NULL, day INTEGER NOT NULL,
  PRIMARY KEY(game, seq)) WITHOUT ROWID;
)sql",
    // 2: each game's event page, so that history pages outlive the client.
    R"sql(
CREATE TABLE pages(
  game INTEGER PRIMARY KEY REFERENCES games(id) ON DELETE CASCADE,
  lines BLOB NOT NULL);  -- CP1251 lines joined by line feeds, compressed
)sql",
    // 3: which games have a page, read at start without reading the pages themselves.
    R"sql(
CREATE INDEX pages_game ON pages(game);
)sql",
};

int Exec(sqlite3* db, const char* sql) {
  return Sqlite().sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

int JournalVersion(sqlite3* db) {
  Statement q(db, "PRAGMA user_version");
  return q.Step() == SQLITE_ROW ? static_cast<int>(q.Int(0)) : -1;
}

JournalResult MigrateJournal(sqlite3* db, int upTo, int* failedCode) {
  const int from = JournalVersion(db);
  if (from < 0 || from >= upTo) return {};
  // All steps or none: a step that fails leaves the file as it was.
  int rc = Exec(db, "BEGIN IMMEDIATE");
  for (int v = from; rc == SQLITE_OK && v < upTo; ++v) {
    rc = Exec(db, kSteps[static_cast<size_t>(v)].data());
    if (rc == SQLITE_OK) {
      const std::string set = "PRAGMA user_version=" + std::to_string(v + 1);
      rc = Exec(db, set.c_str());
    }
    if (rc == SQLITE_OK && v == 0) {
      const std::string id =
          "PRAGMA application_id=" + std::to_string(SqliteJournal::kApplicationId);
      rc = Exec(db, id.c_str());
    }
  }
  if (rc == SQLITE_OK) rc = Exec(db, "COMMIT");
  if (rc != SQLITE_OK) {
    JournalResult r{FaultOf(rc), Sqlite().sqlite3_errmsg(db)};
    if (failedCode) *failedCode = rc;
    if (!Sqlite().sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return r;
  }
  return {};
}

JournalFault FaultOf(int rc) {
  switch (rc & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return JournalFault::None;
    case SQLITE_FULL:
      return JournalFault::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
      return JournalFault::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
      return JournalFault::Damaged;
    default:
      return JournalFault::Other;
  }
}
