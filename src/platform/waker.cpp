// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/waker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

Waker::Waker() {
  // A pipe in non-blocking mode: a full pipe already means "woken", so Wake can drop
  // its byte, and Drain reads until nothing is left.
  if (::pipe2(fds_, O_NONBLOCK | O_CLOEXEC) != 0) std::abort();
}

Waker::~Waker() {
  ::close(fds_[0]);
  ::close(fds_[1]);
}

void Waker::Wake() {
  const char b = 1;
  ssize_t n;
  do {
    n = ::write(fds_[1], &b, 1);
  } while (n < 0 && errno == EINTR);
}

void Waker::Drain() {
  char buf[64];
  ssize_t n;
  do {
    n = ::read(fds_[0], buf, sizeof buf);
  } while (n > 0 || (n < 0 && errno == EINTR));
}
