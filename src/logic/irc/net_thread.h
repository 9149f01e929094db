// SPDX-License-Identifier: GPL-3.0-or-later
// The network thread: the only code that reads from and writes to the IRC server's
// socket. It meets the main thread at the two line queues and reports through hooks.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "logic/irc/line_queues.h"
#include "logic/irc/link_control.h"
#include "platform/link_error.h"
#include "platform/log_file.h"
#include "platform/waker.h"

class TcpClient;

class NetThread : public LinkControl {
 public:
  // Every hook is called on the network thread; the owner forwards it to its own
  // thread (the window uses queued calls). The thread never touches a widget.
  struct Hooks {
    std::function<void(std::string)>
        Echo;  // received cleaned line, or ">>> "+sent line, password masked
    std::function<void(bool ok, LinkError error)> Connected;  // result of Connect
    std::function<void(LinkError why)> LinkEnded;  // the socket closed or failed while running
    // Received lines went into an InQueue that the dispatcher had emptied: it has
    // work again. Called once per batch, never while lines are still waiting.
    std::function<void()> Arrived;
  };

  // Created paused; the thread itself starts at the first Connect. `clock` stamps the
  // arrival of lines (LastReceived); it is called on the network thread. Empty: the
  // steady clock.
  NetThread(LineQueues& queues, std::string logPath, Hooks hooks, ClockFn clock = {});
  ~NetThread() override;  // stops and joins
  NetThread(const NetThread&) = delete;
  NetThread& operator=(const NetThread&) = delete;

  // Asynchronous: DNS and TCP run on the network thread; the result comes through
  // Hooks.Connected. A Connect while one is under way is ignored.
  void Connect(const std::string& host, const std::string& port, bool tls) override;
  // Replaced by "***" in the echo and log copies of a line, never on the wire.
  void SetSecret(const std::string& password) override;
  // More texts masked like the password (its other forms on the wire).
  void SetExtraSecrets(const std::vector<std::string>& secrets) override;
  // A note of the client's own for "log.txt" (why a link ended, a reconnect). Any thread.
  void LogNote(const std::string& text) override;
  // A queued line that never went out: echoed and logged as ">!> " with the reason.
  void LogUnsent(const std::string& line, std::string_view why) override;
  // Returns once the thread waits at the top of its loop. The thread is woken at
  // once and never blocks inside a line, so this never hangs.
  void Pause() override;
  void Resume() override;
  void Stop();  // at exit; the thread ends and is joined
  void Close()
      override;  // closes the socket (meant for the main thread while paused); returns once closed
  // Whether the thread has been started (by the first Connect); main thread.
  bool Started() const { return thread_.joinable(); }
  bool IsConnected() const override;
  bool Connecting() const override;
  // When the last line arrived (or the link was made): the dead-link rule reads it.
  TimePoint LastReceived() const override;

  // Extra certificates (PEM) trusted besides the system's roots, for a test network
  // with its own authority. Takes effect at the next Connect.
  void SetExtraTrustedPem(std::string pem);

 private:
  struct ConnectRequest {
    std::string host, port;
    bool tls = false;
  };
  enum class Want { Paused, Running, Stopped };
  // The socket as the thread holds it; one value, so that no reader sees it both
  // connecting and open.
  enum class Socket { Closed, Connecting, Open };

  void Run();
  bool ServiceRequests(std::unique_lock<std::mutex>& lock);
  void RunOnce();
  bool Receive();
  bool HandOver(bool answer);
  bool SendQueued();
  bool SendNow(const std::string& line, LinkError& error);
  // Every end of a link comes here, after every line read before it was handed over
  // (`readRest`: what the socket still holds is read first).
  void EndLink(const LinkError& end, bool readRest);
  void Log(const std::string& text);
  void Show(const std::string& text);  // echo and log one line of traffic
  void Touch();
  void SocketClosed();  // an open socket was closed

  LineQueues& queues_;
  const Hooks hooks_;
  const ClockFn clock_;
  std::mutex logM_;  // the log is written by this thread and by LogNote
  LogFile log_;
  Waker waker_;
  std::unique_ptr<TcpClient> client_;  // created, used and destroyed on the network thread only

  mutable std::mutex m_;
  std::condition_variable cv_;
  Want want_ = Want::Paused;
  bool inBody_ = false;  // the thread is between the top of its loop and the next
  std::optional<ConnectRequest> connectReq_;
  bool closeReq_ = false;
  std::string extraPem_;

  std::atomic<Socket> socket_{Socket::Closed};
  std::atomic<bool> interrupt_{false};  // a pause, stop or close is waiting: leave the pass
  std::atomic<bool> stopping_{false};   // a stop gives up even a connect under way
  std::atomic<std::chrono::steady_clock::rep> lastReceived_{0};

  std::thread thread_;
};
