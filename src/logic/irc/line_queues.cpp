#include "logic/irc/line_queues.h"

namespace {

// A queued line is one IRC line: whatever follows a carriage return, line feed or
// zero byte in it (pasted text, a typed phrase) would reach the server as a command
// of its own, so the line ends there.
std::string OneLine(std::string line) {
  const size_t end = line.find_first_of(std::string_view("\r\n\0", 3));
  if (end != std::string::npos) line.resize(end);
  return line;
}

}  // namespace

void LineQueues::Queue(std::string line) {
  line = OneLine(std::move(line));
  std::lock_guard lock(QueueLock);
  OutQueue.push_back(std::move(line));
}

void LineQueues::QueueAll(std::initializer_list<std::string> lines) {
  std::lock_guard lock(QueueLock);
  for (const auto& l : lines) OutQueue.push_back(OneLine(l));
}

void LineQueues::QueueAll(const std::vector<std::string>& lines) {
  std::lock_guard lock(QueueLock);
  for (const auto& l : lines) OutQueue.push_back(OneLine(l));
}

void LineQueues::PushIn(std::string line) {
  std::lock_guard lock(QueueLock);
  InQueue.push_back(std::move(line));
}

std::optional<std::string> LineQueues::TakeIn() {
  std::lock_guard lock(QueueLock);
  if (InQueue.empty()) return std::nullopt;
  std::string line = std::move(InQueue.front());
  InQueue.pop_front();
  return line;
}

std::optional<std::string> LineQueues::PeekOut() {
  std::lock_guard lock(QueueLock);
  if (OutQueue.empty()) return std::nullopt;
  return OutQueue.front();
}

void LineQueues::PopOut() {
  std::lock_guard lock(QueueLock);
  if (!OutQueue.empty()) OutQueue.pop_front();
}
