// SPDX-License-Identifier: GPL-3.0-or-later
// The client without a window: its shared state, a view that records what the logic
// shows, and the very session driver the window runs, turned by the test. The driver's
// clock is the real one, which a test may move forward (Advance) to reach the slow
// timers: the keep-alive, the silence check, the delayed actions. Moved, it is moved for
// everything that reads time: the connection, the dispatcher, the network thread.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "logic/irc/client_session.h"
#include "logic/recording_view.h"
#include "logic/state.h"

class HeadlessClient {
 public:
  using Clock = ClientSession::Clock;

  // The traffic logs go into `dir` (log.txt, log2.txt, log3.txt).
  explicit HeadlessClient(const std::string& dir);
  virtual ~HeadlessClient();
  HeadlessClient(const HeadlessClient&) = delete;
  HeadlessClient& operator=(const HeadlessClient&) = delete;

  // One turn of the loop, then EachTurn.
  void Turn();
  // Turns until `done` holds or `limit` of real time passes; between turns it sleeps
  // until the driver's next turn, a report of the network thread, or at most 10 ms
  // (BetweenTurns, when set, runs then: a game master's event loop).
  bool RunUntil(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(15));
  // Moves the client's clock forward by `d`, then runs one turn.
  void Advance(Clock::duration d);
  Clock::time_point Now() const { return Clock::now() + offset_.load(); }

  std::string LogPath() const { return dir_ + "/log.txt"; }

  // What the test does after each turn (a player's policy) and while waiting between them.
  std::function<void()> EachTurn;
  std::function<void()> BetweenTurns;

  // A recording view that also keeps the network thread's debug echo.
  struct EchoView : RecordingView {
    std::vector<std::string>* echo = nullptr;
    void DebugEcho(std::string_view line) override { echo->emplace_back(line); }
  };
  EchoView view;
  ClientState s;
  std::vector<std::string> echo;  // everything the network thread echoed, in order
  std::unique_ptr<ClientSession> driver;
  IrcSession* session = nullptr;  // the driver's
  NetThread* thread = nullptr;    // the driver's

 private:
  std::string dir_;
  std::atomic<Clock::duration> offset_{};  // the network thread reads the clock too
  Clock::time_point next_{};
  std::mutex m_;
  std::condition_variable cv_;
  bool woken_ = false;
};
