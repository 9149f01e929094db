// SPDX-License-Identifier: GPL-3.0-or-later
// The client's main loop without Qt: the network thread, the session it feeds, the
// periods of its timers, the network thread's reports waiting for the owner's thread,
// and the client's one clock. The owner runs its turn and learns when it next needs to
// run: the window from Qt's event loop (one timer, and a frame that limits painting),
// the tests, the benchmarks and `mafia-cli replay` in loops of their own. No other code
// rebuilds this loop or reads another clock.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "logic/irc/irc_session.h"
#include "logic/irc/net_thread.h"

struct ClientState;

class ClientSession {
 public:
  using Clock = std::chrono::steady_clock;
  using TimePoint = Clock::time_point;
  using ClockFn = LinkControl::ClockFn;

  // The client's own PING while a link is up: servers end a link silent for longer.
  static constexpr std::chrono::milliseconds kKeepAlive = Connection::kPingInterval;
  // The action timer: delayed actions, the silence check and the blinking tabs.
  static constexpr std::chrono::milliseconds kActionTick{700};
  // The work one turn gives to received lines before painting and input get theirs.
  static constexpr std::chrono::milliseconds kDispatchBudget = Dispatcher::kTickBudget;
  // How often a reconnect that counts down shows the seconds left (and connects).
  static constexpr std::chrono::milliseconds kReconnectTick{1000};

  // The timers of the loop, each with its period and its work.
  enum class Timer { Dispatch, KeepAlive, Action, Reconnect };
  static constexpr std::array<Timer, 4> kTimers = {Timer::Dispatch, Timer::KeepAlive, Timer::Action,
                                                   Timer::Reconnect};
  static constexpr std::chrono::milliseconds Period(Timer t) {
    switch (t) {
      case Timer::Dispatch:
        return std::chrono::milliseconds{0};  // again and again while lines wait
      case Timer::KeepAlive:
        return kKeepAlive;
      case Timer::Action:
        return kActionTick;
      case Timer::Reconnect:
        return kReconnectTick;
    }
    return kActionTick;
  }

  struct Setup {
    std::string trafficLog = "log.txt";
    std::string unmatchedLog = "log2.txt";
    std::string replayLog = "log3.txt";
    bool networked = true;  // false: no network thread at all (a window tested alone)
    // Called on the network thread when a report or received lines wait: the owner's
    // loop is to run soon. May be empty for an owner that polls.
    std::function<void()> wake;
    // The client's one clock: the connection's rules, the dispatcher's budget, the
    // arrival of lines (read on the network thread too) and the window's clocks read
    // it. Empty: the steady clock. A test moves time by moving this clock.
    ClockFn clock;
  };

  ClientSession(ClientState& s, Setup setup);
  ~ClientSession();  // stops the network thread
  ClientSession(const ClientSession&) = delete;
  ClientSession& operator=(const ClientSession&) = delete;

  // The client's clock now.
  TimePoint Now() const { return clock_(); }
  // One turn at the clock's now: the network thread's reports, then every timer that is
  // due; the dispatcher's slice works for at most `budget`. Returns when the next turn
  // is needed (TimePoint::max() when nothing waits); a report of the network thread may
  // call for one sooner (through Setup.wake).
  TimePoint Turn(Clock::duration budget = kDispatchBudget);
  // When the next turn is needed, without running one: at once while reports of the
  // network thread wait; a timer that got work since the last turn (a click queued an
  // action, a link came up) starts counting now.
  TimePoint NextTurn();
  // Received lines wait: the next turn is due at once.
  bool Backlog() const { return Runs(Timer::Dispatch); }
  // The reports of the network thread, handled on the owner's thread in their order:
  // the debug echo, the end of a connect and of a link.
  void TakeReports();
  // Whether a timer has work now: received lines wait, a link is up, an action counts
  // down or a tab blinks, a reconnect counts down.
  bool Runs(Timer t) const;

  // The hooks that queue the network thread's reports here (the window's debug echo
  // tests feed them directly).
  NetThread::Hooks ReportHooks();

  // The network thread stops (the program ends); later turns see no network.
  void Stop();

  IrcSession& Session() { return *session_; }
  // The network thread, or null without one.
  NetThread* Thread() { return net_.get(); }

 private:
  struct Report {
    enum class Kind { Echo, Connected, LinkEnded } kind;
    std::string line;  // the echo
    bool ok = false;   // the connect's result
    LinkError error;
  };
  void Post(Report r);
  void Fire(Timer t, Clock::duration budget);
  TimePoint NextTurn(TimePoint now);

  ClientState& s_;
  std::function<void()> wake_;
  const ClockFn clock_;
  std::unique_ptr<NetThread> net_;
  NoLink noLink_;
  LinkControl* link_ = &noLink_;  // the network thread, or no network at all
  std::unique_ptr<IrcSession> session_;
  std::array<std::optional<TimePoint>, kTimers.size()> due_{};

  std::mutex reportsM_;
  std::vector<Report> reports_;  // under reportsM_
  // The storage of the last reports taken, given back to reports_ at the next take: a
  // flood's echo posts thousands of reports between two turns, and a fresh vector each
  // time would grow (and give back) megabytes at every turn. Owner's thread only.
  std::vector<Report> spare_;
};
