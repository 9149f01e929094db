// SPDX-License-Identifier: GPL-3.0-or-later
#include <winsock2.h>

#include <cstdlib>

#include "platform/waker.h"

Waker::Waker() {
  // A listener on 127.0.0.1 for exactly one connection: our own. Both ends then do not
  // block, so that a full buffer already means "woken" and Drain reads until empty.
  int port = 0;
  const sock::Handle listener = sock::ListenLoopback(port, 1);
  if (listener == sock::kNone) std::abort();
  write_ = sock::ConnectLoopback(port);
  // Another local program could connect first: the pair is ours only when the accepted
  // end's peer is our own writing end.
  sockaddr_in mine{};
  int len = sizeof mine;
  if (write_ != sock::kNone)
    getsockname(static_cast<SOCKET>(write_), reinterpret_cast<sockaddr*>(&mine), &len);
  for (int tries = 0; write_ != sock::kNone && read_ == sock::kNone && tries < 8; ++tries) {
    read_ = sock::Accept(listener);
    sockaddr_in peer{};
    len = sizeof peer;
    if (read_ != sock::kNone &&
        (getpeername(static_cast<SOCKET>(read_), reinterpret_cast<sockaddr*>(&peer), &len) != 0 ||
         peer.sin_port != mine.sin_port)) {
      sock::Close(read_);
      read_ = sock::kNone;
    }
  }
  sock::Close(listener);
  if (read_ == sock::kNone) std::abort();
  u_long on = 1;
  ioctlsocket(static_cast<SOCKET>(read_), FIONBIO, &on);
  ioctlsocket(static_cast<SOCKET>(write_), FIONBIO, &on);
  // A wake goes out at once, not held back to be joined with the next.
  BOOL noDelay = TRUE;
  setsockopt(static_cast<SOCKET>(write_), IPPROTO_TCP, TCP_NODELAY,
             reinterpret_cast<const char*>(&noDelay), sizeof noDelay);
}

Waker::~Waker() {
  sock::Close(read_);
  sock::Close(write_);
}

void Waker::Wake() {
  const char b = 1;
  sock::Send(write_, &b, 1);
}

void Waker::Drain() {
  char buf[64];
  while (sock::Recv(read_, buf, sizeof buf) > 0) {
  }
}
