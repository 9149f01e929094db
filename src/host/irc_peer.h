// One IRC connection of the game master or of a simulated player, on Qt Network in the
// caller's event loop: registers the nickname, answers PING, hands over every line, and
// comes back by itself when the link drops.
#pragma once

#include <QByteArray>
#include <QTcpSocket>
#include <QTimer>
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
  IrcPeer(std::string server, int port, std::string nick, Hooks hooks, int reconnectMs = 1000);
  ~IrcPeer();

  void Open();
  void Send(std::string_view line);  // CP1251 bytes, without the line end
  void Close(std::string_view quitMessage);
  void Drop() { socket_->abort(); }
  const std::string& Nick() const { return nick_; }
  bool Registered() const { return registered_; }

 private:
  void OnData();
  void OnLine(std::string_view line);

  std::string server_;
  int port_;
  std::string nick_;
  Hooks hooks_;
  int reconnectMs_;
  bool registered_ = false, closing_ = false;
  std::unique_ptr<QTcpSocket> socket_;
  QTimer retry_;
  QByteArray buffer_;
};

}  // namespace host
