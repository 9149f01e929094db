// SPDX-License-Identifier: GPL-3.0-or-later
// The two line queues that the main thread and the network thread share, and their lock.
// Lines are raw IRC lines in CP1251 without any terminator.
#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LineQueues {
  mutable std::mutex QueueLock;      // held for one queue operation only
  std::deque<std::string> OutQueue;  // lines to send, in order
  std::deque<std::string> InQueue;   // cleaned received lines, in arrival order

  // Queueing a line: the one way every part of the client sends something. A line
  // ends at its first carriage return, line feed or zero byte. When the line carries
  // `secret` (the password it was made with), that secret is hidden from then on in
  // every copy of the traffic that is shown or logged.
  void Queue(std::string line, std::string_view secret = {});
  // Several lines under one hold of the lock, so nothing comes between them.
  void QueueAll(std::initializer_list<std::string> lines);
  void QueueAll(const std::vector<std::string>& lines);
  // Received (or replayed) lines enter here. True when InQueue was empty before: the
  // dispatcher has drained it and must be told that there is work again.
  bool PushIn(std::string line);
  // Several received lines under one hold of the lock; true as for PushIn.
  bool PushInAll(std::deque<std::string>& lines);

  // Secrets never shown: `text` with each of them replaced by "***".
  void AddSecret(std::string secret);
  std::string Masked(std::string_view text) const;

  // Called, outside the lock, after each line queued for sending: the network thread
  // sets it to wake itself. Set once before the queue is shared.
  std::function<void()> OutWake;

  // InQueue is bounded: at kInFull lines the network thread stops reading (the server's
  // lines wait in the socket and TCP holds the server back), and TakeIn calls InWake
  // when the dispatcher has taken it down to half of that, so reading goes on.
  static constexpr std::size_t kInFull = 4096;
  bool InFull() const;
  std::function<void()> InWake;
  // Received lines wait for the dispatcher.
  bool InPending() const;
  // The dispatcher takes the head of InQueue, if any.
  std::optional<std::string> TakeIn();
  // The network thread reads the head of OutQueue and removes it after sending.
  std::optional<std::string> PeekOut();
  bool OutPending() const;
  void PopOut();
  // Lines belong to the link they were queued for: when a link ends, and again when a
  // new one opens, every line still waiting is taken out (returned, so that the log can
  // note it as not sent). A line queued while no link was up, or for one that has
  // ended, thus never reaches the next link ahead of its own opening lines.
  std::vector<std::string> TakeUnsent();

 private:
  void AddSecretLocked(std::string_view secret);
  std::vector<std::string> secrets_;  // under QueueLock
};
