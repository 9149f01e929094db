// SPDX-License-Identifier: GPL-3.0-or-later
// A wake-up for a thread that sleeps in poll(): any thread may Wake() it, and the
// sleeper watches Fd() beside its sockets. Wakes that come before the sleep are kept,
// so none is lost between a check and the wait.
#pragma once

class Waker {
 public:
  Waker();
  ~Waker();
  Waker(const Waker&) = delete;
  Waker& operator=(const Waker&) = delete;

  void Wake();   // any thread; cheap and never blocks
  void Drain();  // the sleeper, after it woke: forget the wakes taken
  int Fd() const { return fds_[0]; }

 private:
  int fds_[2] = {-1, -1};
};
