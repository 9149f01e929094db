// SPDX-License-Identifier: GPL-3.0-or-later
// Replay speed: a generated 100,000-line traffic log of whole games (joins, names,
// modes, the bot's sentences, chat, private lines) worked off by the client's own turn, as
// `mafia-cli replay` does.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "game_traffic.h"
#include "logic/bot/translator.h"
#include "logic/irc/client_session.h"
#include "logic/irc/replay.h"
#include "logic/recording_view.h"
#include "logic/state.h"

namespace {

void BM_ReplayLog(benchmark::State& state) {
  const std::string log = bench::Log(100000);
  const std::string templates =
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "botmsgs.txt")
          .string();
  const std::string log2 = (std::filesystem::temp_directory_path() / "bench-log2.txt").string();
  size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<ClientState>();
    RecordingView view;
    s->view = &view;
    s->Cfg = {"127.0.0.1", "16667", "#veskzone", "Dasha", "secret12", "VeskBot"};
    if (!LoadTemplateFile(*s, templates)) state.SkipWithError("no template table");
    ClientSession::Setup setup;
    setup.unmatchedLog = log2;
    setup.networked = false;
    setup.clock = [start = ClientSession::Clock::now()] { return start; };
    auto client = std::make_unique<ClientSession>(*s, std::move(setup));
    state.ResumeTiming();
    lines += ReplayLog(*s, *client, log);
    state.PauseTiming();
    client.reset();
    s.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(log2);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayLog)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
