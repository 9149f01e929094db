// SPDX-License-Identifier: GPL-3.0-or-later
// A wake-up for a thread that sleeps in sock::Poll: any thread may Wake() it, and the
// sleeper watches Fd() beside its sockets. Wakes that come before the sleep are kept,
// so none is lost between a check and the wait. On POSIX a pipe; on Windows, where
// WSAPoll watches only sockets, a connected pair of loopback sockets.
#pragma once

#include "platform/socket.h"

class Waker {
 public:
  Waker();
  ~Waker();
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;

  void Wake();   // any thread; cheap and never blocks
  void Drain();  // the sleeper, after it woke: forget the wakes taken
  sock::Handle Fd() const { return read_; }

 private:
  sock::Handle read_ = sock::kNone;
  sock::Handle write_ = sock::kNone;
};
