// SPDX-License-Identifier: GPL-3.0-or-later
// The action timer: delayed actions on time and in order, and the blinking tabs.
#include "test_dispatch_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Fixture that drives the session's action timer directly, one call per tick.
class DelayedActionsTest : public IrcTest {
 protected:
  // Each tick is one ActionTimerTimer call, so Tick(4) stands for four timer periods.
  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) session->Actions.ActionTimerTimer();
  }
  // The images of tabs 1 and 2, read back as a pair so one expectation checks both tabs.
  std::pair<int, int> Tabs() const { return {s.Users.TabImage[1], s.Users.TabImage[2]}; }
};

TEST_F(DelayedActionsTest, DisconnectRunsOnItsTickAndOnlyWhileConnected) {
  Connect();
  s.DelayedActions.push_back({5, 'D'});
  // Four ticks leave the count-5 entry waiting; the fifth tick runs it.
  Tick(4);
  EXPECT_TRUE(Sent().empty());
  Tick();
  EXPECT_EQ(Sent(), Lines{"QUIT"});
  EXPECT_TRUE(session->Conn.Quitting());
  EXPECT_TRUE(s.DelayedActions.empty());

  // Clicking SB1 while connected closes the connection, so the next due entry finds no link.
  session->Conn.SB1Click();  // closed
  s.DelayedActions.push_back({1, 'D'});
  Tick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(link.connects, 1);  // a due "D" never connects
}

TEST_F(DelayedActionsTest, EntriesDueOnOneTickRunInOrderAndOthersWait) {
  Connect();
  s.Game.ChannelModerated = true;  // a game runs: the replacement button may come back
  // Entries with count 1 run on this tick in list order; the two others count down to 1 and 2.
  s.DelayedActions = {{2, 'Z'}, {1, 'X'}, {1, 'D'}, {3, 'Z'}, {1, 'Z'}};
  Tick();
  EXPECT_EQ(Sent(), Lines{"QUIT"});
  EXPECT_TRUE(s.Btn(Button::SBCh).Enabled);
  EXPECT_EQ(s.DelayedActions, (Lines{{1, 'Z'}, {2, 'Z'}}));
  // Disabled again by hand, so the next tick must re-enable it from the entry now due.
  s.SetEnabled(Button::SBCh, false);
  Tick();
  EXPECT_TRUE(s.Btn(Button::SBCh).Enabled);
  EXPECT_EQ(s.DelayedActions, (Lines{{1, 'Z'}}));
}

TEST_F(DelayedActionsTest, ReplacementButtonReturnsAfterThirtyTicks) {
  s.Game.ChannelModerated = true;
  s.DelayedActions.push_back({30, 'Z'});
  Tick(29);
  EXPECT_FALSE(s.Btn(Button::SBCh).Enabled);
  Tick();
  EXPECT_TRUE(s.Btn(Button::SBCh).Enabled);
}

TEST_F(DelayedActionsTest, TabsBlinkWhileUnread) {
  Tick();
  EXPECT_EQ(Tabs(), std::make_pair(24, 28));
  // Once a tab has unread lines, tab 1 alternates between image 28 and -1 with BlinkPhase.
  s.OtherUnread = true;
  Tick();
  const bool phase = s.BlinkPhase;
  EXPECT_EQ(Tabs(), std::make_pair(phase ? 28 : -1, 28));
  Tick();
  EXPECT_EQ(Tabs(), std::make_pair(phase ? -1 : 28, 28));
  s.CurrentUnread = true;
  Tick();
  EXPECT_EQ(Tabs().first, Tabs().second);
  EXPECT_EQ(Tabs().first, s.BlinkPhase ? 28 : -1);
  s.OtherUnread = s.CurrentUnread = false;
  Tick();
  EXPECT_EQ(Tabs(), std::make_pair(24, 28));
}

}  // namespace
