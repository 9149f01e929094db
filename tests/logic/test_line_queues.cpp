// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <thread>

#include "logic/irc/line_queues.h"

// Two threads hammer both queues the way the client does: the main thread appends
// to OutQueue and drains InQueue, the network thread the reverse. Order is kept.
TEST(LineQueues, ConcurrentProducersKeepOrder) {
  LineQueues q;
  constexpr int kLines = 20000;
  std::thread net([&] {
    int sent = 0;
    for (int i = 0; i < kLines; ++i) {
      q.PushIn("in " + std::to_string(i));
      // Only this thread pops OutQueue, so the line it peeked is still the one PopOut removes.
      if (auto line = q.PeekOut()) {
        EXPECT_EQ(*line, "out " + std::to_string(sent));
        q.PopOut();
        ++sent;
      }
    }
    // The main thread may still be queueing, so this loop spins until all kLines out lines are
    // seen.
    while (sent < kLines) {
      if (auto line = q.PeekOut()) {
        EXPECT_EQ(*line, "out " + std::to_string(sent));
        q.PopOut();
        ++sent;
      }
    }
  });
  int taken = 0;
  for (int i = 0; i < kLines; ++i) {
    q.Queue("out " + std::to_string(i));
    // TakeIn may come back empty while the network thread lags; the rest are drained after the
    // join.
    if (auto line = q.TakeIn()) {
      EXPECT_EQ(*line, "in " + std::to_string(taken++));
    }
  }
  net.join();
  while (auto line = q.TakeIn()) EXPECT_EQ(*line, "in " + std::to_string(taken++));
  EXPECT_EQ(taken, kLines);
}

TEST(LineQueues, QueueAllKeepsLinesTogether) {
  LineQueues q;
  q.Queue("A");
  // QueueAll appends after "A", keeping its lines together and in order at indexes 1 to 3.
  q.QueueAll({"JOIN #c", "MODE #c", "MODE me +H"});
  ASSERT_EQ(q.OutQueue.size(), 4u);
  EXPECT_EQ(q.OutQueue[1], "JOIN #c");
  EXPECT_EQ(q.OutQueue[3], "MODE me +H");
}

TEST(LineQueues, AQueuedLineEndsAtItsFirstLineBreak) {
  LineQueues q;
  q.Queue("PRIVMSG #c :hi\r\nQUIT");
  q.QueueAll({"PRIVMSG Bot :!x\nJOIN #other", std::string("A\0B", 3)});
  // Each line is cut at its first break: "\r\nQUIT" and "\nJOIN #other" are dropped, and the NUL
  // ends "A\0B" at "A".
  EXPECT_EQ(q.OutQueue, (std::deque<std::string>{"PRIVMSG #c :hi", "PRIVMSG Bot :!x", "A"}));
}
