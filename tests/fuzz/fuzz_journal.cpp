// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the game journal's file. Whatever file lies in the journal's place, opening
// it gives a journal that works (the file itself, or a new one after the file was moved
// aside) or leaves a newer client's journal alone, and reading and saving never crash.
//
// Input: the first byte chooses. Even: the rest is the whole file. Odd: a good journal
// with games, changed by the statements whose bits the next byte sets (tables dropped,
// the version changed, hostile rows and pages), then by the rest taken as triples of
// position (two bytes) and value written into the file's bytes.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "fuzz_check.h"
#include "journal/journal_file.h"
#include "journal/sqlite_api.h"
#include "journal/sqlite_journal.h"
#include "logic/journal/record_stats.h"
#include "temp_dir.h"

namespace {

QString Dir() {
  return QString::fromStdString(fuzz::ScratchDir());
}
QString Path() {
  return Dir() + QStringLiteral("/journal.sqlite");
}

void Clean() {
  QDir dir(Dir());
  for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden)) dir.remove(f);
}

GameRecord Sample(uint64_t key) {
  GameRecord g;
  g.Key = key;
  g.Channel = "#veskzone";
  g.GameMaster = "DoMiVex";
  g.Started = 1765000000;
  g.Ended = 1765000900;
  g.Nights = 2;
  g.Days = 1;
  g.Players = {"Me", "Bob", "Ann"};
  g.Departures = {{"Bob", 4, DepartureCause::Executed, 1, 1}};
  g.FinalRoles = {{"Me", 3}, {"Bob", 4}};
  g.Won = Winner::Town;
  g.TookPart = true;
  g.MyRole = 3;
  g.Survived = true;
  g.Page = {"-  NIGHT 1", "%16Bob%04%19", ""};
  return g;
}

// Statements that make a journal hostile while it stays a database.
constexpr const char* kHostile[] = {
    "DROP TABLE pages",
    "PRAGMA user_version=2",
    "UPDATE pages SET lines=x'ffffffff789c0300000000'",
    "UPDATE games SET started=6918000000000000, my_role=1000000, winner=77, end_reason=-3",
    "UPDATE departures SET cause=200, role=-100",
    "ALTER TABLE games DROP COLUMN outcome",
    "PRAGMA application_id=0",
    "PRAGMA user_version=-5",
};

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QByteArray& GoodJournal() {
  static const QByteArray bytes = [] {
    Clean();
    {
      OpenedJournal j = OpenJournalFile(Path());
      if (!j.journal) std::abort();
      for (uint64_t k = 1; k <= 3; ++k) j.journal->Save(Sample(k));
    }
    CheckpointJournal(Path());
    return Read(Path());
  }();
  return bytes;
}

void WriteFile(const QByteArray& bytes) {
  QFile f(Path());
  FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

void Use(GameJournal& j) {
  const auto summaries = j.Summaries();
  CountRecord(summaries);
  for (uint64_t key : j.PageKeys()) j.Page(key);
  j.Games();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (LoadSqlite().error) return 0;
  fuzz::Reader in(data, size);
  const uint8_t mode = in.Byte();
  QByteArray file;
  if (mode % 2 == 0) {
    const std::string_view rest = in.Rest();
    file = QByteArray(rest.data(), static_cast<qsizetype>(rest.size()));
  } else {
    file = GoodJournal();
    const uint8_t statements = in.Byte();
    if (statements) {
      Clean();
      WriteFile(file);
      sqlite3* db = nullptr;
      Sqlite().sqlite3_open_v2(QFile::encodeName(Path()).constData(), &db, SQLITE_OPEN_READWRITE,
                               nullptr);
      for (size_t i = 0; i < std::size(kHostile); ++i)
        if (statements & (1u << i))
          Sqlite().sqlite3_exec(db, kHostile[i], nullptr, nullptr, nullptr);
      Sqlite().sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
      Sqlite().sqlite3_close_v2(db);
      file = Read(Path());
    }
    while (!in.Empty() && !file.isEmpty()) {
      const size_t high = in.Byte();
      const size_t at = (high << 8 | in.Byte()) % static_cast<size_t>(file.size());
      file[static_cast<qsizetype>(at)] = static_cast<char>(in.Byte());
    }
  }
  Clean();
  WriteFile(file);

  // A reader, as the export opens it, before the client touches the file.
  std::string error;
  if (auto reader = ReadJournalFile(Path(), error)) Use(*reader);

  OpenedJournal j = OpenJournalFile(Path());
  FUZZ_CHECK(j.state == JournalOpening::Opened || j.state == JournalOpening::Newer);
  if (j.state == JournalOpening::Newer) {
    FUZZ_CHECK(j.movedTo.isEmpty() && Read(Path()) == file);
    return 0;
  }
  if (!j.movedTo.isEmpty()) {
    // The file set aside is kept as it was, and the new journal starts empty.
    FUZZ_CHECK(Read(j.movedTo) == file);
    FUZZ_CHECK(j.journal->Games().empty());
  }
  Use(*j.journal);
  const JournalResult saved = j.journal->Save(Sample(1000));
  // A journal that opened as it is may still hold damage deep inside, which a write meets;
  // a new one always takes the game.
  if (!j.movedTo.isEmpty()) FUZZ_CHECK(saved);
  Use(*j.journal);
  return 0;
}
