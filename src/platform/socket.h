// SPDX-License-Identifier: GPL-3.0-or-later
// The system's TCP sockets behind one small interface: BSD sockets on POSIX, Winsock
// (with WSAPoll) on Windows. Errors come as errno values on both systems (Winsock's own
// codes are mapped onto them), so that KindOfErrno types them alike; a write to a
// socket the peer has reset gives EPIPE and never ends the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <vector>

namespace sock {

#ifdef _WIN32
using Handle = std::uintptr_t;  // a SOCKET
inline constexpr Handle kNone = ~Handle{0};
#else
using Handle = int;
inline constexpr Handle kNone = -1;
#endif

// What a poll watches for and reports.
enum Event : short {
  kIn = 1,        // data, the end of the stream, or a connection to accept
  kOut = 2,       // the socket takes more bytes (or a connect finished)
  kError = 4,     // reported only
  kHangUp = 8,    // reported only
  kInvalid = 16,  // reported only: not a socket
};

struct PollSlot {
  Handle handle = kNone;  // a slot with kNone is skipped
  short events = 0;
  short revents = 0;
};

// Waits until a slot is ready or `timeoutMs` passed (-1: no limit); an interrupted wait
// goes on. The count of ready slots, 0 on time-out, -1 on an error.
int Poll(PollSlot* slots, std::size_t count, int timeoutMs);
// One socket: whether any of `events` (or an error or hang-up) came within the time.
bool PollOne(Handle h, short events, int timeoutMs);

// One address a name resolved to, with the system's own form of it.
struct Address {
  int family = 0;
  int type = 0;
  int protocol = 0;
  std::vector<unsigned char> bytes;  // the sockaddr
};
// The TCP addresses of `host` at the decimal `port`; empty with the resolver's words in
// `why` when it finds none.
std::vector<Address> Resolve(const std::string& host, const std::string& port, std::string& why);

// A new non-blocking TCP socket for the address's family, that no child process
// inherits; kNone with LastError().
Handle Open(const Address& address);
// Starts a connect: 0 when connected at once, EINPROGRESS while it goes on, or the error.
int StartConnect(Handle h, const Address& address);
// Whether a connect under way finished (made or failed) within the time.
bool WaitConnected(Handle h, int timeoutMs);
// The error a finished non-blocking connect left on the socket (0: connected).
int PendingError(Handle h);
void KeepAlive(Handle h);
void Close(Handle h);

enum RecvFlags { kPeek = 1 };
// Like recv, in the socket's own mode: the bytes read, 0 at the end of the stream, -1 with
// LastError() (EAGAIN on a non-blocking socket with nothing there yet).
long Recv(Handle h, void* buf, std::size_t size, int flags = 0);
// Like send, without a signal: -1 with LastError(), EPIPE on a link the peer has reset.
long Send(Handle h, const void* buf, std::size_t size);

// A send on a link the peer has reset gives EPIPE instead of ending the process, also for
// writes that do not go through Send (OpenSSL's): on POSIX SIGPIPE is blocked on the
// calling thread; Winsock raises no signal.
void IgnoreBrokenPipe();

// The last socket call's error as an errno value.
int LastError();
// A socket error's words (strerror on POSIX; the same English words on Windows).
std::string ErrorText(int err);

// A listening socket on 127.0.0.1 at a port the system picks, and that port; kNone on
// failure. For the wake-up's socket pair and for test servers.
Handle ListenLoopback(int& port, int backlog = 4);
// Takes a waiting connection from a listening socket; kNone when none is there.
Handle Accept(Handle listener);
// A blocking connect to 127.0.0.1:port; kNone on failure.
Handle ConnectLoopback(int port);

// Hard close: the next close sends a reset instead of an orderly end.
void SetResetOnClose(Handle h);

// Whether `host` is an IPv4 or IPv6 address written out, not a name.
bool IsIpLiteral(const std::string& host);

}  // namespace sock
