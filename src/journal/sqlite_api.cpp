// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/sqlite_api.h"

namespace {

#ifdef _WIN32
constexpr const char* kSqlite = "sqlite3.dll";
#else
constexpr const char* kSqlite = "libsqlite3.so.0";
#endif

}  // namespace

const dynlib::Loaded<SqliteApi>& LoadSqlite() {
  // A function's static is made once, by the first thread to come; the others wait.
  static const dynlib::Loaded<SqliteApi> loaded = [] {
    dynlib::Loaded<SqliteApi> table = dynlib::LoadTable<SqliteApi>(
        kSqlite,
        [](dynlib::Binder& binder, SqliteApi& api) { MAFIA_SQLITE_FUNCTIONS(MAFIA_DYNLIB_BIND) });
    // Before the first open, while the library is not yet initialised. A library that
    // another part of the process initialised first keeps its lookaside.
    if (!table.error) table.api.sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
    return table;
  }();
  return loaded;
}
