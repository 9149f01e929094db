// SPDX-License-Identifier: GPL-3.0-or-later
// Heap allocations per received line. Every malloc of the process is counted (operator
// new and Qt's containers end there too) while the lines of whole games are handled:
//   Reference  the least any client does with a line: queue it, take it, split it;
//   Logic      the dispatcher, the translator and the decoder behind a view that draws
//              nothing;
//   Window     the real window (offscreen): chat memo, event list, board and roles panel.
// Counts, not times: they do not move with the load of the machine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game_traffic.h"
#include "logic/bot/translator.h"
#include "logic/irc/irc_line.h"
#include "logic/irc/irc_session.h"
#include "logic/irc/replay.h"
#include "logic/state.h"
#include "ui/main_form.h"

namespace {
std::atomic<long> gAllocs{0};
}  // namespace

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* malloc(std::size_t n) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) noexcept {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
}

namespace {

// MAFIA_ALLOC_LINES sets a shorter log (to run the window under a profiler).
std::size_t LogLines() {
  const char* v = std::getenv("MAFIA_ALLOC_LINES");
  return v ? static_cast<std::size_t>(std::max(100, std::atoi(v))) : 20000;
}

// The received lines of the log, as the network thread would queue them.
const std::vector<std::string>& Lines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> out;
    const std::string log = bench::Log(LogLines());
    std::size_t p = 0;
    while (p < log.size()) {
      std::size_t end = log.find('\n', p);
      if (end == std::string::npos) end = log.size();
      std::string_view line(log.data() + p, end - p);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      if (!SkippedInReplay(line)) out.emplace_back(line);
      p = end + 1;
    }
    return out;
  }();
  return lines;
}

// The shipped table, which the build puts beside the client.
std::string Templates() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() /
          "botmsgs.txt")
      .string();
}

// A view that draws nothing and keeps nothing.
class NullView : public View {
 public:
  class Card : public CardHandle {
    void Hide() override {}
  };
  void SetInfo(std::string_view, bool) override {}
  void EventsChanged() override {}
  void ArImages(int) override {}
  void ShowRoles() override {}
  std::unique_ptr<CardHandle> InitImage(TPL&) override { return std::make_unique<Card>(); }
  void ButtonChanged(Button) override {}
  void AddChatLine(std::string_view) override {}
  void ShowError(std::string_view) override {}
};

void Report(benchmark::State& state, long allocs, std::size_t lines) {
  state.counters["allocs_per_line"] =
      lines ? static_cast<double>(allocs) / static_cast<double>(lines) : 0;
  state.counters["lines"] = static_cast<double>(lines);
}

void BM_Reference(benchmark::State& state) {
  const auto& lines = Lines();
  ClientState s;
  long allocs = 0;
  for (auto _ : state) {
    const long before = gAllocs.load();
    for (const std::string& line : lines) {
      s.Queues.PushIn(std::string(line));
      const std::optional<std::string> taken = s.Queues.TakeIn();
      benchmark::DoNotOptimize(SplitLineView(*taken));
    }
    allocs = gAllocs.load() - before;
  }
  Report(state, allocs, lines.size());
}
BENCHMARK(BM_Reference)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Logic(benchmark::State& state) {
  const auto& lines = Lines();
  QTemporaryDir dir;
  NullView view;
  ClientState s;
  s.view = &view;
  s.Cfg = {"127.0.0.1", "16667", "#veskzone", "Dasha", "secret12", "VeskBot"};
  if (!LoadTemplateFile(s, Templates())) state.SkipWithError("no template table");
  ClientSession::Setup setup;
  setup.unmatchedLog = dir.filePath(QStringLiteral("log2.txt")).toStdString();
  setup.networked = false;
  ClientSession client(s, std::move(setup));
  long allocs = 0;
  for (auto _ : state) {
    const long before = gAllocs.load();
    for (const std::string& line : lines) {
      s.Queues.PushIn(std::string(line));
      client.Turn();
    }
    allocs = gAllocs.load() - before;
  }
  Report(state, allocs, lines.size());
}
BENCHMARK(BM_Logic)->Iterations(3)->Unit(benchmark::kMillisecond);

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_line_allocs";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

void BM_Window(benchmark::State& state) {
  const auto& lines = Lines();
  App();
  QTemporaryDir dir;
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());  // the window's logs go to a scratch folder
  std::filesystem::copy_file(Templates(), "botmsgs.txt");
  {
    TMainForm form(false);
    form.show();
    form.State().Cfg = {"127.0.0.1", "16667", "#veskzone", "Dasha", "secret12", "VeskBot"};
    QApplication::processEvents();
    long allocs = 0, inLoop = 0;
    // The turns of the loop: painting and what else waits for it.
    auto turn = [&inLoop] {
      const long before = gAllocs.load();
      QApplication::processEvents();
      inLoop += gAllocs.load() - before;
    };
    for (auto _ : state) {
      const long before = gAllocs.load();
      // A few lines per turn of the loop, as they come from the network.
      std::size_t n = 0;
      for (const std::string& line : lines) {
        form.State().Queues.PushIn(std::string(line));
        if (++n % 8 == 0) {
          form.RunTurn();
          turn();
        }
      }
      form.RunTurn();
      turn();
      allocs = gAllocs.load() - before;
    }
    state.counters["in_loop_per_line"] =
        static_cast<double>(inLoop) / static_cast<double>(lines.size());
    Report(state, allocs, lines.size());
  }
  QDir::setCurrent(previous);
}
BENCHMARK(BM_Window)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
