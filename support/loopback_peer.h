// SPDX-License-Identifier: GPL-3.0-or-later
// A plain POSIX server on 127.0.0.1 that plays the IRC server in the network tests.
// No Qt here, so the thread tests can also run under ThreadSanitizer.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <string_view>
#include <thread>

class LoopbackPeer {
 public:
  LoopbackPeer() {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(listen_, 4);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
  }
  ~LoopbackPeer() {
    Drop();
    ::close(listen_);
  }

  std::string Port() const { return std::to_string(port_); }
  int Fd() const { return conn_; }

  // Takes the next incoming connection; false when none comes within the time.
  bool Accept(int timeoutMs = 5000) {
    Drop();
    pollfd p{listen_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    conn_ = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    return conn_ >= 0;
  }

  void Send(std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(conn_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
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
      pollfd p{conn_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      char buf[4096];
      const ssize_t n = ::recv(conn_, buf, sizeof buf, 0);
      if (n <= 0) break;
      for (ssize_t i = 0; i < n; ++i) seen += buf[i] == '\n';
      got.append(buf, static_cast<std::size_t>(n));
    }
    return got;
  }

  // True when the client ends the stream within the time (anything it sends first is
  // skipped).
  bool SeesEnd(int timeoutMs = 5000) {
    pollfd p{conn_, POLLIN, 0};
    char buf[4096];
    while (::poll(&p, 1, timeoutMs) > 0)
      if (::recv(conn_, buf, sizeof buf, 0) <= 0) return true;
    return false;
  }

  // Closes the accepted connection, as a server does after its closing line.
  void Drop() {
    if (conn_ >= 0) ::close(conn_);
    conn_ = -1;
  }

 private:
  int listen_ = -1;
  int conn_ = -1;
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
