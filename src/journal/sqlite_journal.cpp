// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/sqlite_journal.h"

#include <QByteArray>
#include <QList>
#include <cstdint>
#include <optional>

#include "journal/sqlite_statement.h"
#include "logic/journal/recorder.h"
#include "platform/cp1251.h"

namespace {

// Names and channels are kept as UTF-8, so that any SQLite tool shows them; the
// conversion is lossless both ways.
std::string Utf8(std::string_view cp) {
  return cp1251::ToUtf8(cp);
}
std::string Cp(std::string_view utf8) {
  return cp1251::FromUtf8(utf8);
}

// A stored page: Qt's compressed form, the length of the lines in four bytes (big-endian)
// and then zlib's stream. Both sizes are bounded, so that a hostile file can make the
// client reserve no more than this for one page (a stream that inflates beyond what it
// claims grows only up to zlib's ratio of about 1,000 to 1 over the packed size).
constexpr int64_t kMaxPackedPage = 256 * 1024;
constexpr uint32_t kMaxPageBytes = 16 * 1024 * 1024;
constexpr int64_t kZlibRatio = 1032;

QByteArray Joined(const std::vector<std::string>& lines, size_t count) {
  QByteArray joined;
  for (size_t i = 0; i < count; ++i) {
    if (i) joined += '\n';
    joined += QByteArray::fromStdString(lines[i]);
  }
  return joined;
}

// The page packed; a page too long to be read back is cut to its first lines that fit.
std::string PackPage(const std::vector<std::string>& lines) {
  size_t count = lines.size();
  for (;;) {
    const QByteArray joined = Joined(lines, count);
    const QByteArray packed = qCompress(joined);
    if ((packed.size() <= kMaxPackedPage && joined.size() <= qsizetype{kMaxPageBytes}) ||
        count <= 1)
      return packed.toStdString();
    count /= 2;
  }
}

std::optional<std::vector<std::string>> UnpackPage(const std::string& blob) {
  if (blob.size() < 4 || static_cast<int64_t>(blob.size()) > kMaxPackedPage) return std::nullopt;
  const auto* b = reinterpret_cast<const unsigned char*>(blob.data());
  const uint32_t claimed = uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
  if (claimed > kMaxPageBytes || claimed > static_cast<int64_t>(blob.size()) * kZlibRatio)
    return std::nullopt;
  const QByteArray joined = qUncompress(b, static_cast<qsizetype>(blob.size()));
  if (joined.size() != static_cast<qsizetype>(claimed)) return std::nullopt;
  std::vector<std::string> lines;
  for (const QByteArray& l : joined.split('\n')) lines.push_back(l.toStdString());
  return lines;
}

int Exec(sqlite3* db, const char* sql) {
  return Sqlite().sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

int InsertGame(sqlite3* db, const GameRecord& g, int64_t& id) {
  Statement q(db,
              "INSERT INTO games(key, channel, master, started, ended, nights, days, winner, "
              "end_reason, took_part, my_role, survived, outcome) "
              "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
  q.Bind(1, static_cast<int64_t>(g.Key)).Bind(2, Utf8(g.Channel)).Bind(3, Utf8(g.GameMaster));
  q.Bind(4, g.Started).Bind(5, g.Ended).Bind(6, int64_t{g.Nights}).Bind(7, int64_t{g.Days});
  q.Bind(8, static_cast<int64_t>(g.Won)).Bind(9, static_cast<int64_t>(g.End));
  q.Bind(10, int64_t{g.TookPart}).Bind(11, int64_t{g.MyRole}).Bind(12, int64_t{g.Survived});
  q.Bind(13, static_cast<int64_t>(OutcomeOf(g)));
  const int rc = q.Run();
  id = Sqlite().sqlite3_last_insert_rowid(db);
  return rc;
}

int InsertPlayers(sqlite3* db, const GameRecord& g, int64_t id) {
  Statement q(db, "INSERT INTO players(game, seat, name, final_role) VALUES(?,?,?,?)");
  for (size_t i = 0; i < g.Players.size(); ++i) {
    q.Bind(1, id).Bind(2, static_cast<int64_t>(i)).Bind(3, Utf8(g.Players[i]));
    for (const FinalRole& f : g.FinalRoles)
      if (f.Name == g.Players[i]) q.Bind(4, int64_t{f.Role});
    if (const int rc = q.Run(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int InsertDepartures(sqlite3* db, const GameRecord& g, int64_t id) {
  Statement q(db,
              "INSERT INTO departures(game, seq, name, role, cause, night, day) "
              "VALUES(?,?,?,?,?,?,?)");
  for (size_t i = 0; i < g.Departures.size(); ++i) {
    const Departure& d = g.Departures[i];
    q.Bind(1, id).Bind(2, static_cast<int64_t>(i)).Bind(3, Utf8(d.Name)).Bind(4, int64_t{d.Role});
    q.Bind(5, static_cast<int64_t>(d.Cause)).Bind(6, int64_t{d.Night}).Bind(7, int64_t{d.Day});
    if (const int rc = q.Run(); rc != SQLITE_DONE) return rc;
  }
  return SQLITE_DONE;
}

int InsertPage(sqlite3* db, const GameRecord& g, int64_t id) {
  if (g.Page.empty()) return SQLITE_DONE;
  Statement q(db, "INSERT INTO pages(game, lines) VALUES(?,?)");
  return q.Bind(1, id).BindBlob(2, PackPage(g.Page)).Run();
}

// No more players and departures than a game is ever recorded with, whatever the file holds.
void ReadPeople(sqlite3* db, GameRecord& g, int64_t id) {
  constexpr auto kMost = static_cast<int64_t>(GameRecorder::kMaxPlayers);
  Statement p(db, "SELECT name, final_role FROM players WHERE game=? ORDER BY seat LIMIT ?");
  p.Bind(1, id).Bind(2, kMost);
  while (p.Step() == SQLITE_ROW) {
    g.Players.push_back(Cp(p.Text(0)));
    if (!p.IsNull(1)) g.FinalRoles.push_back({g.Players.back(), static_cast<int>(p.Int(1))});
  }
  Statement d(db,
              "SELECT name, role, cause, night, day FROM departures WHERE game=? ORDER BY seq "
              "LIMIT ?");
  d.Bind(1, id).Bind(2, kMost);
  while (d.Step() == SQLITE_ROW)
    g.Departures.push_back({Cp(d.Text(0)), static_cast<int>(d.Int(1)),
                            static_cast<DepartureCause>(d.Int(2)), static_cast<int>(d.Int(3)),
                            static_cast<int>(d.Int(4))});
}

}  // namespace

SqliteJournal::SqliteJournal(sqlite3* db) : db_(db) {
  // The hook replaces SQLite's own checkpoint after a commit, with its waits for the disk.
  Sqlite().sqlite3_wal_hook(
      db_,
      [](void* frames, sqlite3*, const char*, int n) {
        *static_cast<int*>(frames) = n;
        return SQLITE_OK;
      },
      &logFrames_);
}

SqliteJournal::~SqliteJournal() {
  Sqlite().sqlite3_close_v2(db_);
}

std::unique_ptr<SqliteJournal> SqliteJournal::InMemory() {
  if (LoadSqlite().error) return nullptr;
  sqlite3* db = nullptr;
  Sqlite().sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Exec(db, "PRAGMA foreign_keys=ON");
  MigrateJournal(db);
  return std::make_unique<SqliteJournal>(db);
}

JournalResult SqliteJournal::Fail(int rc) {
  JournalResult r{FaultOf(rc), Sqlite().sqlite3_errmsg(db_)};
  if (r.Fault == JournalFault::None) r.Fault = JournalFault::Other;
  if (!Sqlite().sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  return r;
}

JournalResult SqliteJournal::Save(const GameRecord& game) {
  int rc = Exec(db_, "BEGIN IMMEDIATE");
  if (rc != SQLITE_OK) return Fail(rc);
  int64_t id = 0;
  rc = InsertGame(db_, game, id);
  if (rc == SQLITE_DONE) rc = InsertPlayers(db_, game, id);
  if (rc == SQLITE_DONE) rc = InsertDepartures(db_, game, id);
  if (rc == SQLITE_DONE) rc = InsertPage(db_, game, id);
  if (rc != SQLITE_DONE) return Fail(rc);
  rc = Exec(db_, "COMMIT");
  if (rc != SQLITE_OK) return Fail(rc);
  // Each game adds pages at the end of the file, and the page cache would keep them all
  // (up to its 2 MB) though the next game reads only a few: a long evening would grow
  // by them. Reading those few back from the system's file cache costs microseconds.
  Sqlite().sqlite3_db_release_memory(db_);
  return {};
}

std::vector<GameSummary> SqliteJournal::Summaries() {
  std::vector<GameSummary> out;
  Statement q(db_,
              "SELECT id, key, started, ended, channel, my_role, outcome, survived, winner, "
              "nights, days FROM games ORDER BY id");
  while (q.Step() == SQLITE_ROW) {
    GameSummary s;
    s.Id = q.Int(0);
    s.Key = static_cast<uint64_t>(q.Int(1));
    s.Started = q.Int(2);
    s.Ended = q.Int(3);
    s.Channel = Cp(q.Text(4));
    s.MyRole = static_cast<int>(q.Int(5));
    s.Result = static_cast<Outcome>(q.Int(6));
    s.Survived = q.Int(7) != 0;
    s.Won = static_cast<Winner>(q.Int(8));
    s.Nights = static_cast<int>(q.Int(9));
    s.Days = static_cast<int>(q.Int(10));
    out.push_back(std::move(s));
  }
  return out;
}

std::vector<uint64_t> SqliteJournal::PageKeys() {
  std::vector<uint64_t> out;
  Statement q(db_, "SELECT key FROM games JOIN pages ON pages.game = games.id ORDER BY id");
  while (q.Step() == SQLITE_ROW) out.push_back(static_cast<uint64_t>(q.Int(0)));
  return out;
}

std::optional<StoredPage> SqliteJournal::Page(uint64_t key) {
  // A blob longer than any page is not even read.
  Statement q(db_,
              "SELECT CASE WHEN length(lines) <= ? THEN lines END, started "
              "FROM pages JOIN games ON pages.game = games.id WHERE key=?");
  q.Bind(1, kMaxPackedPage).Bind(2, static_cast<int64_t>(key));
  if (q.Step() != SQLITE_ROW) return std::nullopt;
  auto lines = UnpackPage(q.Blob(0));
  if (!lines) return std::nullopt;
  return StoredPage{std::move(*lines), q.Int(1)};
}

std::vector<GameRecord> SqliteJournal::Games() {
  std::vector<GameRecord> out;
  std::vector<int64_t> ids;
  Statement q(db_,
              "SELECT id, key, channel, master, started, ended, nights, days, winner, "
              "end_reason, took_part, my_role, survived FROM games ORDER BY id");
  while (q.Step() == SQLITE_ROW) {
    GameRecord g;
    ids.push_back(q.Int(0));
    g.Key = static_cast<uint64_t>(q.Int(1));
    g.Channel = Cp(q.Text(2));
    g.GameMaster = Cp(q.Text(3));
    g.Started = q.Int(4);
    g.Ended = q.Int(5);
    g.Nights = static_cast<int>(q.Int(6));
    g.Days = static_cast<int>(q.Int(7));
    g.Won = static_cast<Winner>(q.Int(8));
    g.End = static_cast<GameEnd>(q.Int(9));
    g.TookPart = q.Int(10) != 0;
    g.MyRole = static_cast<int>(q.Int(11));
    g.Survived = q.Int(12) != 0;
    out.push_back(std::move(g));
  }
  for (size_t i = 0; i < out.size(); ++i) ReadPeople(db_, out[i], ids[i]);
  return out;
}

JournalResult SqliteJournal::Clear() {
  int rc = Exec(db_,
                "BEGIN IMMEDIATE; DELETE FROM pages; DELETE FROM departures; "
                "DELETE FROM players; DELETE FROM games; COMMIT");
  if (rc != SQLITE_OK) return Fail(rc);
  // What was deleted must not linger in the file's free pages.
  rc = Exec(db_, "VACUUM");
  if (rc != SQLITE_OK) return Fail(rc);
  return {};
}
