// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/headless_client.h"

#include <algorithm>

HeadlessClient::HeadlessClient(const std::string& dir) : dir_(dir) {
  view.echo = &echo;
  s.view = &view;
  ClientSession::Setup setup;
  setup.trafficLog = dir_ + "/log.txt";
  setup.unmatchedLog = dir_ + "/log2.txt";
  setup.replayLog = dir_ + "/log3.txt";
  setup.wake = [this] {
    std::lock_guard lock(m_);
    woken_ = true;
    cv_.notify_all();
  };
  setup.clock = [this] { return Now(); };
  driver = std::make_unique<ClientSession>(s, std::move(setup));
  session = &driver->Session();
  thread = driver->Thread();
}

HeadlessClient::~HeadlessClient() {
  driver->Stop();
}

void HeadlessClient::Turn() {
  next_ = driver->Turn();
  // The network thread reports (the echo of a line it wrote) before it hands over what
  // came after; a report that raced with this turn's dispatch is taken now, as the
  // window's queued call takes it before anyone looks at the screen.
  driver->TakeReports();
  if (EachTurn) EachTurn();
}

bool HeadlessClient::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  for (;;) {
    Turn();
    if (done()) return true;
    if (Clock::now() >= end) return false;
    if (BetweenTurns) BetweenTurns();
    // The driver's next turn is in the client's time; the wait is in real time.
    const auto wakeAt =
        std::min(next_ - offset_.load(), Clock::now() + std::chrono::milliseconds(10));
    std::unique_lock lock(m_);
    cv_.wait_until(lock, wakeAt, [this] { return woken_; });
    woken_ = false;
  }
}

void HeadlessClient::Advance(Clock::duration d) {
  offset_ = offset_.load() + d;
  Turn();
}
