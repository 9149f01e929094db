#include "logic/irc/net_thread.h"

#include "logic/irc/line_cleaning.h"
#include "platform/tcp_client.h"
#include "platform/text_file.h"

namespace {

// The receive wait: it bounds both the delay of queued lines on a quiet link and the
// time a pause needs to take effect.
constexpr int kWaitMs = 100;
constexpr char kMask[] = "***";

}  // namespace

NetThread::NetThread(LineQueues& queues, std::string logPath, Hooks hooks)
    : queues_(queues), logPath_(std::move(logPath)), hooks_(std::move(hooks)) {
  thread_ = std::thread([this] { Run(); });
}

NetThread::~NetThread() {
  Stop();
}

void NetThread::Connect(std::string host, std::string port, bool tls) {
  std::lock_guard lock(m_);
  if (want_ == Want::Stopped || connecting_) return;
  connecting_ = true;
  connectReq_ = ConnectRequest{std::move(host), std::move(port), tls};
  cv_.notify_all();
}

void NetThread::SetSecret(std::string password) {
  std::lock_guard lock(m_);
  secret_ = std::move(password);
}

void NetThread::SetExtraSecrets(std::vector<std::string> secrets) {
  std::lock_guard lock(m_);
  extraSecrets_ = std::move(secrets);
}

void NetThread::SetExtraTrustedPem(std::string pem) {
  std::lock_guard lock(m_);
  extraPem_ = std::move(pem);
}

void NetThread::Pause() {
  std::unique_lock lock(m_);
  if (want_ == Want::Stopped) return;
  want_ = Want::Paused;
  interrupt_ = true;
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
    cv_.notify_all();
  }
  if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

void NetThread::Close() {
  if (std::this_thread::get_id() == thread_.get_id()) {
    client_->Close();
    connected_ = false;
    return;
  }
  std::unique_lock lock(m_);
  if (!thread_.joinable() || want_ == Want::Stopped) return;
  closeReq_ = true;
  interrupt_ = true;  // a running pass gives up its wait at once
  cv_.notify_all();
  cv_.wait(lock, [this] { return !closeReq_ || want_ == Want::Stopped; });
}

bool NetThread::IsConnected() const {
  return connected_;
}

bool NetThread::Connecting() const {
  return connecting_;
}

std::chrono::steady_clock::time_point NetThread::LastReceived() const {
  return std::chrono::steady_clock::time_point(
      std::chrono::steady_clock::duration(lastReceived_.load()));
}

void NetThread::Touch() {
  lastReceived_ = std::chrono::steady_clock::now().time_since_epoch().count();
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
  connected_ = false;
  connecting_ = false;
}

// Runs the main thread's requests that need the socket (connect, close) here, where
// the socket lives, and waits while paused. False once stopped.
bool NetThread::ServiceRequests(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    if (want_ == Want::Stopped) return false;
    if (closeReq_) {
      lock.unlock();
      client_->Close();
      connected_ = false;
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
      std::string error;
      // Only a stop gives up a connect; a pause does not concern it. (A host name
      // lookup itself cannot be cut short.)
      const bool ok = client_->Connect(req.host, req.port, req.tls, error, 15000, &stopping_);
      if (ok) Touch();
      if (!ok && !error.empty()) Log("*** " + error);  // the whole reason, for the player's log
      connected_ = ok;
      connecting_ = false;
      if (hooks_.Connected) hooks_.Connected(ok, error);
      lock.lock();
      cv_.notify_all();
      continue;
    }
    if (want_ == Want::Running && connected_) return true;
    cv_.wait(lock);
  }
}

void NetThread::RunOnce() {
  if (client_->WaitReadable(kWaitMs))
    Receive();
  else
    SendQueued();
}

void NetThread::Receive() {
  std::string raw;
  for (;;) {
    const auto r = client_->ReadLine(raw, kWaitMs, &interrupt_);
    if (r == TcpClient::ReadResult::Line) break;
    if (r == TcpClient::ReadResult::Closed) return EndLink("the server closed the connection");
    if (r == TcpClient::ReadResult::Error) return EndLink(client_->LastError());
    // The rest of the line has not come yet. A pause or stop leaves it in the
    // client's buffer: the line is finished after the resume (or dropped by a close).
    if (interrupt_) return;
  }
  Touch();
  std::string line = CleanLine(raw);
  const std::string shown = Masked(line);
  if (hooks_.Echo) hooks_.Echo(shown);
  queues_.PushIn(std::move(line));
  Log(shown);
}

void NetThread::SendQueued() {
  std::string error;
  if (!client_->Flush(0, error, &interrupt_)) return EndLink(error);
  while (!interrupt_) {
    std::optional<std::string> line = queues_.PeekOut();
    if (!line) return;
    const std::string shown = ">>> " + Masked(*line);
    if (hooks_.Echo) hooks_.Echo(shown);
    Log(shown);
    const bool ok = client_->Send(*line + "\n", error, &interrupt_);
    // A line whose send failed is not tried again on the next link: it may have
    // been half written, and a "QUIT" kept for the next link would end that link.
    queues_.PopOut();
    if (!ok) return EndLink(error);
  }
}

void NetThread::EndLink(const std::string& why) {
  client_->Close();
  connected_ = false;
  {
    // Parked until the owner connects again and resumes.
    std::lock_guard lock(m_);
    if (want_ == Want::Running) want_ = Want::Paused;
  }
  if (hooks_.LinkEnded) hooks_.LinkEnded(why);
}

std::string NetThread::Masked(const std::string& text) {
  std::vector<std::string> secrets;
  {
    std::lock_guard lock(m_);
    secrets = extraSecrets_;
    secrets.push_back(secret_);
  }
  std::string out = text;
  for (const std::string& secret : secrets) {
    if (secret.empty()) continue;
    std::string masked;
    std::size_t from = 0;
    for (std::size_t at; (at = out.find(secret, from)) != std::string::npos;
         from = at + secret.size())
      masked.append(out, from, at - from).append(kMask);
    masked.append(out, from, std::string::npos);
    out = std::move(masked);
  }
  return out;
}

// A log that cannot be opened costs only its copy of the line: the line itself has
// already reached InQueue or is about to go out.
void NetThread::Log(const std::string& text) {
  if (!logPath_.empty()) textfile::AppendLine(logPath_, text);
}
