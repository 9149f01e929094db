#include "logic/irc/line_queues.h"

void LineQueues::Queue(std::string line) {
  std::lock_guard lock(QueueLock);
  OutQueue.push_back(std::move(line));
}

void LineQueues::QueueAll(std::initializer_list<std::string> lines) {
  std::lock_guard lock(QueueLock);
  for (const auto& l : lines) OutQueue.push_back(l);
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
