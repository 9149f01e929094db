// SPDX-License-Identifier: GPL-3.0-or-later
#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/socket.h"

namespace sock {

namespace {

// Only kIn and kOut are passed to poll(); any other bit in `events` is dropped, since poll reports
// errors and hang-ups without being asked.
short ToSystem(short events) {
  return static_cast<short>(((events & kIn) ? POLLIN : 0) | ((events & kOut) ? POLLOUT : 0));
}

// Error, hang-up and invalid-handle bits come back even for a slot that asked only for kIn or
// kOut, so callers must test them too.
short FromSystem(short revents) {
  short out = 0;
  if (revents & POLLIN) out |= kIn;
  if (revents & POLLOUT) out |= kOut;
  if (revents & POLLERR) out |= kError;
  if (revents & POLLHUP) out |= kHangUp;
  if (revents & POLLNVAL) out |= kInvalid;
  return out;
}

}  // namespace

// At most eight slots fit the stack array; a larger `count` fails at once with EINVAL and nothing
// is watched.
int Poll(PollSlot* slots, std::size_t count, int timeoutMs) {
  pollfd fds[8];
  if (count > sizeof fds / sizeof fds[0]) {
    errno = EINVAL;
    return -1;
  }
  for (std::size_t i = 0; i < count; ++i) fds[i] = {slots[i].handle, ToSystem(slots[i].events), 0};
  int rc;
  do {
    // An interrupted poll restarts with the full `timeoutMs`, so signals can stretch the wait past
    // it.
    rc = ::poll(fds, count, timeoutMs);
  } while (rc < 0 && errno == EINTR);
  // On a time-out (0) or failure (-1) every slot's `revents` is set to zero, so nothing from an
  // earlier call is left behind.
  for (std::size_t i = 0; i < count; ++i)
    slots[i].revents = rc > 0 ? FromSystem(fds[i].revents) : 0;
  return rc;
}

// True when the handle is ready for `events` or has an error, hang-up or invalid handle; false on
// a time-out or a failed poll.
bool PollOne(Handle h, short events, int timeoutMs) {
  PollSlot slot{h, events, 0};
  return Poll(&slot, 1, timeoutMs) > 0 && (slot.revents & (events | kError | kHangUp | kInvalid));
}

// Each result's socket address is copied byte for byte into the Address, so it stays valid after
// freeaddrinfo. AI_NUMERICSERV makes a non-numeric `port` fail the lookup; then the list is empty
// and `why` holds the resolver's text.
std::vector<Address> Resolve(const std::string& host, const std::string& port, std::string& why) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::vector<Address> out;
  if (const int rc = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    why = ::gai_strerror(rc);
    return out;
  }
  for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
    const auto* b = reinterpret_cast<const unsigned char*>(ai->ai_addr);
    out.push_back({ai->ai_family, ai->ai_socktype, ai->ai_protocol, {b, b + ai->ai_addrlen}});
  }
  ::freeaddrinfo(found);
  if (out.empty()) why = "no address";
  return out;
}

Handle Open(const Address& address) {
  // Non-blocking and close-on-exec from creation, so StartConnect normally returns EINPROGRESS.
  return ::socket(address.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, address.protocol);
}

int StartConnect(Handle h, const Address& address) {
  if (::connect(h, reinterpret_cast<const sockaddr*>(address.bytes.data()),
                static_cast<socklen_t>(address.bytes.size())) == 0)
    return 0;
  return errno;
}

bool WaitConnected(Handle h, int timeoutMs) {
  return PollOne(h, kOut, timeoutMs);
}

// After WaitConnected, SO_ERROR holds the connect's outcome: 0 for success or an errno such as
// ECONNREFUSED; if getsockopt itself fails, its errno is returned.
int PendingError(Handle h) {
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(h, SOL_SOCKET, SO_ERROR, &err, &len) != 0) return errno;
  return err;
}

void KeepAlive(Handle h) {
  int on = 1;
  ::setsockopt(h, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
}

void SetResetOnClose(Handle h) {
  // Linger on with a zero time: close() drops unsent data and resets the connection instead of
  // closing it in order.
  const linger hard{1, 0};
  ::setsockopt(h, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
}

void Close(Handle h) {
  if (h != kNone) ::close(h);
}

long Recv(Handle h, void* buf, std::size_t size, int flags) {
  ssize_t n;
  do {
    // kPeek maps to MSG_PEEK, which leaves the bytes queued for the next read; other flag bits are
    // ignored.
    n = ::recv(h, buf, size, (flags & kPeek) ? MSG_PEEK : 0);
  } while (n < 0 && errno == EINTR);
  return n;
}

long Send(Handle h, const void* buf, std::size_t size) {
  ssize_t n;
  do {
    // MSG_NOSIGNAL: a write to a broken link fails with EPIPE instead of raising SIGPIPE.
    n = ::send(h, buf, size, MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  return n;
}

void IgnoreBrokenPipe() {
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  // Blocks SIGPIPE for the calling thread only, and for threads it starts afterwards.
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

int LastError() {
  return errno;
}

std::string ErrorText(int err) {
  return std::strerror(err);
}

// Binding port 0 lets the kernel pick a free loopback port, which getsockname reads back into
// `port`; any failing step closes the socket and returns kNone.
Handle ListenLoopback(int& port, int backlog) {
  const Handle h = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (h < 0) return kNone;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  if (::bind(h, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(h, backlog) != 0 ||
      ::getsockname(h, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    ::close(h);
    return kNone;
  }
  port = ntohs(a.sin_port);
  return h;
}

Handle Accept(Handle listener) {
  int h;
  do {
    h = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  } while (h < 0 && errno == EINTR);
  return h < 0 ? kNone : h;
}

Handle ConnectLoopback(int port) {
  const Handle h = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (h < 0) return kNone;
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(h, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    ::close(h);
    return kNone;
  }
  return h;
}

// True for IPv4 or IPv6 address text; a host name gives false.
bool IsIpLiteral(const std::string& host) {
  in6_addr a6;
  in_addr a4;
  return ::inet_pton(AF_INET, host.c_str(), &a4) == 1 ||
         ::inet_pton(AF_INET6, host.c_str(), &a6) == 1;
}

}  // namespace sock
