// SPDX-License-Identifier: GPL-3.0-or-later
// A prepared SQLite statement that finalizes itself, with binding by position from 1.
// One that failed to prepare (a table missing from a foreign file, say) is never run:
// binding does nothing, and Step and Run return the error of preparing.
#pragma once

#include "journal/sqlite_api.h"

#include <cstdint>
#include <string>
#include <string_view>

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) {
    rc_ = Sqlite().sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &st_, nullptr);
  }
  ~Statement() { Sqlite().sqlite3_finalize(st_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // The result of preparing (SQLITE_OK) or of the last Step.
  int Rc() const { return rc_; }
  Statement& Bind(int i, int64_t v) {
    if (st_) Sqlite().sqlite3_bind_int64(st_, i, v);
    return *this;
  }
  // Text is bound with its length: any byte, quotes and all, is a value, never SQL.
  Statement& Bind(int i, std::string_view text) {
    if (st_)
      Sqlite().sqlite3_bind_text(st_, i, text.data(), static_cast<int>(text.size()),
                                 SQLITE_TRANSIENT);
    return *this;
  }
  Statement& BindBlob(int i, std::string_view bytes) {
    if (st_)
      Sqlite().sqlite3_bind_blob(st_, i, bytes.data(), static_cast<int>(bytes.size()),
                                 SQLITE_TRANSIENT);
    return *this;
  }
  // SQLITE_ROW while rows come, then SQLITE_DONE or an error.
  int Step() {
    if (!st_) return rc_ == SQLITE_OK ? SQLITE_MISUSE : rc_;
    rc_ = Sqlite().sqlite3_step(st_);
    return rc_;
  }
  // Runs the statement to its end and makes it ready for new values.
  int Run() {
    if (!st_) return rc_ == SQLITE_OK ? SQLITE_MISUSE : rc_;
    const int rc = Step();
    Sqlite().sqlite3_reset(st_);
    Sqlite().sqlite3_clear_bindings(st_);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
  }
  int64_t Int(int col) const { return Sqlite().sqlite3_column_int64(st_, col); }
  bool IsNull(int col) const { return Sqlite().sqlite3_column_type(st_, col) == SQLITE_NULL; }
  std::string Text(int col) const {
    const auto* p = Sqlite().sqlite3_column_text(st_, col);
    return p ? std::string(reinterpret_cast<const char*>(p),
                           static_cast<size_t>(Sqlite().sqlite3_column_bytes(st_, col)))
             : std::string();
  }
  std::string Blob(int col) const {
    const void* p = Sqlite().sqlite3_column_blob(st_, col);
    return p ? std::string(static_cast<const char*>(p),
                           static_cast<size_t>(Sqlite().sqlite3_column_bytes(st_, col)))
             : std::string();
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  int rc_ = SQLITE_OK;
};
