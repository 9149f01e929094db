// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's store: games kept whole with any bytes in their names, old journals
// migrated, bad files moved aside, a second client kept out, a full disk reported.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "journal/journal_file.h"
#include "journal/sqlite_journal.h"

namespace {

GameRecord Sample(uint64_t key, std::string name = "Bob") {
  GameRecord g;
  g.Key = key;
  g.Channel = "#veskzone";
  g.GameMaster = "DoMiVex";
  g.Started = 1000;
  g.Ended = 1900;
  g.Nights = 2;
  g.Days = 1;
  g.Players = {"Me", name, "Ann"};
  g.Departures = {{name, 4, DepartureCause::Executed, 1, 1}};
  g.FinalRoles = {{"Me", 3}, {name, 4}, {"Ann", -1}};
  g.Won = Winner::Town;
  g.TookPart = true;
  g.MyRole = 3;
  g.Survived = true;
  g.Page = {"-  НОЧЬ 1", "%16" + name + "%04%19", ""};
  return g;
}

void ExpectSame(const GameRecord& a, const GameRecord& b) {
  EXPECT_EQ(a.Key, b.Key);
  EXPECT_EQ(a.Channel, b.Channel);
  EXPECT_EQ(a.GameMaster, b.GameMaster);
  EXPECT_EQ(a.Started, b.Started);
  EXPECT_EQ(a.Ended, b.Ended);
  EXPECT_EQ(a.Players, b.Players);
  ASSERT_EQ(a.Departures.size(), b.Departures.size());
  for (size_t i = 0; i < a.Departures.size(); ++i) {
    EXPECT_EQ(a.Departures[i].Name, b.Departures[i].Name);
    EXPECT_EQ(a.Departures[i].Cause, b.Departures[i].Cause);
    EXPECT_EQ(a.Departures[i].Role, b.Departures[i].Role);
  }
  ASSERT_EQ(a.FinalRoles.size(), b.FinalRoles.size());
  for (size_t i = 0; i < a.FinalRoles.size(); ++i)
    EXPECT_EQ(a.FinalRoles[i].Role, b.FinalRoles[i].Role);
  EXPECT_EQ(OutcomeOf(a), OutcomeOf(b));
  EXPECT_EQ(a.Survived, b.Survived);
}

// Names as a hostile bot could send them: quotes, SQL, control and unmapped bytes.
TEST(SqliteJournal, KeepsGamesWholeWhateverTheirNames) {
  auto j = SqliteJournal::InMemory();
  const std::string hostile[] = {"Bob", "'); DROP TABLE games;--", "a\"b\x01\x7f\x98\xff",
                                 std::string(400, '\xe9')};
  uint64_t key = 1;
  for (const std::string& name : hostile) ASSERT_TRUE(j->Save(Sample(key++, name)));
  const auto games = j->Games();
  ASSERT_EQ(games.size(), 4u);
  for (size_t i = 0; i < games.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectSame(games[i], Sample(i + 1, hostile[i]));
    const auto page = j->Page(i + 1);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->Lines, Sample(i + 1, hostile[i]).Page);
    EXPECT_EQ(page->Started, Sample(i + 1, hostile[i]).Started);
  }
  EXPECT_EQ(j->PageKeys(), (std::vector<uint64_t>{1, 2, 3, 4}));
  const auto sums = j->Summaries();
  ASSERT_EQ(sums.size(), 4u);
  EXPECT_EQ(sums[0].Result, Outcome::Won);
  EXPECT_EQ(sums[3].Key, 4u);
  EXPECT_FALSE(j->Page(99).has_value());

  // The same key twice is refused and leaves nothing half-written.
  EXPECT_FALSE(j->Save(Sample(1)));
  EXPECT_EQ(j->Games().size(), 4u);

  ASSERT_TRUE(j->Clear());
  EXPECT_TRUE(j->Games().empty());
  EXPECT_TRUE(j->PageKeys().empty());
}

TEST(SqliteJournal, FullDiskLosesNothingKept) {
  auto j = SqliteJournal::InMemory();
  ASSERT_TRUE(j->Save(Sample(1)));
  // The database's own size limit stands in for a full disk: the same error code.
  sqlite3_exec(j->Handle(), "PRAGMA max_page_count=1", nullptr, nullptr, nullptr);
  GameRecord big = Sample(2);
  big.Page.assign(2000, std::string(200, 'x'));
  for (int i = 0; i < 2000; ++i) big.Page[static_cast<size_t>(i)] += std::to_string(i * 7919);
  const JournalResult r = j->Save(big);
  EXPECT_EQ(r.Fault, JournalFault::DiskFull) << r.Detail;
  ASSERT_EQ(j->Games().size(), 1u);
  ExpectSame(j->Games()[0], Sample(1));
}

class JournalFile : public ::testing::Test {
 protected:
  QString Path() const { return dir_.filePath(QString::fromLatin1(kJournalFileName)); }
  static unsigned Mode(const QString& p) {
    struct stat st {};
    if (::stat(QFile::encodeName(p).constData(), &st) != 0) return 01000;
    return st.st_mode & 0777;
  }
  void Write(const QByteArray& bytes) {
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QTemporaryDir dir_;
};

TEST_F(JournalFile, PrivateFileOneClientAtATime) {
  {
    OpenedJournal first = OpenJournalFile(Path());
    ASSERT_EQ(first.state, JournalOpening::Opened) << first.detail;
    ASSERT_TRUE(first.journal->Save(Sample(7)));
    EXPECT_EQ(Mode(Path()), 0600u);
    EXPECT_EQ(Mode(Path() + QStringLiteral("-wal")), 0600u);
    OpenedJournal second = OpenJournalFile(Path());
    EXPECT_EQ(second.state, JournalOpening::Locked);
    EXPECT_EQ(second.journal, nullptr);
    // A reader (the export) may look while the client writes.
    std::string error;
    auto reader = ReadJournalFile(Path(), error);
    ASSERT_NE(reader, nullptr) << error;
    EXPECT_EQ(reader->Games().size(), 1u);
  }
  OpenedJournal again = OpenJournalFile(Path());
  ASSERT_EQ(again.state, JournalOpening::Opened);
  EXPECT_EQ(again.journal->Games().size(), 1u);
}

// A client killed while it took the lock leaves the lock file empty. Once it is a few
// seconds old nobody can still be writing it, and the journal is not kept locked for good.
TEST_F(JournalFile, AnEmptyLockFileLeftByAKilledClient) {
  struct Case {
    const char* name;
    int ageSeconds;
    JournalOpening want;
  };
  const Case cases[] = {
      {"left long ago", 3600, JournalOpening::Opened},
      {"just being written", 0, JournalOpening::Locked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString lockPath = Path() + QStringLiteral(".lock");
    {
      QFile lock(lockPath);
      ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
      ASSERT_TRUE(lock.setFileTime(QDateTime::currentDateTime().addSecs(-c.ageSeconds),
                                   QFileDevice::FileModificationTime));
    }
    OpenedJournal opened = OpenJournalFile(Path());
    EXPECT_EQ(opened.state, c.want) << opened.detail;
    EXPECT_EQ(opened.journal != nullptr, c.want == JournalOpening::Opened);
    opened = OpenedJournal();
    QFile::remove(lockPath);
  }
}

TEST_F(JournalFile, BadFileIsMovedAsideAndANewOneBegun) {
  struct Bad {
    const char* name;
    std::function<void()> make;
  };
  const QByteArray garbage = QByteArray("SQLite format 3") + QByteArray(5000, '\x5a');
  // A journal of this client, changed by `sql` after it was written.
  auto changed = [&](const char* sql) {
    return [this, sql] {
      {
        OpenedJournal j = OpenJournalFile(Path());
        ASSERT_EQ(j.state, JournalOpening::Opened) << j.detail;
        ASSERT_TRUE(j.journal->Save(Sample(9)));
      }
      sqlite3* db = nullptr;
      sqlite3_open(QFile::encodeName(Path()).constData(), &db);
      ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
      sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
      sqlite3_close(db);
    };
  };
  const Bad cases[] = {
      {"not a database", [&] { Write(QByteArray(3000, '\x07')); }},
      // Opened, it would fail at the first game saved.
      {"a table missing", changed("DROP TABLE pages")},
      // Its migration would fail at every start ("index pages_game already exists").
      {"a version its tables are not", changed("PRAGMA user_version=2")},
      {"a column missing", changed("ALTER TABLE games DROP COLUMN outcome")},
      {"damaged header", [&] { Write(garbage); }},
      // SQLite's schema format number (offset 44) beyond those it knows: "unsupported file
      // format" at the first read, not a damaged file in SQLite's words.
      {"a schema format SQLite does not know",
       [&] {
         changed("SELECT 1")();
         QFile f(Path());
         ASSERT_TRUE(f.open(QIODevice::ReadOnly));
         QByteArray bytes = f.readAll();
         f.close();
         ASSERT_GT(bytes.size(), 48);
         bytes[47] = '\x09';
         Write(bytes);
       }},
      {"another program's database",
       [&] {
         sqlite3* db = nullptr;
         sqlite3_open(QFile::encodeName(Path()).constData(), &db);
         sqlite3_exec(db, "CREATE TABLE notes(x)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    for (const QString& f : QDir(dir_.path()).entryList(QDir::Files))
      QFile::remove(dir_.filePath(f));
    c.make();
    QFile in(Path());
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray before = in.readAll();
    in.close();
    OpenedJournal j = OpenJournalFile(Path());
    ASSERT_EQ(j.state, JournalOpening::Opened) << j.detail;
    EXPECT_TRUE(j.movedTo.contains(QStringLiteral("journal.sqlite.damaged-")))
        << j.movedTo.toStdString();
    QFile moved(j.movedTo);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), before);
    EXPECT_TRUE(j.journal->Games().empty());
    EXPECT_TRUE(j.journal->Save(Sample(1)));
  }
}

// Statements that cannot be prepared on a file are errors returned, never run; a page's
// stored size is checked before anything is reserved for it.
TEST(SqliteJournal, WhatTheFileCannotGiveIsAnErrorNotACrash) {
  auto j = SqliteJournal::InMemory();
  ASSERT_TRUE(j->Save(Sample(1)));
  ASSERT_EQ(sqlite3_exec(j->Handle(), "DROP TABLE pages", nullptr, nullptr, nullptr), SQLITE_OK);
  const JournalResult saved = j->Save(Sample(2));
  EXPECT_FALSE(saved);
  EXPECT_NE(saved.Detail.find("pages"), std::string::npos) << saved.Detail;
  EXPECT_FALSE(j->Page(1).has_value());
  EXPECT_TRUE(j->PageKeys().empty());
  ASSERT_EQ(j->Games().size(), 1u);  // the rest of the game is still read, and nothing half-saved

  auto k = SqliteJournal::InMemory();
  GameRecord g = Sample(5);
  ASSERT_TRUE(k->Save(g));
  struct Case {
    const char* name;
    QByteArray blob;
  };
  const QByteArray packed = qCompress(QByteArray("-  НОЧЬ 1"));
  const Case cases[] = {
      {"claims 4 GiB", QByteArray("\xff\xff\xff\xff", 4) + packed.mid(4)},
      {"claims more than it holds", QByteArray("\x00\x10\x00\x00", 4) + packed.mid(4)},
      {"too short", QByteArray("\x00\x01", 2)},
      {"longer than any page", QByteArray(300 * 1024, '\x01')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(k->Handle(), "UPDATE pages SET lines=?", -1, &st, nullptr);
    sqlite3_bind_blob(st, 1, c.blob.constData(), static_cast<int>(c.blob.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
    EXPECT_FALSE(k->Page(5).has_value());
  }
  // A page too long to be read back is kept cut, not lost whole.
  g.Key = 6;
  g.Page.clear();
  uint32_t noise = 7;
  for (int line = 0; line < 20000; ++line) {
    std::string text;
    for (int ch = 0; ch < 30; ++ch)
      text += static_cast<char>('A' + (noise = noise * 1103515245u + 12345u) % 26);
    g.Page.push_back(text);
  }
  ASSERT_TRUE(k->Save(g));
  const auto cut = k->Page(6);
  ASSERT_TRUE(cut.has_value());
  EXPECT_GT(cut->Lines.size(), 1000u);
  EXPECT_LT(cut->Lines.size(), g.Page.size());
  EXPECT_EQ(cut->Lines[0], g.Page[0]);
}

TEST_F(JournalFile, NewerJournalIsLeftAlone) {
  {
    OpenedJournal j = OpenJournalFile(Path());
    ASSERT_EQ(j.state, JournalOpening::Opened);
    sqlite3_exec(j.journal->Handle(), "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  }
  OpenedJournal j = OpenJournalFile(Path());
  EXPECT_EQ(j.state, JournalOpening::Newer);
  EXPECT_TRUE(j.movedTo.isEmpty());
  EXPECT_TRUE(QFile::exists(Path()));
}

TEST_F(JournalFile, UnwritableFolder) {
  Write("x");  // a file where the journal's folder should be
  OpenedJournal j = OpenJournalFile(Path() + QStringLiteral("/journal.sqlite"));
  EXPECT_EQ(j.state, JournalOpening::Unwritable);
  EXPECT_EQ(j.journal, nullptr);
}

// Writes never wait for a checkpoint: the log grows until a connection of its own folds it
// into the file, while the client's keeps writing; the log then starts over.
TEST_F(JournalFile, LogIsFoldedInByAConnectionOfItsOwn) {
  OpenedJournal j = OpenJournalFile(Path());
  ASSERT_EQ(j.state, JournalOpening::Opened) << j.detail;
  uint64_t key = 1;
  while (j.journal->LogFrames() < 1200) ASSERT_TRUE(j.journal->Save(Sample(key++)));
  ASSERT_TRUE(CheckpointJournal(Path()));
  ASSERT_TRUE(j.journal->Save(Sample(key++)));
  EXPECT_LT(j.journal->LogFrames(), 20);
  EXPECT_EQ(j.journal->Games().size(), key - 1);
}

TEST_F(JournalFile, FirstVersionIsMigrated) {
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(Path()).constData(), &db), SQLITE_OK);
    ASSERT_TRUE(MigrateJournal(db, 1));
    SqliteJournal v1(db);
    // A v1 journal has no pages: the game goes in without one.
    GameRecord g = Sample(5);
    g.Page.clear();
    ASSERT_TRUE(v1.Save(g));
    EXPECT_EQ(JournalVersion(db), 1);
  }
  OpenedJournal j = OpenJournalFile(Path());
  ASSERT_EQ(j.state, JournalOpening::Opened) << j.detail;
  EXPECT_EQ(JournalVersion(j.journal->Handle()), SqliteJournal::kSchemaVersion);
  ASSERT_EQ(j.journal->Games().size(), 1u);
  EXPECT_EQ(j.journal->Games()[0].Key, 5u);
  ASSERT_TRUE(j.journal->Save(Sample(6)));
  EXPECT_EQ(j.journal->PageKeys(), std::vector<uint64_t>{6});
}

}  // namespace
