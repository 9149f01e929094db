// SPDX-License-Identifier: GPL-3.0-or-later
// A headless client for the IRC-link tests: the shared state, a recording view, a
// stand-in for the network thread with a clock the test turns, and the session that
// the window would drive.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "logic/irc/irc_session.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "support/scratch_folder.h"

// Records what connection control asked of the link; the test decides its answers.
class FakeLink : public LinkControl {
 public:
  bool connecting = false, connected = false, running = false;
  int connects = 0, closes = 0;
  std::string host, port, secret;
  std::vector<std::string> extraSecrets;
  TimePoint lastReceived{};

  void Connect(const std::string& h, const std::string& p, bool) override {
    ++connects;
    connecting = true;
    host = h;
    port = p;
  }
  bool Connecting() const override { return connecting; }
  bool IsConnected() const override { return connected; }
  void SetSecret(const std::string& password) override { secret = password; }
  void SetExtraSecrets(const std::vector<std::string>& s) override { extraSecrets = s; }
  void Pause() override { running = false; }
  void Resume() override { running = true; }
  void Close() override {
    connected = false;
    ++closes;
  }
  TimePoint LastReceived() const override { return lastReceived; }
};

class IrcTest : public ::testing::Test {
 protected:
  using Clock = std::chrono::steady_clock;

  IrcTest() {
    s.view = &view;
    s.Cfg = {"127.0.0.1", "16667", "#veskzone", "Dasha", "secret12", "VeskBot"};
    session = std::make_unique<IrcSession>(s, link, log2, log3);
    session->Conn.Now = [this] { return now; };
  }

  // Connects through SB1 and the link's success report.
  void Connect() {
    session->Conn.SB1Click();
    link.connecting = false;
    link.connected = true;
    link.lastReceived = now;
    session->Conn.OnConnected(true, {});
    Sent();
    view.Reset();
  }
  void Feed(std::initializer_list<std::string_view> lines) {
    for (std::string_view l : lines) session->Dispatch.Dispatch(l);
  }
  // Takes every line queued for the server.
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    while (auto l = s.Queues.PeekOut()) {
      out.push_back(*l);
      s.Queues.PopOut();
    }
    return out;
  }
  std::vector<std::string> Nicks() const {
    std::vector<std::string> out;
    for (const auto& u : s.Users.ChL) out.push_back(u.Nick);
    return out;
  }
  std::vector<std::string> Board() const {
    std::vector<std::string> out;
    for (const auto& p : s.Players) out.push_back(p->Name);
    return out;
  }

  ScratchFolder dir_{"irc-test"};
  std::string log2 = dir_ / "log2.txt", log3 = dir_ / "log3.txt";
  RecordingView view;
  ClientState s;
  FakeLink link;
  Clock::time_point now = Clock::time_point{} + std::chrono::hours(1);
  std::unique_ptr<IrcSession> session;
};

inline std::string Cp(std::string_view cp) {
  return std::string(cp);
}
