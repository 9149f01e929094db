// SPDX-License-Identifier: GPL-3.0-or-later
// The link under a flood: the real window (offscreen) with its network thread, fed by
// a loopback server at a steady rate, next to a reference reader of the same stream
// that only reads its socket. Reports how far the window's dispatch falls behind the
// wire (median and worst), how long a line the player queues mid-flood takes to reach
// the server, and the window process's CPU. Also: an idle connected client's wakeups a
// second, and resident memory after 100k, 200k and a million received lines, of
// channel chat and of whole games.
//
//   QT_QPA_PLATFORM=offscreen bench_flood              # 20 s per rate, 60 s idle
//   MAFIA_FLOOD_SECONDS=5 MAFIA_IDLE_SECONDS=10 bench_flood
//   MAFIA_RSS_CURVE=1 bench_flood --benchmark_filter=Memory   # RSS and heap every 10k lines
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game_traffic.h"
#include "logic/irc/irc_session.h"
#include "logic/state.h"
#include "loopback_peer.h"
#include "ui/main_form.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

QApplication& App() {
  static int argc = 1;
  static char name[] = "bench_flood";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

int EnvSeconds(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::max(1, std::atoi(v)) : fallback;
}

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// The nanosecond stamp at the end of "... :t=<ns>".
std::int64_t Stamp(std::string_view line) {
  const auto at = line.rfind("t=");
  if (at == std::string_view::npos) return 0;
  std::int64_t ns = 0;
  std::from_chars(line.data() + at + 2, line.data() + line.size(), ns);
  return ns;
}

double CpuSeconds(int who) {
  rusage u{};
  getrusage(who, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

long VoluntarySwitches() {
  long total = 0;
  QDir tasks(QStringLiteral("/proc/self/task"));
  for (const QString& t : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    std::ifstream status("/proc/self/task/" + t.toStdString() + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) total += std::atol(line.c_str() + 24);
  }
  return total;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

// Runs the event loop as the program does (sleeping while there is nothing to do)
// until `done` holds or `limit` passes.
template <class Pred>
void RunUntil(Pred done, std::chrono::milliseconds limit) {
  QEventLoop loop;
  QTimer poll;
  const auto end = Clock::now() + limit;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || Clock::now() >= end) loop.quit();
  });
  poll.start(50);
  if (!done()) loop.exec();
}

// The window with a hook on its chat memo: the moment each flood line is dispatched.
class FloodForm : public TMainForm {
 public:
  FloodForm() : TMainForm(true) {}
  void AddChatLine(std::string_view line) override {
    ++chatLines;
    if (const std::int64_t t = Stamp(line)) lags.push_back((NowNs() - t) / 1e6);
    TMainForm::AddChatLine(line);
  }
  void DebugEcho(std::string_view line) override {
    ++received;
    TMainForm::DebugEcho(line);
  }
  std::vector<double> lags;  // ms from the server's write to the dispatch
  long chatLines = 0;
  long received = 0;  // lines read from the server (each is echoed once)
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

// A form connected to a loopback peer, logged in far enough to take channel lines.
struct Rig {
  QTemporaryDir dir;
  QString previous = QDir::currentPath();
  LoopbackPeer server, reference;
  std::unique_ptr<FloodForm> form;

  bool Start() {
    App();
    QDir::setCurrent(dir.path());  // log.txt and log2.txt go to a scratch folder
    form = std::make_unique<FloodForm>();
    form->show();
    ClientState& s = form->State();
    s.Cfg = {"127.0.0.1", server.Port(), "#veskzone", "Dasha", "secret12", "VeskBot"};
    form->Session().Conn.SB1Click();
    if (!server.Accept()) return false;
    RunUntil([&] { return form->Session().Conn.Linked(); }, 5s);
    server.Read(2);  // NICK and USER
    return form->Session().Conn.Linked();
  }
  ~Rig() {
    form.reset();
    QDir::setCurrent(previous);
  }
};

void BM_Flood(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  const int seconds = EnvSeconds("MAFIA_FLOOD_SECONDS", 20);
  for (auto _ : state) {
    Rig rig;
    if (!rig.Start()) {
      state.SkipWithError("the client did not connect");
      return;
    }
    // The reference: a plain socket that reads the same stream.
    std::vector<double> refLags;
    std::thread refReader;
    {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      a.sin_port = htons(static_cast<uint16_t>(std::stoi(rig.reference.Port())));
      ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
      rig.reference.Accept();
      refReader = std::thread([fd, &refLags] {
        std::string buf;
        char chunk[65536];
        for (;;) {
          const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
          if (n <= 0) break;
          buf.append(chunk, static_cast<std::size_t>(n));
          std::size_t p = 0;
          for (std::size_t lf; (lf = buf.find('\n', p)) != std::string::npos; p = lf + 1)
            if (const std::int64_t t = Stamp(std::string_view(buf).substr(p, lf - p)))
              refLags.push_back((NowNs() - t) / 1e6);
          buf.erase(0, p);
        }
        ::close(fd);
      });
    }

    // The server: `rate` lines a second to both, paced on the clock.
    std::atomic<bool> flooding{true};
    std::atomic<double> serverCpu{0};
    std::thread server([&] {
      const auto start = Clock::now();
      const long total = static_cast<long>(rate) * seconds;
      for (long i = 0; i < total; ++i) {
        std::this_thread::sleep_until(start + std::chrono::nanoseconds(1'000'000'000LL * i / rate));
        const std::string line = ":Egor!e@127.0.0.1 PRIVMSG #veskzone :flood " + std::to_string(i) +
                                 " t=" + std::to_string(NowNs()) + "\r\n";
        rig.server.Send(line);
        rig.reference.Send(line);
      }
      flooding = false;
      serverCpu = CpuSeconds(RUSAGE_THREAD);
    });

    // Mid-flood the player queues a line; the server side notes when it comes.
    std::int64_t queuedAt = 0, arrivedAt = 0;
    QTimer::singleShot(seconds * 500, rig.form.get(), [&] {
      queuedAt = NowNs();
      rig.form->State().QueueLine("PRIVMSG VeskBot :!заменить");
    });
    std::thread watcher([&] {
      const std::string got = rig.server.Read(1, (seconds + 10) * 1000);
      if (got.find("!") != std::string::npos) arrivedAt = NowNs();
    });

    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    const auto wallStart = Clock::now();
    const std::size_t expected = static_cast<std::size_t>(rate) * seconds;
    RunUntil([&] { return rig.form->lags.size() >= expected; }, std::chrono::seconds(seconds * 40));
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    server.join();
    watcher.join();
    rig.reference.Drop();
    refReader.join();
    const double cpu = CpuSeconds(RUSAGE_SELF) - cpuBefore - serverCpu;

    state.counters["lag_median_ms"] = Percentile(rig.form->lags, 0.5);
    state.counters["lag_max_ms"] = Percentile(rig.form->lags, 1.0);
    state.counters["ref_lag_median_ms"] = Percentile(refLags, 0.5);
    state.counters["ref_lag_max_ms"] = Percentile(refLags, 1.0);
    state.counters["queued_line_ms"] = arrivedAt && queuedAt ? (arrivedAt - queuedAt) / 1e6 : -1;
    state.counters["cpu_pct_of_core"] = 100.0 * cpu / wall;
    state.counters["dispatched"] = static_cast<double>(rig.form->lags.size());
  }
}
BENCHMARK(BM_Flood)->Arg(50)->Arg(200)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

// Connected, nothing said: how often the process wakes up.
void BM_IdleWakeups(benchmark::State& state) {
  const int seconds = EnvSeconds("MAFIA_IDLE_SECONDS", 60);
  for (auto _ : state) {
    Rig rig;
    if (!rig.Start()) {
      state.SkipWithError("the client did not connect");
      return;
    }
    QApplication::processEvents();
    const long before = VoluntarySwitches();
    const double cpuBefore = CpuSeconds(RUSAGE_SELF);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    // The benchmark's own timer wakes the loop once at its end.
    state.counters["wakeups_per_s"] =
        static_cast<double>(VoluntarySwitches() - before - 1) / seconds;
    state.counters["cpu_ms_per_min"] = (CpuSeconds(RUSAGE_SELF) - cpuBefore) * 1000 * 60 / seconds;
  }
}
BENCHMARK(BM_IdleWakeups)->Iterations(1)->Unit(benchmark::kSecond);

// The lines of whole games as a server sends them to the player Dasha.
std::string GameLines(int g) {
  std::string lines;
  const std::string logged = bench::Game(g);
  std::size_t p = 0;
  for (std::size_t e; (e = logged.find("\r\n", p)) != std::string::npos; p = e + 2)
    if (logged.compare(p, 4, ">>> ") != 0) lines.append(logged, p, e + 2 - p);
  return lines;
}

// A million received lines, the debug window hidden: what stays resident. Arg 0 floods
// the channel's chat, arg 1 whole games (the bot's sentences, votes, private lines,
// joins and parts).
void BM_MillionLinesMemory(benchmark::State& state) {
  const bool games = state.range(0) == 1;
  const bool curve = std::getenv("MAFIA_RSS_CURVE") != nullptr;
  for (auto _ : state) {
    Rig rig;
    if (!rig.Start()) {
      state.SkipWithError("the client did not connect");
      return;
    }
    const long before = ResidentKb();
    constexpr long kLines = 1'000'000;
    std::thread server([&] {
      std::string batch;
      long sent = 0;
      for (int i = 0; sent < kLines; ++i) {
        if (games) {
          const std::string game = GameLines(i);
          batch += game;
          sent += std::count(game.begin(), game.end(), '\n');
        } else {
          batch += ":Egor!e@127.0.0.1 PRIVMSG #veskzone :line number " + std::to_string(i) + "\r\n";
          ++sent;
        }
        if (batch.size() > 60000) {
          rig.server.Send(batch);
          batch.clear();
        }
      }
      batch += ":Egor!e@127.0.0.1 PRIVMSG #veskzone :t=1\r\n";
      rig.server.Send(batch);
    });
    // Resident memory as the received lines pass 100k and 200k: flat between them is
    // the aim (the window's bounded lists are full by then).
    long at100k = 0, at200k = 0, nextCurve = 10'000;
    RunUntil(
        [&] {
          const long received = rig.form->received;
          if (curve && received >= nextCurve) {
            std::fprintf(stderr, "%ld lines: %ld kB resident, %zu kB of heap in use\n", received,
                         ResidentKb(), mallinfo2().uordblks / 1024);
            nextCurve += 10'000;
          }
          if (!at100k && received >= 100'000) at100k = ResidentKb();
          if (!at200k && received >= 200'000) at200k = ResidentKb();
          return !rig.form->lags.empty();
        },
        600s);
    server.join();
    QApplication::processEvents();
    const long atEnd = ResidentKb();
    state.counters["rss_growth_mb"] = (atEnd - before) / 1024.0;
    state.counters["rss_100k_mb"] = at100k / 1024.0;
    state.counters["rss_200k_mb"] = at200k / 1024.0;
    state.counters["rss_1m_mb"] = atEnd / 1024.0;
    state.counters["growth_100k_to_200k_mb"] = (at200k - at100k) / 1024.0;
  }
}
BENCHMARK(BM_MillionLinesMemory)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
