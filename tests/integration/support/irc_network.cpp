// SPDX-License-Identifier: GPL-3.0-or-later
#include "irc_network.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

namespace {

std::string SourceDir() {
  const char* src = std::getenv("MAFIA_SOURCE_DIR");
  // Without MAFIA_SOURCE_DIR, scripts are looked up relative to the working directory.
  return std::string(src ? src : ".");
}

// The network's scripts are the product's (the practice table starts the same network);
// the puppet is the tests' own.
std::string NetworkScripts() {
  return SourceDir() + "/scripts/irc-network";
}
std::string SupportDir() {
  return SourceDir() + "/tests/integration/support";
}

// The address keeps port zero, so bind lets the kernel pick a free loopback port, which
// getsockname reads back. The socket is closed at once, so the port is free but not reserved, and
// two calls can return the same number.
int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

std::string ReadPid(const std::string& file) {
  std::ifstream in(file);
  std::string pid;
  in >> pid;
  // Only a plain run of digits counts as a pid. Anything else, including a missing file, gives an
  // empty string, which Runs, Kill and StopServices treat as no process.
  return std::regex_match(pid, std::regex("[0-9]+")) ? pid : "";
}

// A process that runs: not gone, and not a zombie that nobody has reaped yet.
bool Runs(const std::string& pid) {
  // Signal 0 only tests that the pid exists. In /proc/<pid>/stat the state letter follows the last
  // ')', which is searched from the end because the command name itself may contain one.
  if (pid.empty() || ::kill(std::stoi(pid), 0) != 0) return false;
  std::ifstream stat("/proc/" + pid + "/stat");
  std::string line;
  std::getline(stat, line);
  const auto close = line.rfind(')');
  return close == std::string::npos || line.compare(close, 3, ") Z") != 0;
}

}  // namespace

bool IrcNetwork::Alive() const {
  // A server killed on purpose or services stopped on purpose count as alive, so Stop does not
  // report them as having ended by themselves.
  return (serverKilled_ || Runs(ReadPid(dir_ + "/ircd.pid"))) &&
         (servicesStopped_ || Runs(ReadPid(dir_ + "/services.pid")));
}

// Settings go to the start script as environment assignments before its path, with its output kept
// in start.log, and exit status zero means started. Only a full start, with empty extra, clears
// serverKilled_.
bool IrcNetwork::Run(const std::string& extra) {
  const std::string cmd =
      extra + "IRCD=" + ircd_ + " SERVICES=" + services_ +
      (StockNickServ ? " STOCK_NICKSERV=1" : "") + " OWNER_PID=" + std::to_string(::getpid()) +
      " PINGFREQ=" + std::to_string(pingFreq_) +
      (tlsPort_ ? " TLS_PORT=" + std::to_string(tlsPort_) : std::string()) + " RUN_DIR='" + dir_ +
      "' IRC_PORT=" + std::to_string(ircPort_) + " LINK_PORT=" + std::to_string(linkPort_) + " '" +
      NetworkScripts() + "/start_network.sh' > '" + dir_ + "/start.log' 2>&1";
  const bool started = std::system(cmd.c_str()) == 0;
  if (started) {
    running_ = true;
    if (extra.empty()) serverKilled_ = false;
    servicesStopped_ = false;
  }
  return started;
}

bool IrcNetwork::Start(int pingFreqSeconds) {
  pingFreq_ = pingFreqSeconds;
  // mkdtemp rewrites the trailing X's in place, so tmpl becomes the run directory's path.
  char tmpl[] = "/tmp/mafia-irc-XXXXXX";
  if (!::mkdtemp(tmpl)) return false;
  dir_ = tmpl;
  ircPort_ = FreePort();
  linkPort_ = FreePort();
  while (linkPort_ == ircPort_) linkPort_ = FreePort();
  if (WithTls)
    while (tlsPort_ == 0 || tlsPort_ == ircPort_ || tlsPort_ == linkPort_) tlsPort_ = FreePort();
  return Run();
}

bool IrcNetwork::Restart() {
  // The same directory and ports are reused, so clients can reconnect to the same port.
  Stop();
  return Run();
}

void IrcNetwork::Kill() {
  const std::string pid = ReadPid(dir_ + "/ircd.pid");
  // The flag is set before the signal so that Alive no longer requires the server. SIGKILL gives
  // the server no chance to clean up.
  serverKilled_ = true;
  if (!pid.empty()) std::system(("kill -KILL " + pid).c_str());
}

void IrcNetwork::StopServices() {
  const std::string pid = ReadPid(dir_ + "/services.pid");
  if (pid.empty()) return;
  servicesStopped_ = true;
  std::system(("kill -TERM " + pid).c_str());
  // After SIGTERM, this waits up to 50 × 100 ms = 5 s for the services process to be gone.
  for (int i = 0; i < 50 && std::system(("kill -0 " + pid + " 2>/dev/null").c_str()) == 0; ++i)
    ::usleep(100000);
}

bool IrcNetwork::StartServices() {
  return Run("ONLY_SERVICES=1 ");
}

void IrcNetwork::Stop() {
  if (dir_.empty()) return;
  // The liveness check runs only on the first Stop after a start, while the stop script runs every
  // time.
  if (running_) {
    EXPECT_TRUE(Alive()) << "the IRC server or its services ended by themselves; their logs: "
                         << dir_ << "/logs";
    running_ = false;
  }
  std::system(
      ("'" + NetworkScripts() + "/stop_network.sh' '" + dir_ + "' >/dev/null 2>&1").c_str());
}

Puppet::Puppet(int port, const std::string& nick, const std::string& channel) {
  // The puppet's "ready" goes to a file: the pipe carries the script the other way.
  const std::string ready = std::filesystem::temp_directory_path() /
                            ("puppet-" + nick + "-" + std::to_string(::getpid()));
  // Any ready file left under the same nick and pid is removed first, so an old "ready" is not
  // mistaken for this puppet's.
  std::filesystem::remove(ready);
  out_ = ready;
  const std::string cmd = "python3 '" + SupportDir() + "/puppet.py' " + std::to_string(port) + " " +
                          nick + " '" + channel + "' > '" + ready + "'";
  // Close-on-exec: a server started later must not hold the pipe, or the puppet
  // never sees the end of its script.
  in_ = ::popen(cmd.c_str(), "we");
  // This polls for "ready" up to 200 × 50 ms = 10 s. On timeout, or if popen failed, ready_ stays
  // false.
  for (int i = 0; i < 200 && in_; ++i) {
    std::ifstream f(ready);
    std::string word;
    if (f >> word && word == "ready") {
      ready_ = true;
      break;
    }
    ::usleep(50000);
  }
}

Puppet::~Puppet() {
  if (in_) ::pclose(in_);
  std::filesystem::remove(out_);
}

bool Puppet::Sync() {
  if (!in_) return false;
  // Each barrier gets a new number, so a token already in the output file cannot satisfy a later
  // wait.
  const std::string token = "barrier-" + std::to_string(++syncs_);
  Say("sync " + token);
  return WaitForToken(token);
}

bool Puppet::Await(const std::string& utf8Text) {
  if (!in_) return false;
  const std::string token = "barrier-" + std::to_string(++syncs_);
  Say("await " + token + " " + utf8Text);
  return WaitForToken(token);
}

bool Puppet::WaitForToken(const std::string& token) {
  // The whole output file is reread on each try, up to 1000 × 25 ms = 25 s, before giving up.
  for (int i = 0; i < 1000; ++i) {
    std::ifstream f(out_);
    for (std::string word; f >> word;)
      if (word == token) return true;
    ::usleep(25000);
  }
  return false;
}

void Puppet::Say(const std::string& utf8Line) {
  if (!in_) return;
  std::fputs((utf8Line + "\n").c_str(), in_);
  // The flush makes the puppet see the line at once, not when the pipe's buffer fills.
  std::fflush(in_);
}
