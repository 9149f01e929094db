// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/line_queues.h"

#include <algorithm>

namespace {

// A queued line is one IRC line: whatever follows a carriage return, line feed or
// zero byte in it (pasted text, a typed phrase) would reach the server as a command
// of its own, so the line ends there.
std::string OneLine(std::string line) {
  const size_t end = line.find_first_of(std::string_view("\r\n\0", 3));
  if (end != std::string::npos) line.resize(end);
  return line;
}

// A player may change the password many times in a session; the few most recent are
// enough to hide (older lines are long gone from the queue and the screen).
constexpr std::size_t kMaxSecrets = 8;

}  // namespace

void LineQueues::Queue(std::string line, std::string_view secret) {
  line = OneLine(std::move(line));
  {
    std::lock_guard lock(QueueLock);
    if (!secret.empty() && line.find(secret) != std::string::npos) AddSecretLocked(secret);
    OutQueue.push_back(std::move(line));
  }
  if (OutWake) OutWake();
}

void LineQueues::QueueAll(std::initializer_list<std::string> lines) {
  {
    std::lock_guard lock(QueueLock);
    for (const auto& l : lines) OutQueue.push_back(OneLine(l));
  }
  if (OutWake) OutWake();
}

void LineQueues::QueueAll(const std::vector<std::string>& lines) {
  {
    std::lock_guard lock(QueueLock);
    for (const auto& l : lines) OutQueue.push_back(OneLine(l));
  }
  if (OutWake) OutWake();
}

bool LineQueues::PushIn(std::string line) {
  std::lock_guard lock(QueueLock);
  const bool wasEmpty = InQueue.empty();
  InQueue.push_back(std::move(line));
  return wasEmpty;
}

bool LineQueues::InPending() const {
  std::lock_guard lock(QueueLock);
  return !InQueue.empty();
}

bool LineQueues::PushInAll(std::deque<std::string>& lines) {
  if (lines.empty()) return false;
  std::lock_guard lock(QueueLock);
  const bool wasEmpty = InQueue.empty();
  for (auto& l : lines) InQueue.push_back(std::move(l));
  lines.clear();
  return wasEmpty;
}

void LineQueues::AddSecret(std::string secret) {
  if (secret.empty()) return;
  std::lock_guard lock(QueueLock);
  AddSecretLocked(secret);
}

void LineQueues::AddSecretLocked(std::string_view secret) {
  for (const auto& s : secrets_)
    if (s == secret) return;
  if (secrets_.size() == kMaxSecrets) secrets_.erase(secrets_.begin());
  secrets_.emplace_back(secret);
}

std::string LineQueues::Masked(std::string_view text) const {
  std::vector<std::string> secrets;
  {
    std::lock_guard lock(QueueLock);
    if (secrets_.empty()) return std::string(text);
    secrets = secrets_;
  }
  // The longest first, so that a secret inside another is not half-hidden.
  std::sort(secrets.begin(), secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  std::string out(text);
  for (const auto& s : secrets) {
    std::string next;
    std::size_t from = 0;
    for (std::size_t at; (at = out.find(s, from)) != std::string::npos; from = at + s.size())
      next.append(out, from, at - from).append("***");
    next.append(out, from, std::string::npos);
    out = std::move(next);
  }
  return out;
}

std::optional<std::string> LineQueues::TakeIn() {
  bool wake = false;
  std::string line;
  {
    std::lock_guard lock(QueueLock);
    if (InQueue.empty()) return std::nullopt;
    line = std::move(InQueue.front());
    InQueue.pop_front();
    wake = InQueue.size() == kInFull / 2;
  }
  if (wake && InWake) InWake();
  return line;
}

bool LineQueues::InFull() const {
  std::lock_guard lock(QueueLock);
  return InQueue.size() >= kInFull;
}

std::optional<std::string> LineQueues::PeekOut() {
  std::lock_guard lock(QueueLock);
  if (OutQueue.empty()) return std::nullopt;
  return OutQueue.front();
}

bool LineQueues::OutPending() const {
  std::lock_guard lock(QueueLock);
  return !OutQueue.empty();
}

void LineQueues::PopOut() {
  std::lock_guard lock(QueueLock);
  if (!OutQueue.empty()) OutQueue.pop_front();
}

std::vector<std::string> LineQueues::TakeUnsent() {
  std::lock_guard lock(QueueLock);
  std::vector<std::string> lines(std::make_move_iterator(OutQueue.begin()),
                                 std::make_move_iterator(OutQueue.end()));
  OutQueue.clear();
  return lines;
}
