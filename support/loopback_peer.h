// SPDX-License-Identifier: GPL-3.0-or-later
// A plain server on 127.0.0.1 that plays the IRC server in the network tests, on the
// platform's sockets (BSD sockets or Winsock). No Qt here, so the thread tests can also
// run under ThreadSanitizer and under Wine.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

#include "platform/socket.h"

class LoopbackPeer {
 public:
  LoopbackPeer() { listen_ = sock::ListenLoopback(port_); }
  ~LoopbackPeer() {
    Drop();
    sock::Close(listen_);
  }

  std::string Port() const { return std::to_string(port_); }
  sock::Handle Fd() const { return conn_; }

  // Takes the next incoming connection; false when none comes within the time.
  bool Accept(int timeoutMs = 5000) {
    Drop();
    if (!sock::PollOne(listen_, sock::kIn, timeoutMs)) return false;
    conn_ = sock::Accept(listen_);
    return conn_ != sock::kNone;
  }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const long n = sock::Send(conn_, bytes.data(), bytes.size());
      if (n <= 0) return;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
  }

  // Reads until `lines` line feeds have come (or the time is up) and returns the bytes.
  std::string Read(int lines, int timeoutMs = 5000) {
    std::string got;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    int seen = 0;
    while (seen < lines && std::chrono::steady_clock::now() < end) {
      if (!sock::PollOne(conn_, sock::kIn, 20)) continue;
      char buf[4096];
      const long n = sock::Recv(conn_, buf, sizeof buf);
      if (n <= 0) break;
      for (long i = 0; i < n; ++i) seen += buf[i] == '\n';
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }

  // True when the client ends the stream within the time (anything it sends first is
  // skipped).
  bool SeesEnd(int timeoutMs = 5000) {
    char buf[4096];
    while (sock::PollOne(conn_, sock::kIn, timeoutMs))
      if (sock::Recv(conn_, buf, sizeof buf) <= 0) return true;
    return false;
  }

  // Closes the accepted connection, as a server does after its closing line.
  void Drop() {
    sock::Close(conn_);
    conn_ = sock::kNone;
  }

 private:
  sock::Handle listen_ = sock::kNone;
  sock::Handle conn_ = sock::kNone;
  int port_ = 0;
};

// Polls `pred` until it holds or five seconds pass.
template <class Pred>
bool WaitFor(Pred pred, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!pred()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}
