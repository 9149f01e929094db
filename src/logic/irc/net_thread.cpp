// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/net_thread.h"

#include "logic/irc/irc_line.h"
#include "logic/irc/line_cleaning.h"
#include "logic/irc/link_error_words.h"
#include "platform/tcp_client.h"

namespace {

// What one pass of the loop reads at most before it sends what is queued: the
// player's lines wait for no more than this much of the server's talk.
constexpr std::size_t kTurnBytes = 64 * 1024;
constexpr int kConnectTimeoutMs = 15000;

}  // namespace

NetThread::NetThread(LineQueues& queues, std::string logPath, Hooks hooks, ClockFn clock)
    : queues_(queues),
      hooks_(std::move(hooks)),
      clock_(clock ? std::move(clock) : ClockFn([] { return std::chrono::steady_clock::now(); })),
      log_(std::move(logPath)) {
  queues_.OutWake = [this] { waker_.Wake(); };
  queues_.InWake = [this] { waker_.Wake(); };
}

NetThread::~NetThread() {
  Stop();
  queues_.OutWake = nullptr;
  queues_.InWake = nullptr;
}

void NetThread::Connect(const std::string& host, const std::string& port, bool tls) {
  std::lock_guard lock(m_);
  if (want_ == Want::Stopped || socket_ == Socket::Connecting) return;
  // The thread starts with the first link asked for: a window that never connects
  // has none. It is started here, under the lock, before it can call anything back.
  if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  socket_ = Socket::Connecting;
  connectReq_ = ConnectRequest{host, port, tls};
  cv_.notify_all();
}

void NetThread::SetSecret(const std::string& password) {
  queues_.AddSecret(password);
}

void NetThread::SetExtraTrustedPem(std::string pem) {
  std::lock_guard lock(m_);
  extraPem_ = std::move(pem);
}

void NetThread::LogNote(const std::string& text) {
  Log("*** " + queues_.Masked(text));
}

void NetThread::LogUnsent(const std::string& line, std::string_view why) {
  std::string text = ">!> " + queues_.Masked(line) + "    [not sent: ";
  text += why;
  Show(text + "]");
}

void NetThread::Pause() {
  std::unique_lock lock(m_);
  if (want_ == Want::Stopped) return;
  want_ = Want::Paused;
  interrupt_ = true;
  waker_.Wake();
  cv_.notify_all();
  // Called from a hook on the network thread itself, the pause takes effect when the
  // current pass of the loop ends; waiting here would wait for ourselves.
  if (std::this_thread::get_id() == thread_.get_id()) return;
  cv_.wait(lock, [this] { return !inBody_; });
}

void NetThread::Resume() {
  std::lock_guard lock(m_);
  if (want_ == Want::Stopped) return;
  want_ = Want::Running;
  interrupt_ = false;
  cv_.notify_all();
}

void NetThread::Stop() {
  {
    std::lock_guard lock(m_);
    want_ = Want::Stopped;
    interrupt_ = true;
    stopping_ = true;
    waker_.Wake();
    cv_.notify_all();
  }
  if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

void NetThread::Close() {
  if (std::this_thread::get_id() == thread_.get_id()) {
    client_->Close();
    SocketClosed();
    return;
  }
  std::unique_lock lock(m_);
  if (!thread_.joinable() || want_ == Want::Stopped) return;
  closeReq_ = true;
  interrupt_ = true;  // a running pass ends at once
  waker_.Wake();
  cv_.notify_all();
  cv_.wait(lock, [this] { return !closeReq_ || want_ == Want::Stopped; });
}

bool NetThread::IsConnected() const {
  return socket_ == Socket::Open;
}

bool NetThread::Connecting() const {
  return socket_ == Socket::Connecting;
}

NetThread::TimePoint NetThread::LastReceived() const {
  return std::chrono::steady_clock::time_point(
      std::chrono::steady_clock::duration(lastReceived_.load()));
}

void NetThread::SocketClosed() {
  // A connect asked for meanwhile stays asked for.
  Socket open = Socket::Open;
  socket_.compare_exchange_strong(open, Socket::Closed);
}

void NetThread::Touch() {
  lastReceived_ = clock_().time_since_epoch().count();
}

void NetThread::Run() {
  client_ = std::make_unique<TcpClient>();
  std::unique_lock lock(m_);
  while (ServiceRequests(lock)) {
    inBody_ = true;
    lock.unlock();
    RunOnce();
    lock.lock();
    inBody_ = false;
    cv_.notify_all();
  }
  lock.unlock();
  client_.reset();
  socket_ = Socket::Closed;
}

// Runs the main thread's requests that need the socket (connect, close) here, where
// the socket lives, and waits while paused. False once stopped.
bool NetThread::ServiceRequests(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    if (want_ == Want::Stopped) return false;
    if (closeReq_) {
      lock.unlock();
      client_->Close();
      SocketClosed();
      lock.lock();
      closeReq_ = false;
      if (want_ == Want::Running) interrupt_ = false;
      cv_.notify_all();
      continue;
    }
    if (connectReq_) {
      const ConnectRequest req = std::move(*connectReq_);
      connectReq_.reset();
      const std::string pem = extraPem_;
      lock.unlock();
      client_->SetExtraTrustedPem(pem);
      LinkError error;
      // Only a stop gives up a connect; a pause does not concern it. (A host name
      // lookup itself cannot be cut short.)
      const bool ok =
          client_->Connect(req.host, req.port, req.tls, error, kConnectTimeoutMs, &stopping_);
      if (ok) Touch();
      if (const std::string why = LinkErrorText(error); !ok && !why.empty())
        Log("*** " + why);  // the whole reason, for the player's log
      socket_ = ok ? Socket::Open : Socket::Closed;
      if (hooks_.Connected) hooks_.Connected(ok, error);
      lock.lock();
      cv_.notify_all();
      continue;
    }
    if (want_ == Want::Running && socket_ == Socket::Open) return true;
    cv_.wait(lock);
  }
}

// One pass: sleep until the server talks, a line is queued, or the main thread asks
// for something; then take what the server said, then send what is queued. Received
// lines go first within a pass, and a pass reads a bounded amount, so a talkative
// server never holds the player's lines back for long.
void NetThread::RunOnce() {
  const int timeout = queues_.OutPending() ? 0 : -1;
  // A dispatcher that has fallen far behind is not buried deeper: the rest stays in the
  // socket until it has taken InQueue down to half.
  const TcpClient::Ready ready = client_->Wait(waker_.Fd(), timeout, !queues_.InFull());
  if (ready.woken) waker_.Drain();
  if (interrupt_) return;
  if (ready.readable && !Receive()) return;
  if (ready.writable) {
    LinkError error;
    if (!client_->Flush(0, error)) return EndLink(error, true);
  }
  if (!interrupt_) SendQueued();
}

// False when the link ended.
bool NetThread::Receive() {
  const TcpClient::PumpResult r = client_->Pump(kTurnBytes);
  if (!HandOver(true)) return false;
  if (r == TcpClient::PumpResult::Ok) return true;
  EndLink(r == TcpClient::PumpResult::Closed
              ? LinkError{LinkErrorKind::ClosedByServer, "the server closed the connection", {}}
              : client_->LastError(),
          false);
  return false;
}

// Moves the complete lines read so far to InQueue in arrival order, and answers the
// server's PING at once (when `answer`): the dispatcher may be held up (a modal box, a
// burst), and a PING left unanswered costs the link. False when the answer could not
// be sent: the link has ended, every line read before it handed over.
bool NetThread::HandOver(bool answer) {
  std::deque<std::string> batch;
  auto push = [&] {
    if (queues_.PushInAll(batch) && hooks_.Arrived) hooks_.Arrived();
  };
  std::string raw;
  while (client_->NextLine(raw)) {
    Touch();
    std::string line = CleanLine(raw);
    Show(queues_.Masked(line));
    const std::optional<std::string> pong = answer ? PongFor(line) : std::nullopt;
    batch.push_back(std::move(line));
    LinkError error;
    if (pong && !SendNow(*pong, error)) {
      push();  // the lines up to the PING first, then what the end finds left
      EndLink(error, true);
      return false;
    }
  }
  push();
  return true;
}

// Sends every queued line in order; false when the link ended.
bool NetThread::SendQueued() {
  while (!interrupt_) {
    std::optional<std::string> line = queues_.PeekOut();
    if (!line) return true;
    // A line whose send failed is not tried again on the next link: it may have
    // been half written, and a "QUIT" kept for the next link would end that link.
    queues_.PopOut();
    if (LinkError error; !SendNow(*line, error)) {
      EndLink(error, true);
      return false;
    }
  }
  return true;
}

// Hands one line to the socket and logs it as sent, or as not sent with the reason;
// the caller ends the link on a failure.
bool NetThread::SendNow(const std::string& line, LinkError& error) {
  const bool ok = client_->Write(line + "\n", error);
  const std::string shown = queues_.Masked(line);
  if (ok) {
    Show(">>> " + shown);
    return true;
  }
  Show(">!> " + shown + "    [not sent: " + LinkErrorText(error) + "]");
  return false;
}

void NetThread::EndLink(const LinkError& end, bool readRest) {
  const LinkError why = client_->ExplainEarlyEnd(end, &stopping_);
  // A write that fails first must not lose what the server said before it closed (the
  // ERROR line with its reason): what is left to read is handed over before the end.
  if (readRest) {
    client_->Pump(kTurnBytes);
    HandOver(false);
  }
  // What came of a line whose end never arrived is logged as it came; it is no whole
  // message, so it is not dispatched.
  if (std::string tail = client_->TakePartial(); !tail.empty())
    Show(queues_.Masked(CleanLine(tail)));
  client_->Close();
  SocketClosed();
  {
    // Parked until the owner connects again and resumes.
    std::lock_guard lock(m_);
    if (want_ == Want::Running) want_ = Want::Paused;
  }
  Log("*** link ended: " + LinkErrorText(why));
  // What was queued for this link goes nowhere else.
  for (const std::string& line : queues_.TakeUnsent()) LogUnsent(line, "the link ended");
  if (hooks_.LinkEnded) hooks_.LinkEnded(why);
}

void NetThread::SetExtraSecrets(const std::vector<std::string>& secrets) {
  for (const std::string& s : secrets) queues_.AddSecret(s);
}

void NetThread::Show(const std::string& text) {
  if (hooks_.Echo) hooks_.Echo(text);
  Log(text);
}

// A log that cannot be written costs only its copy of the line: the line itself has
// already reached InQueue or gone out.
void NetThread::Log(const std::string& text) {
  std::lock_guard lock(logM_);
  log_.Append(text);
}
