// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/client_session.h"

#include <algorithm>

#include "logic/state.h"

ClientSession::ClientSession(ClientState& s, Setup setup)
    : s_(s),
      wake_(std::move(setup.wake)),
      clock_(setup.clock ? std::move(setup.clock) : ClockFn([] { return Clock::now(); })) {
  if (setup.networked) {
    net_ = std::make_unique<NetThread>(s_.Queues, setup.trafficLog, ReportHooks(), clock_);
    link_ = net_.get();
  }
  session_ = std::make_unique<IrcSession>(s_, *link_, std::move(setup.unmatchedLog),
                                          std::move(setup.replayLog));
  session_->Conn.Now = clock_;
  session_->Dispatch.Now = clock_;
}

ClientSession::~ClientSession() {
  Stop();
}

void ClientSession::Stop() {
  if (net_) net_->Stop();
}

NetThread::Hooks ClientSession::ReportHooks() {
  // Each report waits for the owner's thread: the network thread never touches the
  // session or the view.
  NetThread::Hooks hooks;
  hooks.Echo = [this](std::string line) { Post({Report::Kind::Echo, std::move(line), false, {}}); };
  hooks.Connected = [this](bool ok, LinkError error) {
    Post({Report::Kind::Connected, {}, ok, std::move(error)});
  };
  hooks.LinkEnded = [this](LinkError why) {
    Post({Report::Kind::LinkEnded, {}, false, std::move(why)});
  };
  // Received lines wait in InQueue: the dispatch timer has work again.
  hooks.Arrived = [this] {
    if (wake_) wake_();
  };
  return hooks;
}

void ClientSession::Post(Report r) {
  bool first = false;
  {
    std::lock_guard lock(reportsM_);
    first = reports_.empty();
    reports_.push_back(std::move(r));
  }
  // One wake per batch: the owner takes every report that waits at once.
  if (first && wake_) wake_();
}

void ClientSession::TakeReports() {
  std::vector<Report> reports;
  {
    std::lock_guard lock(reportsM_);
    reports.swap(reports_);
    reports_.swap(spare_);
  }
  for (Report& r : reports) {
    switch (r.kind) {
      case Report::Kind::Echo:
        if (s_.view) s_.view->DebugEcho(r.line);
        break;
      case Report::Kind::Connected:
        session_->Conn.OnConnected(r.ok, r.error);
        break;
      case Report::Kind::LinkEnded:
        session_->Conn.OnLinkEnded(r.error);
        break;
    }
  }
  // A report may have opened a box whose loop took reports meanwhile: the larger
  // storage is the one kept.
  reports.clear();
  if (reports.capacity() > spare_.capacity()) spare_ = std::move(reports);
}

bool ClientSession::Runs(Timer t) const {
  switch (t) {
    case Timer::Dispatch:
      return session_->Dispatch.Pending();
    case Timer::KeepAlive:
      return session_->Conn.PingEnabled();
    case Timer::Action:
      return session_->Actions.Busy();
    case Timer::Reconnect:
      return session_->Conn.ReconnectPending();
  }
  return false;
}

void ClientSession::Fire(Timer t, Clock::duration budget) {
  switch (t) {
    case Timer::Dispatch:
      session_->Dispatch.Timer1Timer(budget);
      break;
    case Timer::KeepAlive:
      session_->Conn.TimerPingTimer();
      break;
    case Timer::Action:
      session_->Actions.ActionTimerTimer();
      break;
    case Timer::Reconnect:
      session_->Conn.ReconnectTick();
      break;
  }
}

ClientSession::TimePoint ClientSession::Turn(Clock::duration budget) {
  TakeReports();
  const TimePoint now = Now();
  // A timer counts its period from the moment it has work; one that has none forgets
  // its count.
  for (std::size_t i = 0; i < kTimers.size(); ++i) {
    const Timer t = kTimers[i];
    if (!Runs(t)) {
      due_[i].reset();
      continue;
    }
    if (!due_[i]) due_[i] = now + Period(t);
    if (*due_[i] > now) continue;
    Fire(t, budget);
    due_[i] = now + Period(t);
  }
  return NextTurn(now);
}

ClientSession::TimePoint ClientSession::NextTurn() {
  return NextTurn(Now());
}

ClientSession::TimePoint ClientSession::NextTurn(TimePoint now) {
  // What the ticks changed decides the next turn: a timer that stopped is not waited for.
  TimePoint next = TimePoint::max();
  {
    // Reports that came while a turn ran (or a box held the loop) wait for the next.
    std::lock_guard lock(reportsM_);
    if (!reports_.empty()) next = now;
  }
  for (std::size_t i = 0; i < kTimers.size(); ++i) {
    if (!Runs(kTimers[i])) {
      due_[i].reset();
      continue;
    }
    if (!due_[i]) due_[i] = now + Period(kTimers[i]);
    next = std::min(next, *due_[i]);
  }
  return next;
}
