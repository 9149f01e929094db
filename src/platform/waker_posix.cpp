// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/waker.h"

Waker::Waker() {
  // A pipe in non-blocking mode: a full pipe already means "woken", so Wake can drop
  // its byte, and Drain reads until nothing is left.
  int fds[2];
  if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) std::abort();
  read_ = fds[0];
  write_ = fds[1];
}

Waker::~Waker() {
  ::close(read_);
  ::close(write_);
}

void Waker::Wake() {
  const char b = 1;
  ssize_t n;
  do {
    n = ::write(write_, &b, 1);
  } while (n < 0 && errno == EINTR);
}

void Waker::Drain() {
  char buf[64];
  ssize_t n;
  do {
    n = ::read(read_, buf, sizeof buf);
  } while (n > 0 || (n < 0 && errno == EINTR));
}
