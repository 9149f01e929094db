// SPDX-License-Identifier: GPL-3.0-or-later
// The link as connection control drives it: the network thread in the client, a
// stand-in where there is no network (the replay tool, logic tests).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class LinkControl {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  // The client's one clock (the session's), which every rule that reads time reads.
  using ClockFn = std::function<TimePoint()>;
  virtual ~LinkControl() = default;
  // Asynchronous; the owner reports the result to Connection::OnConnected.
  virtual void Connect(const std::string& host, const std::string& port, bool tls) = 0;
  virtual bool Connecting() const = 0;
  virtual bool IsConnected() const = 0;
  virtual void SetSecret(const std::string& password) = 0;
  // Other forms of the password on the wire (the SASL payload), masked like it.
  virtual void SetExtraSecrets(const std::vector<std::string>& /*secrets*/) {}
  virtual void Pause() = 0;
  virtual void Resume() = 0;
  virtual void Close() = 0;
  // When the last line arrived (or the link was made).
  virtual TimePoint LastReceived() const = 0;
  // A note of the client's own for the traffic log (why a link ended, a reconnect).
  virtual void LogNote(const std::string& /*text*/) {}
  // A queued line dropped at the end or the start of a link, for the traffic log.
  virtual void LogUnsent(const std::string& /*line*/, std::string_view /*why*/) {}
};

// No network at all: never connected, every request ignored.
class NoLink : public LinkControl {
 public:
  void Connect(const std::string&, const std::string&, bool) override {}
  bool Connecting() const override { return false; }
  bool IsConnected() const override { return false; }
  void SetSecret(const std::string&) override {}
  void Pause() override {}
  void Resume() override {}
  void Close() override {}
  TimePoint LastReceived() const override { return {}; }
};
