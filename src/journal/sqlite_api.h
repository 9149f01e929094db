// SPDX-License-Identifier: GPL-3.0-or-later
// The SQLite functions the journal calls, loaded from libsqlite3 the first time a journal
// is opened (after the window's first paint), never at start-up.
#pragma once

#include <sqlite3.h>

#include "platform/shared_library.h"

// clang-format off
#define MAFIA_SQLITE_FUNCTIONS(X) \
  X(sqlite3_config)               \
  X(sqlite3_open_v2)              \
  X(sqlite3_close_v2)             \
  X(sqlite3_busy_timeout)         \
  X(sqlite3_exec)                 \
  X(sqlite3_errmsg)               \
  X(sqlite3_errstr)               \
  X(sqlite3_get_autocommit)       \
  X(sqlite3_last_insert_rowid)    \
  X(sqlite3_wal_hook)             \
  X(sqlite3_db_release_memory)    \
  X(sqlite3_prepare_v2)           \
  X(sqlite3_finalize)             \
  X(sqlite3_bind_int64)           \
  X(sqlite3_bind_text)            \
  X(sqlite3_bind_blob)            \
  X(sqlite3_step)                 \
  X(sqlite3_reset)                \
  X(sqlite3_clear_bindings)       \
  X(sqlite3_column_type)          \
  X(sqlite3_column_int64)         \
  X(sqlite3_column_text)          \
  X(sqlite3_column_blob)          \
  X(sqlite3_column_bytes)
// clang-format on

struct SqliteApi {
  MAFIA_SQLITE_FUNCTIONS(MAFIA_DYNLIB_SLOT)
};

// Loads libsqlite3 on the first call, from any thread; later calls give the same answer.
// The functions may be used only when the error is empty. Connections get no lookaside
// memory: SQLite would set 120 kB aside at every open (the checkpoint opens one now and
// then on a thread of its own), for small allocations that a journal written once a game
// does not need to be fast.
const dynlib::Loaded<SqliteApi>& LoadSqlite();

// The table, for code that holds a database handle (which only a loaded SQLite gives).
inline const SqliteApi& Sqlite() {
  return LoadSqlite().api;
}
