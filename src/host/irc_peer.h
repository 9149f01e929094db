// SPDX-License-Identifier: GPL-3.0-or-later
// One IRC connection of the game master or of a simulated player, on Qt Network in the
// caller's event loop: registers the nickname, answers PING, hands over every line, and
// comes back by itself when the link drops.
//
// What it sends is paced to what the server has taken: a server reads a link's lines
// into a queue of its own ("RecvQ") and drops a link whose queue overflows, which a busy
// server whose loop falls behind lets happen at any rate. Each burst ends with a PING of
// ours; the server answers it only after it has handled every line before it, and no more
// than kWindow bytes go out that it has not yet answered for.
#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "logic/irc/irc_line.h"

namespace host {

class IrcPeer {
 public:
  struct Hooks {
    std::function<void()> Registered;          // the server's welcome arrived
    std::function<void(const IrcLine&)> Line;  // every other line, split
    std::function<void()> Lost;                // the link ended (a reconnect follows)
  };
  // Bytes sent that the server has not yet answered for, at most (a single longer line
  // goes out alone). Far below the receive queue of any server's default.
  static constexpr int64_t kWindow = 1024;

  IrcPeer(std::string server, int port, std::string nick, Hooks hooks, int reconnectMs = 1000);
  ~IrcPeer();

  void Open();
  void Send(std::string_view line);  // CP1251 bytes, without the line end
  // Runs `done` once the server has handled every line sent so far; never when the
  // link ends before that.
  void AfterSent(std::function<void()> done);
  void Close(std::string_view quitMessage);
  void Drop() { socket_->abort(); }
  const std::string& Nick() const { return nick_; }
  bool Registered() const { return registered_; }
  // Why the last link ended, in the server's words when it gave them ("ERROR :...").
  const std::string& EndReason() const { return endReason_; }
  // Lines waiting for the server to take the earlier ones.
  size_t Waiting() const { return waiting_.size(); }

 private:
  void OnData();
  void OnLine(std::string_view line);
  void Write(const QByteArray& bytes);
  void Pump();
  void Confirmed(uint64_t token);
  void ForgetLink();

  std::string server_;
  int port_;
  std::string nick_;
  Hooks hooks_;
  int reconnectMs_;
  bool registered_ = false, closing_ = false;
  std::unique_ptr<QTcpSocket> socket_;
  QTimer retry_;
  QByteArray buffer_;
  std::string endReason_;

  // Pacing: lines in order, the bytes written and answered for since the link came up,
  // our PINGs (token, bytes written up to it) and the callers waiting for a position.
  struct Mark {
    uint64_t Token;
    int64_t At;
  };
  struct Waiter {
    int64_t At;
    std::function<void()> Done;
  };
  std::deque<QByteArray> waiting_;
  int64_t written_ = 0, answered_ = 0, queuedBytes_ = 0;
  uint64_t nextToken_ = 1;
  std::deque<Mark> marks_;
  std::deque<Waiter> waiters_;
  bool pumpPosted_ = false;
  QObject context_;  // the pump's posted calls die with the peer
};

}  // namespace host
