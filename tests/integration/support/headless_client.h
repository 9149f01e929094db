// A headless client for the integration tests: the client's own logic, network thread
// and TCP client, with the window's timers turned into a loop the test runs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "irc_network.h"
#include "logic/bot/translator.h"
#include "logic/irc/irc_session.h"
#include "logic/irc/net_thread.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"

using namespace std::chrono_literals;

// A headless client: the window's timers become a loop, its queued calls a list.
class Client {
 public:
  Client(const IrcNetwork& network, std::string nick, std::string pass = "Secret-pass-42") {
    dir_ =
        std::filesystem::path(network.Dir()) / ("client-" + nick + "-" + std::to_string(++count_));
    std::filesystem::create_directories(dir_);
    s.view = &view;
    s.Cfg = {"127.0.0.1", std::to_string(network.Port()), "#veskzone", nick, pass, "VeskBot"};
    const std::string src = std::getenv("MAFIA_SOURCE_DIR") ? std::getenv("MAFIA_SOURCE_DIR") : ".";
    EXPECT_TRUE(LoadTemplateFile(s, src + "/data/botmsgs.txt"));
    NetThread::Hooks hooks;
    hooks.Echo = [this](std::string line) { Post([this, line] { echo.push_back(line); }); };
    hooks.Connected = [this](bool ok, LinkError error) {
      Post([this, ok, error] { session->Conn.OnConnected(ok, error); });
    };
    hooks.LinkEnded = [this](LinkError why) {
      Post([this, why] { session->Conn.OnLinkEnded(why); });
    };
    thread = std::make_unique<NetThread>(s.Queues, LogPath(), hooks);
    link = std::make_unique<NetThreadLink>(*thread);
    session = std::make_unique<IrcSession>(s, *link, (dir_ / "log2.txt").string());
    session->Conn.Spread = [] { return 1.0; };  // reconnect delays without the random spread
  }
  ~Client() {
    thread->Stop();
    thread.reset();
  }

  std::string LogPath() const { return (dir_ / "log.txt").string(); }

  // Runs the main thread's timers until `done` holds or `limit` passes.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 15s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      Tick();
      if (done()) return true;
      std::this_thread::sleep_for(20ms);
    }
    return done();
  }
  void Tick() {
    std::deque<std::function<void()>> calls;
    {
      std::lock_guard lock(m_);
      calls.swap(calls_);
    }
    for (auto& c : calls) c();
    while (session->Dispatch.Pending()) session->Dispatch.Timer1Timer();
    session->Conn.ReconnectTick();
    // The action timer ticks every 700 ms.
    const auto now = std::chrono::steady_clock::now();
    if (now - lastAction_ >= 700ms) {
      lastAction_ = now;
      session->Actions.ActionTimerTimer();
    }
  }
  bool Chatted(std::string_view utf8) const {
    const std::string cp = cp1251::FromUtf8(utf8);
    for (const auto& l : view.Chat)
      if (l == cp) return true;
    return false;
  }
  bool Shows(std::string_view utf8) const { return view.Info == cp1251::FromUtf8(utf8); }
  bool ShowsStart(std::string_view utf8) const {
    return view.Info.rfind(cp1251::FromUtf8(utf8), 0) == 0;
  }
  // The log holds every line the thread received or sent, as echoed, and the client's
  // own notes ("*** ...") besides.
  void ExpectLogHoldsTheEcho() const {
    std::string log;
    ASSERT_TRUE(textfile::ReadAll(LogPath(), log));
    std::string traffic;
    for (std::size_t p = 0; p < log.size();) {
      const std::size_t end = log.find("\r\n", p);
      const std::string line = log.substr(p, end - p);
      if (line.rfind("*** ", 0) != 0) traffic += line + "\r\n";
      p = end == std::string::npos ? log.size() : end + 2;
    }
    std::string echoed;
    for (const auto& l : echo) echoed += l + "\r\n";
    EXPECT_EQ(traffic, echoed);
  }
  // Whether the info bar ever showed a text that begins with `utf8`.
  bool Showed(std::string_view utf8) const {
    const std::string cp = cp1251::FromUtf8(utf8);
    for (const auto& call : view.InfoCalls)
      if (call.first.rfind(cp, 0) == 0) return true;
    return false;
  }
  // Everything the info bar showed, for a failure message.
  std::string InfoHistory() const {
    std::string out;
    for (const auto& call : view.InfoCalls) out += cp1251::ToUtf8(call.first) + "\n";
    return out;
  }
  // Whether a line that begins with `start` went out (as the echo shows it).
  bool Sent(std::string_view start) const {
    const std::string echoed = ">>> " + std::string(start);
    for (const auto& l : echo)
      if (l.rfind(echoed, 0) == 0) return true;
    return false;
  }
  bool HasUser(std::string_view nick) const { return FindOnChannel(s.Users, nick) >= 0; }
  bool InChannel() const { return HasUser(s.Cfg.Nick) && s.Game.Phase != PhaseUnknown; }

  RecordingView view;
  ClientState s;
  std::unique_ptr<NetThread> thread;
  std::unique_ptr<NetThreadLink> link;
  std::unique_ptr<IrcSession> session;
  std::vector<std::string> echo;  // everything the network thread echoed

 private:
  void Post(std::function<void()> call) {
    std::lock_guard lock(m_);
    calls_.push_back(std::move(call));
  }
  std::filesystem::path dir_;
  std::mutex m_;
  std::deque<std::function<void()>> calls_;
  std::chrono::steady_clock::time_point lastAction_{};
  static inline int count_ = 0;  // a folder per client, even for the same nickname
};
