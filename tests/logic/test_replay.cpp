// SPDX-License-Identifier: GPL-3.0-or-later
// The maintainers' replay of a recorded log, the test card and the raw line.
#include "platform/text_file.h"
#include "test_dispatch_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class ReplayTest : public IrcTest {
 protected:
  // Drains the incoming queue, taking lines one at a time until TakeIn returns nothing.
  Lines In() {
    Lines out;
    while (auto l = s.Queues.TakeIn()) out.push_back(*l);
    return out;
  }
};

// Opening the log starts at its first line. Each step reads up to n file lines and returns how
// many were queued. Lines starting with ">>>" and empty lines are read but not queued: the first 4
// lines yield 2.
TEST_F(ReplayTest, ReplaysCountedLinesSkippingSentOnesAndEmptyOnes) {
  textfile::WriteAll(log3,
                     ":a 001 Dasha :Welcome\r\n>>> NICK Dasha\r\n\r\n:a 002 Dasha :x\r\n"
                     ">>> NS I ***\r\n:Egor!e@h PRIVMSG #veskzone :hi\r\n");
  ASSERT_TRUE(session->Tools.SpeedButton4Click());
  EXPECT_EQ(session->Tools.SpeedButton6Click(4), 2);
  EXPECT_EQ(In(), (Lines{":a 001 Dasha :Welcome", ":a 002 Dasha :x"}));
  EXPECT_EQ(session->Tools.SpeedButton6Click(10), 1);  // and then the end of the file
  EXPECT_EQ(session->Tools.SpeedButton6Click(10), 0);
  EXPECT_EQ(In(), Lines{":Egor!e@h PRIVMSG #veskzone :hi"});

  // Opening the log again restarts it from the first line.
  ASSERT_TRUE(session->Tools.SpeedButton4Click());  // from the first line again
  EXPECT_EQ(session->Tools.SpeedButton6Click(1), 1);
  EXPECT_EQ(In(), Lines{":a 001 Dasha :Welcome"});
  EXPECT_TRUE(view.Errors.empty());
}

// Stepping without an open log queues nothing and reports an error. Opening a log that does not
// exist fails and reports a second error.
TEST_F(ReplayTest, MissingOrUnopenedLogIsReported) {
  EXPECT_EQ(session->Tools.SpeedButton6Click(3), 0);
  EXPECT_EQ(view.Errors.size(), 1u);
  EXPECT_FALSE(session->Tools.SpeedButton4Click());
  EXPECT_EQ(view.Errors.size(), 2u);
  EXPECT_TRUE(In().empty());
}

TEST_F(ReplayTest, TestCardsAndRawLines) {
  session->Tools.SpeedButton5Click();
  session->Tools.SpeedButton5Click();
  ASSERT_EQ(Board(), (Lines{"fff", "fff"}));
  EXPECT_EQ(s.Players[1]->Number, 10);
  EXPECT_EQ(view.ArImagesCalls, 2);

  // The raw line goes out exactly as typed, even when empty.
  session->Tools.Button2Click("JOIN #other");
  session->Tools.Button2Click("");
  EXPECT_EQ(Sent(), (Lines{"JOIN #other", ""}));
}

}  // namespace
