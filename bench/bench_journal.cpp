// The game journal: keeping one finished game (on the window thread), opening "Мои игры"
// with 10,000 games in the journal, and what opening the journal adds to start-up. The
// journal's size for 10,000 games is reported as a counter.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>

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
