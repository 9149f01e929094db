// SPDX-License-Identifier: GPL-3.0-or-later
#include "journal/journal_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "journal/sqlite_statement.h"

namespace {

constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

struct Probe {
  int rc = SQLITE_OK;
  int64_t tables = 0, appId = 0, version = 0;
};

// Reads what the file says it is; a damaged or non-database file fails here.
Probe ProbeFile(sqlite3* db) {
  Probe p;
  Statement t(db, "SELECT count(*) FROM sqlite_master");
  if ((p.rc = t.Step()) != SQLITE_ROW) return p;
  p.tables = t.Int(0);
  Statement a(db, "PRAGMA application_id");
  if ((p.rc = a.Step()) != SQLITE_ROW) return p;
  p.appId = a.Int(0);
  Statement v(db, "PRAGMA user_version");
  if ((p.rc = v.Step()) != SQLITE_ROW) return p;
  p.version = v.Int(0);
  p.rc = SQLITE_OK;
  return p;
}

// Moves the file (and its write-ahead log) aside under a name with the date and time.
QString MoveAside(const QString& path) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString target = path + QStringLiteral(".damaged-") + stamp;
  for (int n = 2; QFileInfo::exists(target); ++n)
    target = path + QStringLiteral(".damaged-") + stamp + QLatin1Char('-') + QString::number(n);
  if (!QFile::rename(path, target)) return {};
  QFile::rename(path + QStringLiteral("-wal"), target + QStringLiteral("-wal"));
  QFile::remove(path + QStringLiteral("-shm"));
  return target;
}

int Exec(sqlite3* db, const char* sql) {
  return Sqlite().sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// What a file in the journal's place is to this client.
enum class Verdict {
  Usable,    // this client's journal (or an empty file): opened, migrated, checked
  SetAside,  // damaged, foreign, or a journal whose tables are not the ones it says
  Failed,    // could not be used now (see the state): left as it is
};

// The tables and indexes a journal of the current version holds, as SQLite keeps them:
// made once by the migrations themselves in memory, so that no second copy can differ.
std::string SchemaOf(sqlite3* db) {
  Statement q(db,
              "SELECT type, name, tbl_name, sql FROM sqlite_master "
              "WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name");
  std::string out;
  while (q.Step() == SQLITE_ROW)
    for (int c = 0; c < 4; ++c) out += q.Text(c) + '\x1f';
  return q.Rc() == SQLITE_DONE ? out : std::string();
}

const std::string& CurrentSchema() {
  static const std::string schema = [] {
    sqlite3* db = nullptr;
    std::string s;
    if (Sqlite().sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        MigrateJournal(db))
      s = SchemaOf(db);
    Sqlite().sqlite3_close_v2(db);
    return s;
  }();
  return schema;
}

// Opens the file as it is and says what it is.
Verdict OpenAsIs(const QString& path, OpenedJournal& out, sqlite3*& db) {
  if (!QFileInfo::exists(path)) {
    QFile f(path);  // made private before the database writes a byte to it
    if (!f.open(QIODevice::WriteOnly)) {
      out.state = JournalOpening::Unwritable;
      out.detail = f.errorString().toStdString();
      return Verdict::Failed;
    }
  }
  QFile::setPermissions(path, kPrivate);
  const QByteArray name = path.toUtf8();  // SQLite takes UTF-8 paths on every system
  int rc = Sqlite().sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    const Probe p = ProbeFile(db);
    rc = p.rc;
    if (rc == SQLITE_OK) {
      if (p.appId == SqliteJournal::kApplicationId && p.version > SqliteJournal::kSchemaVersion) {
        out.state = JournalOpening::Newer;
        return Verdict::Failed;
      }
      const bool ours = p.appId == SqliteJournal::kApplicationId || (p.appId == 0 && p.tables == 0);
      return ours && p.version >= 0 ? Verdict::Usable : Verdict::SetAside;
    }
  }
  if (FaultOf(rc) == JournalFault::Damaged) return Verdict::SetAside;
  // The file opened, but reading its header and schema failed on what it holds (a schema
  // format SQLite does not know: "unsupported file format"): no later open would go otherwise.
  if (db && (rc & 0xff) == SQLITE_ERROR) {
    out.detail = Sqlite().sqlite3_errmsg(db);
    return Verdict::SetAside;
  }
  out.state =
      FaultOf(rc) == JournalFault::ReadOnly ? JournalOpening::Unwritable : JournalOpening::Failed;
  out.detail = db ? Sqlite().sqlite3_errmsg(db) : Sqlite().sqlite3_errstr(rc);
  return Verdict::Failed;
}

// Brings the journal to the current version and checks that it holds what that version
// holds. A step that fails on the file's own content (a table it should make is there
// already, one it should change is missing) or tables that differ mean a file this client
// cannot use as it is; a full disk, a read-only file or a busy lock leave it alone.
Verdict Prepare(sqlite3* db, OpenedJournal& out) {
  Sqlite().sqlite3_busy_timeout(db, 2000);
  // The write-ahead log is turned on only once the file is known good: a file set aside
  // stays byte for byte as it was found.
  int code = Exec(db, "PRAGMA foreign_keys=ON");
  JournalResult r{FaultOf(code), code == SQLITE_OK ? std::string() : Sqlite().sqlite3_errmsg(db)};
  if (r) r = MigrateJournal(db, SqliteJournal::kSchemaVersion, &code);
  if (r &&
      (JournalVersion(db) != SqliteJournal::kSchemaVersion || SchemaOf(db) != CurrentSchema())) {
    out.detail = "the journal's tables are not those of its version";
    return Verdict::SetAside;
  }
  if (r) {
    code = Exec(db, "PRAGMA journal_mode=WAL");
    if (code == SQLITE_OK) code = Exec(db, "PRAGMA synchronous=NORMAL");
    r = {FaultOf(code), code == SQLITE_OK ? std::string() : Sqlite().sqlite3_errmsg(db)};
  }
  if (r) return Verdict::Usable;
  out.detail = r.Detail;
  if (r.Fault == JournalFault::Damaged) return Verdict::SetAside;
  // What the file holds made a step fail (SQLITE_ERROR: "index ... already exists", "no
  // such table", a constraint): no later open would go otherwise.
  const int primary = code & 0xff;
  if (primary == SQLITE_ERROR || primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH)
    return Verdict::SetAside;
  out.state =
      r.Fault == JournalFault::ReadOnly ? JournalOpening::Unwritable : JournalOpening::Failed;
  return Verdict::Failed;
}

// A client killed between creating its lock file and writing its process id into it
// leaves an empty file, which would name no owner and so lock the journal for good.
// Such a file is taken as stale once it is old enough that no client can still be
// writing it.
bool LeftEmptyByAKilledClient(const QLockFile& lock, const QString& path) {
  constexpr qint64 kWritingSeconds = 5;
  qint64 pid = 0;
  QString host, app;
  if (lock.error() != QLockFile::LockFailedError || lock.getLockInfo(&pid, &host, &app))
    return false;
  const QFileInfo file(path + QStringLiteral(".lock"));
  return file.exists() &&
         file.lastModified().secsTo(QDateTime::currentDateTime()) >= kWritingSeconds;
}

}  // namespace

QString DefaultJournalPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         QStringLiteral("/mafia/") + QLatin1String(kJournalFileName);
}

OpenedJournal OpenJournalFile(const QString& path) {
  OpenedJournal out;
  if (const dynlib::LoadError& missing = LoadSqlite().error) {
    out.detail = missing.Text();  // Failed: the client goes on without a journal
    return out;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  out.lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
  out.lock->setStaleLockTime(0);  // a lock is stale only when its client is gone
  if (!out.lock->tryLock(0) && LeftEmptyByAKilledClient(*out.lock, path)) {
    out.lock->removeStaleLockFile();
    out.lock->tryLock(0);
  }
  if (!out.lock->isLocked()) {
    const bool busy = out.lock->error() == QLockFile::LockFailedError;
    out.state = busy ? JournalOpening::Locked : JournalOpening::Unwritable;
    out.lock.reset();
    return out;
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = nullptr;
    Verdict verdict = OpenAsIs(path, out, db);
    if (verdict == Verdict::Usable) verdict = Prepare(db, out);
    if (verdict == Verdict::Usable) {
      out.state = JournalOpening::Opened;
      out.detail.clear();
      out.journal = std::make_unique<SqliteJournal>(db);
      return out;
    }
    Sqlite().sqlite3_close_v2(db);
    if (verdict != Verdict::SetAside || attempt == 1) break;
    out.movedTo = MoveAside(path);
    if (out.movedTo.isEmpty()) {
      out.state = JournalOpening::Unwritable;
      break;
    }
  }
  out.lock.reset();
  return out;
}

bool CheckpointJournal(const QString& path) {
  if (LoadSqlite().error) return false;
  sqlite3* db = nullptr;
  const QByteArray name = path.toUtf8();  // SQLite takes UTF-8 paths on every system
  int rc = Sqlite().sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc == SQLITE_OK) {
    Sqlite().sqlite3_busy_timeout(db, 2000);
    // The pragma reads the file first: a connection that has read nothing does not yet
    // know the file is in write-ahead mode, and its checkpoint would do nothing.
    rc = Exec(db, "PRAGMA wal_checkpoint(PASSIVE)");
  }
  Sqlite().sqlite3_close_v2(db);
  return rc == SQLITE_OK;
}

std::unique_ptr<SqliteJournal> ReadJournalFile(const QString& path, std::string& error) {
  if (!QFileInfo::exists(path)) {
    error = "no journal at " + path.toStdString();
    return nullptr;
  }
  if (const dynlib::LoadError& missing = LoadSqlite().error) {
    error = missing.Text();
    return nullptr;
  }
  sqlite3* db = nullptr;
  const QByteArray name = path.toUtf8();  // SQLite takes UTF-8 paths on every system
  int rc = Sqlite().sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  if (rc == SQLITE_OK) {
    Sqlite().sqlite3_busy_timeout(db, 2000);
    const Probe p = ProbeFile(db);
    rc = p.rc;
    if (rc == SQLITE_OK && p.appId != SqliteJournal::kApplicationId)
      error = path.toStdString() + " is not a game journal";
    else if (rc == SQLITE_OK && p.version > SqliteJournal::kSchemaVersion)
      error = path.toStdString() + " was written by a newer client";
    else if (rc == SQLITE_OK)
      return std::make_unique<SqliteJournal>(db);
  }
  if (error.empty())
    error = path.toStdString() + ": " +
            (db ? Sqlite().sqlite3_errmsg(db) : Sqlite().sqlite3_errstr(rc));
  Sqlite().sqlite3_close_v2(db);
  return nullptr;
}
