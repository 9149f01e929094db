// SPDX-License-Identifier: GPL-3.0-or-later
// The game journal: keeping one finished game (on the window thread), opening "Мои игры"
// with 10,000 games in the journal, and what opening the journal adds to start-up. The
// journal's size for 10,000 games is reported as a counter, and the connection's page
// cache over a long evening (it must not grow with the games kept).
#include <benchmark/benchmark.h>

#include <sqlite3.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>

#include "journal/journal_file.h"
#include "journal/sqlite_journal.h"
#include "journal_games.h"
#include "ui/journal_keeper.h"
#include "ui/my_games.h"

namespace {

constexpr int kGames = 10000;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_journal";
  static char* argv[] = {name, nullptr};
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

const QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

QString Journal10k() {
  static const QString path = [] {
    const QString p = Scratch().filePath(QStringLiteral("journal10k.sqlite"));
    MakeBenchJournal(p, kGames);
    return p;
  }();
  return path;
}

// One finished game into a journal file, as the window keeps it (one transaction).
void BM_KeepGame(benchmark::State& state) {
  const QString path = Scratch().filePath(QStringLiteral("keep.sqlite"));
  QFile::remove(path);
  JournalKeeper keeper;
  keeper.Open(path);
  uint64_t key = 1;
  double slowest = 0;  // a checkpoint of the write-ahead log falls in some game's write
  int felt = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QString problem;
    if (!keeper.Keep(BenchGame(key++), problem)) state.SkipWithError("not kept");
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    slowest = std::max(slowest, took.count());
    felt += took.count() > 5 ? 1 : 0;
  }
  state.counters["max_ms"] = slowest;
  state.counters["over_5ms"] = felt;
  // Closed, the write-ahead log is folded into the file: its size is the journal's.
  keeper.Close();
  state.counters["bytes_per_game"] =
      static_cast<double>(QFileInfo(path).size()) / static_cast<double>(key - 1);
}

// A long evening: each game's page lands on new pages of the file, and the connection must
// not keep them all in its cache (it would grow by about a kilobyte a game). Reports the
// cache in use after 50 and after 300 games, in kB; the two should be about equal.
void BM_CacheOverAnEvening(benchmark::State& state) {
  uint32_t noise = 1;  // lines that do not compress, as a game's lines hardly do
  auto game = [&noise](uint64_t key) {
    GameRecord g = BenchGame(key);
    g.Page.clear();
    for (int line = 0; line < 40; ++line) {
      std::string text;
      for (int c = 0; c < 40; ++c)
        text += static_cast<char>('A' + (noise = noise * 1103515245u + 12345u) % 26);
      g.Page.push_back(text);
    }
    return g;
  };
  for (auto _ : state) {
    const QString path = Scratch().filePath(QStringLiteral("evening.sqlite"));
    QFile::remove(path);
    OpenedJournal j = OpenJournalFile(path);
    if (j.state != JournalOpening::Opened) return state.SkipWithError("not opened");
    auto cacheKb = [&j] {
      int used = 0, highest = 0;
      sqlite3_db_status(j.journal->Handle(), SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0);
      return used / 1024.0;
    };
    uint64_t key = 1;
    while (key <= 50) j.journal->Save(game(key++));
    state.counters["cache_kB_after_50"] = cacheKb();
    while (key <= 300) j.journal->Save(game(key++));
    state.counters["cache_kB_after_300"] = cacheKb();
  }
}
BENCHMARK(BM_CacheOverAnEvening)->Unit(benchmark::kMillisecond)->Iterations(1);

// "Мои игры" opened over a journal of 10,000 games: read, counted, listed, shown.
void BM_OpenRecordView10k(benchmark::State& state) {
  App();
  const QString path = Journal10k();
  JournalKeeper keeper;
  keeper.Open(path);
  for (auto _ : state) {
    MyGamesDialog d(keeper, nullptr, nullptr);
    d.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(d.LastGames->count());
  }
  state.counters["journal_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
}

// What start-up adds with 10,000 games: the journal opened and the keys of its pages read.
void BM_OpenJournal10k(benchmark::State& state) {
  const QString path = Journal10k();
  for (auto _ : state) {
    JournalKeeper keeper;
    keeper.Open(path);
    benchmark::DoNotOptimize(keeper.PageKeys().size());
  }
}

// The same with no journal yet: a fresh file made.
void BM_OpenJournalNew(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) {
    JournalKeeper keeper;
    keeper.Open(Scratch().filePath(QStringLiteral("new%1.sqlite").arg(n++)));
    benchmark::DoNotOptimize(keeper.PageKeys().size());
  }
}

// Enough games for the write-ahead log to reach its checkpoint (4 MB) at least once.
BENCHMARK(BM_KeepGame)->Unit(benchmark::kMillisecond)->Iterations(6000);
BENCHMARK(BM_OpenRecordView10k)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_OpenJournal10k)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_OpenJournalNew)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
