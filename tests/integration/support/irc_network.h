// The integration tests' private IRC network (an IRC server with its services on
// loopback, started and stopped by the scripts beside this file) and the scripted users
// that talk on it.
#pragma once

#include <cstdio>
#include <string>

class IrcNetwork {
 public:
  // The server and the services package: "inspircd"/"anope" (the default),
  // "inspircd"/"atheme", "ngircd"/"anope".
  explicit IrcNetwork(std::string ircd = "inspircd", std::string services = "anope")
      : ircd_(std::move(ircd)), services_(std::move(services)) {}
  // Starts the network on free ports in a new temporary folder; false on failure.
  bool Start();
  // Starts it again on the same ports and folder (after Kill).
  bool Restart();
  // Kills the IRC server at once, as a crash would.
  void Kill();
  void Stop();
  ~IrcNetwork() { Stop(); }

  int Port() const { return ircPort_; }
  const std::string& Dir() const { return dir_; }

 private:
  bool Run();
  std::string ircd_, services_;
  std::string dir_;
  int ircPort_ = 0, linkPort_ = 0;
};

// A scripted user (the game bot or another player): every Say line goes out raw.
class Puppet {
 public:
  Puppet(int port, const std::string& nick, const std::string& channel = "");
  ~Puppet();
  bool Ready() const { return ready_; }
  // One raw IRC line, written as UTF-8 here and sent in Windows-1251.
  void Say(const std::string& utf8Line);

 private:
  FILE* in_ = nullptr;
  bool ready_ = false;
};
