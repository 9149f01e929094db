// The two line queues that the main thread and the network thread share, and their lock.
// Lines are raw IRC lines in CP1251 without any terminator.
#pragma once

#include <deque>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct LineQueues {
  std::mutex QueueLock;                // held for one queue operation only
  std::deque<std::string> OutQueue;    // lines to send, in order
  std::deque<std::string> InQueue;     // cleaned received lines, in arrival order

  // Queueing a line: the one way every part of the client sends something. A line
  // ends at its first carriage return, line feed or zero byte.
  void Queue(std::string line);
  // Several lines under one hold of the lock, so nothing comes between them.
  void QueueAll(std::initializer_list<std::string> lines);
  void QueueAll(const std::vector<std::string>& lines);
  // Received (or replayed) lines enter here.
  void PushIn(std::string line);
  // The dispatcher takes the head of InQueue, if any.
  std::optional<std::string> TakeIn();
  // The network thread reads the head of OutQueue and removes it after sending.
  std::optional<std::string> PeekOut();
  void PopOut();
};
