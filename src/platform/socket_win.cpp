// SPDX-License-Identifier: GPL-3.0-or-later
// Winsock: WSAPoll for poll, Winsock's error codes mapped onto errno values.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cerrno>
#include <mutex>

#include "platform/socket.h"

namespace sock {

namespace {

// Winsock is started once per process, by the first socket call, and left running.
void Startup() {
  // call_once runs WSAStartup a single time even when threads make their first socket calls
  // together; its result is not checked.
  static std::once_flag once;
  std::call_once(once, [] {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
  });
}

// Winsock codes become errno values so callers test the same constants on both systems;
// WSAEALREADY, a connect still under way, reads as EINPROGRESS, and any code not listed becomes
// EIO.
int MapError(int wsa) {
  switch (wsa) {
    case 0:
      return 0;
    case WSAEWOULDBLOCK:
      return EWOULDBLOCK;
    case WSAEINPROGRESS:
    case WSAEALREADY:
      return EINPROGRESS;
    case WSAEINTR:
      return EINTR;
    case WSAECONNREFUSED:
      return ECONNREFUSED;
    case WSAENETUNREACH:
    case WSAENETDOWN:
      return ENETUNREACH;
    case WSAEHOSTUNREACH:
    case WSAEHOSTDOWN:
      return EHOSTUNREACH;
    case WSAETIMEDOUT:
      return ETIMEDOUT;
    case WSAECONNRESET:
    case WSAENETRESET:
      return ECONNRESET;
    case WSAECONNABORTED:
    case WSAESHUTDOWN:
      return EPIPE;  // the link broke under a write
    case WSAENOTCONN:
      return ENOTCONN;
    case WSAENOTSOCK:
      return ENOTSOCK;
    case WSAEINVAL:
      return EINVAL;
    case WSAEADDRINUSE:
      return EADDRINUSE;
    case WSAEADDRNOTAVAIL:
      return EADDRNOTAVAIL;
    case WSAEAFNOSUPPORT:
      return EAFNOSUPPORT;
    case WSAEMFILE:
      return EMFILE;
    case WSAENOBUFS:
      return ENOBUFS;
    default:
      return EIO;
  }
}

// Only the normal-data bits are asked for; other bits in `events` are dropped.
short ToSystem(short events) {
  return static_cast<short>(((events & kIn) ? POLLRDNORM : 0) | ((events & kOut) ? POLLWRNORM : 0));
}

short FromSystem(short revents) {
  short out = 0;
  // Priority data (POLLRDBAND) also counts as readable.
  if (revents & (POLLRDNORM | POLLRDBAND)) out |= kIn;
  if (revents & POLLWRNORM) out |= kOut;
  if (revents & POLLERR) out |= kError;
  if (revents & POLLHUP) out |= kHangUp;
  if (revents & POLLNVAL) out |= kInvalid;
  return out;
}

// Child processes do not inherit the socket, the counterpart of SOCK_CLOEXEC.
void NotInherited(SOCKET s) {
  SetHandleInformation(reinterpret_cast<HANDLE>(s), HANDLE_FLAG_INHERIT, 0);
}

sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<u_short>(port));
  return a;
}

}  // namespace

// Slots whose handle is kNone are skipped and keep zero `revents`; `index` maps each packed entry
// back to its slot, e.g. slots {kNone, wake} give fds[0] = wake and index[0] = 1.
int Poll(PollSlot* slots, std::size_t count, int timeoutMs) {
  Startup();
  // WSAPoll refuses a set without a socket: then the wait is a plain sleep.
  WSAPOLLFD fds[8];
  std::size_t used = 0;
  std::size_t index[8];
  if (count > sizeof fds / sizeof fds[0]) {
    // Set through WSASetLastError so LastError maps it to EINVAL.
    WSASetLastError(WSAEINVAL);
    return -1;
  }
  for (std::size_t i = 0; i < count; ++i) {
    slots[i].revents = 0;
    if (slots[i].handle == kNone) continue;
    // A slot that watches nothing still hears of errors and hang-ups, as with poll().
    fds[used] = {static_cast<SOCKET>(slots[i].handle), ToSystem(slots[i].events), 0};
    index[used++] = i;
  }
  if (used == 0) {
    // A negative time-out sleeps without end, as poll() would wait; 0 is returned as for a
    // time-out.
    Sleep(timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
    return 0;
  }
  const int rc = WSAPoll(fds, static_cast<ULONG>(used), timeoutMs);
  if (rc > 0)
    for (std::size_t k = 0; k < used; ++k) slots[index[k]].revents = FromSystem(fds[k].revents);
  // SOCKET_ERROR becomes -1; the reason is read through LastError.
  return rc == SOCKET_ERROR ? -1 : rc;
}

// True on readiness or on an error, hang-up or invalid handle; false on a time-out or failure.
bool PollOne(Handle h, short events, int timeoutMs) {
  PollSlot slot{h, events, 0};
  return Poll(&slot, 1, timeoutMs) > 0 && (slot.revents & (events | kError | kHangUp | kInvalid));
}

std::vector<Address> Resolve(const std::string& host, const std::string& port, std::string& why) {
  Startup();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  std::vector<Address> out;
  if (const int rc = getaddrinfo(host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    // getaddrinfo here returns a Winsock code, so the text is the mapped errno wording plus the
    // raw code; the two commonest failures then get resolver wording instead.
    why = ErrorText(MapError(rc)) + " (" + std::to_string(rc) + ")";
    if (rc == WSAHOST_NOT_FOUND || rc == WSANO_DATA) why = "Name or service not known";
    if (rc == WSATRY_AGAIN) why = "Temporary failure in name resolution";
    return out;
  }
  for (const addrinfo* ai = found; ai; ai = ai->ai_next) {
    const auto* b = reinterpret_cast<const unsigned char*>(ai->ai_addr);
    out.push_back({ai->ai_family, ai->ai_socktype, ai->ai_protocol, {b, b + ai->ai_addrlen}});
  }
  freeaddrinfo(found);
  if (out.empty()) why = "no address";
  return out;
}

Handle Open(const Address& address) {
  Startup();
  // Winsock's socket() takes no non-blocking or no-inherit flag, so both are set just after
  // creation.
  const SOCKET s = socket(address.family, SOCK_STREAM, address.protocol);
  if (s == INVALID_SOCKET) return kNone;
  NotInherited(s);
  u_long on = 1;
  // Non-blocking, so StartConnect returns at once; the ioctlsocket result is not checked.
  ioctlsocket(s, FIONBIO, &on);
  return static_cast<Handle>(s);
}

int StartConnect(Handle h, const Address& address) {
  if (connect(static_cast<SOCKET>(h), reinterpret_cast<const sockaddr*>(address.bytes.data()),
              static_cast<int>(address.bytes.size())) == 0)
    return 0;
  const int err = MapError(WSAGetLastError());
  // ConnectAddress waits only on EINPROGRESS, so Winsock's would-block answer is renamed to it.
  return err == EWOULDBLOCK ? EINPROGRESS : err;  // Winsock's word for a connect under way
}

bool WaitConnected(Handle h, int timeoutMs) {
  // select, not WSAPoll: WSAPoll of older Windows never reports a refused connect, and
  // the wait would last the whole time-out. A failed connect shows in the except set.
  fd_set writable, failed;
  FD_ZERO(&writable);
  FD_ZERO(&failed);
  FD_SET(static_cast<SOCKET>(h), &writable);
  FD_SET(static_cast<SOCKET>(h), &failed);
  // The time-out is split into seconds and microseconds, e.g. 1500 ms gives {1, 500000}; a
  // negative one waits without limit. True for a writable or a failed socket alike, so the caller
  // must still ask PendingError which it was.
  timeval tv{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  return select(0, nullptr, &writable, &failed, timeoutMs < 0 ? nullptr : &tv) > 0;
}

int PendingError(Handle h) {
  int err = 0;
  int len = sizeof err;
  if (getsockopt(static_cast<SOCKET>(h), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&err),
                 &len) != 0)
    return LastError();
  // SO_ERROR holds a Winsock code, mapped like any other.
  return MapError(err);
}

void KeepAlive(Handle h) {
  BOOL on = TRUE;
  setsockopt(static_cast<SOCKET>(h), SOL_SOCKET, SO_KEEPALIVE, reinterpret_cast<const char*>(&on),
             sizeof on);
}

void SetResetOnClose(Handle h) {
  const linger hard{1, 0};
  setsockopt(static_cast<SOCKET>(h), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&hard),
             sizeof hard);
}

void Close(Handle h) {
  if (h != kNone) closesocket(static_cast<SOCKET>(h));
}

long Recv(Handle h, void* buf, std::size_t size, int flags) {
  // recv takes an int length, so a larger request is clamped to 0x7fffffff and at most that much
  // is read; an interrupted call is not retried.
  const int n =
      recv(static_cast<SOCKET>(h), static_cast<char*>(buf),
           static_cast<int>(size > 0x7fffffff ? 0x7fffffff : size), (flags & kPeek) ? MSG_PEEK : 0);
  return n == SOCKET_ERROR ? -1 : n;
}

long Send(Handle h, const void* buf, std::size_t size) {
  // Winsock raises no signal: a reset link gives an error, mapped to EPIPE or ECONNRESET.
  const int n = send(static_cast<SOCKET>(h), static_cast<const char*>(buf),
                     static_cast<int>(size > 0x7fffffff ? 0x7fffffff : size), 0);
  return n == SOCKET_ERROR ? -1 : n;
}

// Empty, so callers can make the same call on every system.
void IgnoreBrokenPipe() {}

// The calling thread's last Winsock error, as an errno value.
int LastError() {
  return MapError(WSAGetLastError());
}

std::string ErrorText(int err) {
  // The words glibc uses, so that a log reads the same on both systems.
  switch (err) {
    case 0:
      return "Success";
    case EWOULDBLOCK:
      return "Resource temporarily unavailable";
    case EINPROGRESS:
      return "Operation now in progress";
    case EINTR:
      return "Interrupted system call";
    case ECONNREFUSED:
      return "Connection refused";
    case ENETUNREACH:
      return "Network is unreachable";
    case EHOSTUNREACH:
      return "No route to host";
    case ETIMEDOUT:
      return "Connection timed out";
    case ECONNRESET:
      return "Connection reset by peer";
    case EPIPE:
      return "Broken pipe";
    case ECANCELED:
      return "Operation canceled";
    case ENOTCONN:
      return "Transport endpoint is not connected";
    case EADDRINUSE:
      return "Address already in use";
    case EADDRNOTAVAIL:
      return "Cannot assign requested address";
    default:
      // Codes without a listed text come out as "socket error" followed by the number.
      return "socket error " + std::to_string(err);
  }
}

Handle ListenLoopback(int& port, int backlog) {
  Startup();
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kNone;
  NotInherited(s);
  // No other process may take the port over while it is ours.
  BOOL exclusive = TRUE;
  // Set before bind; its result is not checked.
  setsockopt(s, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&exclusive),
             sizeof exclusive);
  sockaddr_in a = Loopback(0);
  int len = sizeof a;
  // Any failing step closes the socket and returns kNone; getsockname reads back the port bind
  // chose.
  if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(s, backlog) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
    closesocket(s);
    return kNone;
  }
  port = ntohs(a.sin_port);
  return static_cast<Handle>(s);
}

Handle Accept(Handle listener) {
  const SOCKET s = accept(static_cast<SOCKET>(listener), nullptr, nullptr);
  if (s == INVALID_SOCKET) return kNone;
  NotInherited(s);
  // A socket accepted from a non-blocking listener is non-blocking too: this one blocks,
  // as on POSIX.
  u_long off = 0;
  ioctlsocket(s, FIONBIO, &off);
  return static_cast<Handle>(s);
}

Handle ConnectLoopback(int port) {
  Startup();
  const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  if (s == INVALID_SOCKET) return kNone;
  NotInherited(s);
  const sockaddr_in a = Loopback(port);
  // The socket is left blocking, so connect waits until the loopback peer accepts or refuses.
  if (connect(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
    closesocket(s);
    return kNone;
  }
  return static_cast<Handle>(s);
}

bool IsIpLiteral(const std::string& host) {
  // Startup first, since inet_pton is a Winsock call.
  Startup();
  in6_addr a6;
  in_addr a4;
  return inet_pton(AF_INET, host.c_str(), &a4) == 1 || inet_pton(AF_INET6, host.c_str(), &a6) == 1;
}

}  // namespace sock
