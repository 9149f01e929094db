// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost of the client next to a minimal Qt Widgets window, measured the same
// way in the same run: the time from the process start to the main window's first
// paint, the CPU time spent until then (all threads), and the resident memory at that
// moment. On a shared machine the CPU time is the steadier figure. Both run in a scratch
// working folder with the shipped template table and their own settings, on the offscreen
// platform, or on the X display of $DISPLAY when MAFIA_BENCH_X11=1.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "journal_games.h"

namespace fs = std::filesystem;

namespace {

fs::path BinDir() {
  return fs::read_symlink("/proc/self/exe").parent_path();
}

bool scratchMade = false;

// A scratch folder for the run: the client's working folder and settings; removed when
// the benchmarks end.
const fs::path& Scratch() {
  static const fs::path dir = [] {
    scratchMade = true;
    fs::path d = fs::temp_directory_path() / ("mafia-bench-startup-" + std::to_string(getpid()));
    fs::create_directories(d / "config");
    const fs::path templates = BinDir().parent_path() / "botmsgs.txt";
    if (fs::exists(templates))
      fs::copy_file(templates, d / "botmsgs.txt", fs::copy_options::overwrite_existing);
    return d;
  }();
  return dir;
}

bool X11() {
  static const bool x11 = [] {
    const char* v = std::getenv("MAFIA_BENCH_X11");
    return v && std::string(v) == "1";
  }();
  return x11;
}

long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long kb = -1;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> kb;
      break;
    }
    status.ignore(1 << 12, '\n');
  }
  return kb;
}

// CPU time that all threads of the process have used so far, from the scheduler's own
// account (nanoseconds): on a loaded machine it moves far less than the wall time.
double CpuMs(pid_t pid) {
  double ns = 0;
  const fs::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  for (const auto& t : fs::directory_iterator(tasks, ec)) {
    std::ifstream sched(t.path() / "schedstat");
    double onCpu = 0;
    if (sched >> onCpu) ns += onCpu;
  }
  return ns / 1e6;
}

struct Sample {
  double seconds = 0;
  long rssKb = -1;
  double cpuMs = 0;
};

// Starts the program, waits for its "shown" line, samples its memory, ends it.
bool RunOnce(const fs::path& exe, const char* arg, const char* arg2, Sample& out) {
  const fs::path& scratch = Scratch();  // made here, so that the parent removes it
  int pipeFd[2];
  if (pipe(pipeFd) != 0) return false;
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    dup2(pipeFd[1], STDOUT_FILENO);
    close(pipeFd[0]);
    close(pipeFd[1]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDERR_FILENO);
    if (chdir(scratch.c_str()) != 0) _exit(126);
    setenv("QT_QPA_PLATFORM", X11() ? "xcb" : "offscreen", 1);
    setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);  // the journal, when no profile
    setenv("MAFIA_REPORT_SHOWN", "1", 1);
    execl(exe.c_str(), exe.c_str(), arg, arg2, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFd[1]);
  std::string got;
  char buf[64];
  ssize_t n;
  while (got.find("shown") == std::string::npos && (n = read(pipeFd[0], buf, sizeof buf)) > 0)
    got.append(buf, static_cast<size_t>(n));
  const auto shown = std::chrono::steady_clock::now();
  out.seconds = std::chrono::duration<double>(shown - start).count();
  out.rssKb = ResidentKb(pid);
  out.cpuMs = CpuMs(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(pipeFd[0]);
  return got.find("shown") != std::string::npos;
}

void Startup(benchmark::State& state, const fs::path& exe, const char* arg = nullptr,
             const char* arg2 = nullptr) {
  if (!fs::exists(exe)) {
    state.SkipWithError(("not built: " + exe.string()).c_str());
    return;
  }
  double rssSum = 0, cpuSum = 0;
  long runs = 0;
  for (auto _ : state) {
    Sample s;
    if (!RunOnce(exe, arg, arg2, s)) {
      state.SkipWithError("the program did not report its first paint");
      return;
    }
    state.SetIterationTime(s.seconds);
    rssSum += static_cast<double>(s.rssKb);
    cpuSum += s.cpuMs;
    ++runs;
  }
  state.counters["rss_kb"] = runs ? rssSum / static_cast<double>(runs) : 0;
  state.counters["cpu_ms"] = runs ? cpuSum / static_cast<double>(runs) : 0;
}

void BM_MinimalWindow(benchmark::State& state) {
  Startup(state, BinDir() / "minimal_window");
}
void BM_MinimalWindowWithText(benchmark::State& state) {
  Startup(state, BinDir() / "minimal_window", "--text");
}
void BM_MafiaClient(benchmark::State& state) {
  Startup(state, BinDir().parent_path() / "mafia");
}
// The client and the label window in turns, a run of each per iteration, so that a drift
// of the machine's speed touches both alike. The time is the client's; the counters are
// the medians of the client's time over the label window's, of each run pair.
void BM_ClientAfterLabelInTurns(benchmark::State& state) {
  const fs::path client = BinDir().parent_path() / "mafia";
  const fs::path label = BinDir() / "minimal_window";
  std::vector<double> wall, cpu, rss;
  for (auto _ : state) {
    Sample l, c;
    if (!RunOnce(label, "--text", nullptr, l) || !RunOnce(client, nullptr, nullptr, c)) {
      state.SkipWithError("a program did not report its first paint");
      return;
    }
    state.SetIterationTime(c.seconds);
    wall.push_back(c.seconds / l.seconds);
    cpu.push_back(c.cpuMs / l.cpuMs);
    rss.push_back(static_cast<double>(c.rssKb) / static_cast<double>(l.rssKb));
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  state.counters["wall_x"] = median(wall);
  state.counters["cpu_x"] = median(cpu);
  state.counters["rss_x"] = median(rss);
}

// The client with a profile of its own: an empty one (the journal is made at start), and
// one whose journal holds 10,000 games.
void BM_MafiaClientNewJournal(benchmark::State& state) {
  const fs::path profile = Scratch() / "profile-new";
  fs::remove_all(profile);
  fs::create_directories(profile);
  Startup(state, BinDir().parent_path() / "mafia", "--profile", profile.c_str());
}
void BM_MafiaClientJournal10k(benchmark::State& state) {
  const fs::path profile = Scratch() / "profile-10k";
  fs::create_directories(profile);
  if (!MakeBenchJournal(QString::fromStdString((profile / kJournalFileName).string()), 10000)) {
    state.SkipWithError("the journal could not be made");
    return;
  }
  Startup(state, BinDir().parent_path() / "mafia", "--profile", profile.c_str());
}

// Whole processes: a few runs each, wall time of the child alone.
BENCHMARK(BM_MinimalWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MinimalWindowWithText)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MafiaClient)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientAfterLabelInTurns)
    ->UseManualTime()
    ->Iterations(21)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MafiaClientNewJournal)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MafiaClientJournal10k)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (scratchMade) {
    std::error_code ec;
    fs::remove_all(Scratch(), ec);
  }
  return 0;
}
