// SPDX-License-Identifier: GPL-3.0-or-later
// The session driver's loop on a clock the test turns: what is due runs, the rest waits,
// and the driver says when it needs to run next; an idle client sleeps. The clock given
// to the driver is the one every rule reads.
#include <gtest/gtest.h>

#include "logic/irc/client_session.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "support/scratch_folder.h"

namespace {

using std::chrono::milliseconds;
using Clock = ClientSession::Clock;

class ClientSessionTest : public ::testing::Test {
 protected:
  ClientSessionTest() { s.view = &view; }
  ClientSession::Setup Offline() {
    ClientSession::Setup setup;
    setup.trafficLog = dir / "log.txt";
    setup.unmatchedLog = dir / "log2.txt";
    setup.replayLog = dir / "log3.txt";
    setup.networked = false;
    return setup;
  }

  ScratchFolder dir{"mafia-driver"};
  RecordingView view;
  ClientState s;
  const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(1);
  Clock::time_point now = t0;  // the client's clock
  ClientSession::Setup OfflineOnTestClock() {
    ClientSession::Setup setup = Offline();
    setup.clock = [this] { return now; };
    return setup;
  }
};

TEST_F(ClientSessionTest, RunsWhatIsDueAndSaysWhenItIsNeededNext) {
  ClientSession driver(s, OfflineOnTestClock());
  EXPECT_EQ(driver.Now(), t0);
  EXPECT_EQ(driver.Session().Dispatch.Now(), t0);
  EXPECT_EQ(driver.Session().Conn.Now(), t0);
  // Nothing to do: no turn is needed until something happens.
  EXPECT_EQ(driver.Turn(), Clock::time_point::max());

  // Received lines are worked off at once, and the driver asks again while any wait.
  s.Cfg.Chan = "#veskzone";
  s.Queues.PushIn(":Egor!e@h PRIVMSG #veskzone :hi");
  EXPECT_TRUE(driver.Backlog());
  EXPECT_EQ(driver.NextTurn(), t0);
  EXPECT_EQ(driver.Turn(), Clock::time_point::max());
  EXPECT_EQ(view.Chat, std::vector<std::string>{"<Egor> hi"});

  // An action two ticks away: the action timer runs at its period from the moment it
  // has work, and stops when it has none. A game runs, so «Замена» comes back.
  s.Game.ChannelModerated = true;
  s.DelayedActions.push_back(std::string{'\x02', 'Z'});
  const auto tick = ClientSession::kActionTick;
  EXPECT_EQ(driver.NextTurn(), t0 + tick);
  now = t0 + tick - milliseconds(1);
  EXPECT_EQ(driver.Turn(), t0 + tick);  // not yet due
  now = t0 + tick;
  EXPECT_EQ(driver.Turn(), t0 + 2 * tick);
  EXPECT_FALSE(s.Btn(Button::SBCh).Enabled);
  now = t0 + 2 * tick;
  EXPECT_EQ(driver.Turn(), Clock::time_point::max());
  EXPECT_TRUE(s.Btn(Button::SBCh).Enabled);
}

// The timers are the window's: their periods, and the work each has.
TEST_F(ClientSessionTest, TimersAndTheirPeriods) {
  using T = ClientSession::Timer;
  EXPECT_EQ(ClientSession::Period(T::Dispatch), milliseconds(0));
  EXPECT_EQ(ClientSession::Period(T::KeepAlive), milliseconds(120000));
  EXPECT_EQ(ClientSession::Period(T::Action), milliseconds(700));
  EXPECT_EQ(ClientSession::Period(T::Reconnect), milliseconds(1000));
  ClientSession driver(s, Offline());
  for (T t : ClientSession::kTimers) EXPECT_FALSE(driver.Runs(t));
  s.Queues.PushIn("PING :irc.test");
  EXPECT_TRUE(driver.Runs(T::Dispatch));
  driver.Turn();
  EXPECT_FALSE(driver.Runs(T::Dispatch));
}

}  // namespace
