// SPDX-License-Identifier: GPL-3.0-or-later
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
  // The server PINGs a client that has been silent for `pingFreqSeconds`.
  bool Start(int pingFreqSeconds = 120);
  // Starts it again on the same ports and folder (after Kill).
  bool Restart();
  // Kills the IRC server at once, as a crash would.
  void Kill();
  // Stops the services alone, and starts them again; false when they did not start.
  void StopServices();
  bool StartServices();
  // Stops the network. A test fails here when the server or its services ended on their
  // own while it ran (a crash that no client happened to notice).
  void Stop();
  ~IrcNetwork() { Stop(); }
  // Whether the server and the services that this network started still run.
  bool Alive() const;

  int Port() const { return ircPort_; }
  // NickServ as the services ship it, without the game network's short "I" command.
  // Set before Start.
  bool StockNickServ = false;
  // The server listens with TLS as well, on TlsPort(), with a self-signed certificate.
  // Set before Start.
  bool WithTls = false;
  int TlsPort() const { return tlsPort_; }
  const std::string& Dir() const { return dir_; }

 private:
  bool Run(const std::string& extra = {});
  std::string ircd_, services_;
  std::string dir_;
  int ircPort_ = 0, linkPort_ = 0, tlsPort_ = 0;
  int pingFreq_ = 120;
  bool running_ = false;          // started and not stopped since
  bool serverKilled_ = false;     // by Kill, on purpose
  bool servicesStopped_ = false;  // by StopServices, on purpose
};

// A scripted user (the game bot or another player): every Say line goes out raw.
class Puppet {
 public:
  Puppet(int port, const std::string& nick, const std::string& channel = "");
  ~Puppet();
  bool Ready() const { return ready_; }
  // One raw IRC line, written as UTF-8 here and sent in Windows-1251.
  void Say(const std::string& utf8Line);
  // A barrier: returns once the server has handled every line said before it (its
  // PONG to the puppet's own PING came back), so what those lines cause for other
  // users is on its way to them. False when the answer never came.
  bool Sync();
  // Waits until a line from the server holds `utf8Text` (a service's answer to what the
  // puppet said); false when none came.
  bool Await(const std::string& utf8Text);

 private:
  FILE* in_ = nullptr;
  bool ready_ = false;
  std::string out_;  // the file the puppet prints to
  int syncs_ = 0;
  bool WaitForToken(const std::string& token);
};
