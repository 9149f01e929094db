// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "logic/irc/net_thread.h"
#include "loopback_peer.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "support/scratch_folder.h"

namespace {

class NetThreadTest : public ::testing::Test {
 protected:
  void TearDown() override {
    net_.reset();  // stops and joins, whatever the peer is doing
  }

  void Start(const std::string& logPath) {
    NetThread::Hooks h;
    h.Echo = [this](std::string s) {
      std::lock_guard l(m_);
      echo_.push_back(std::move(s));
    };
    h.Connected = [this](bool ok, LinkError error) {
      std::lock_guard l(m_);
      results_.emplace_back(ok, std::move(error.detail));
    };
    h.LinkEnded = [this](LinkError why) {
      std::lock_guard l(m_);
      ended_.push_back(std::move(why.detail));
    };
    net_ = std::make_unique<NetThread>(q_, logPath, h);
  }

  template <class F>
  auto Locked(F f) {
    std::lock_guard l(m_);
    return f();
  }

  // Connects and resumes, the way the connection control does after a click.
  void ConnectAndRun() {
    const std::size_t before = Locked([&] { return results_.size(); });
    net_->Connect("127.0.0.1", peer_.Port(), false);
    ASSERT_TRUE(peer_.Accept());
    ASSERT_TRUE(WaitFor([&] { return Locked([&] { return results_.size(); }) > before; }));
    ASSERT_TRUE(Locked([&] { return results_.back().first; }));
    ASSERT_TRUE(net_->IsConnected());
    net_->Resume();
  }

  // Waits until InQueue holds `n` lines and takes them all.
  std::vector<std::string> TakeIn(std::size_t n) {
    WaitFor([&] {
      std::lock_guard l(q_.QueueLock);
      return q_.InQueue.size() >= n;
    });
    std::vector<std::string> got;
    while (auto line = q_.TakeIn()) got.push_back(*line);
    return got;
  }

  std::string Log() {
    std::string text;
    textfile::ReadAll(log_, text);
    return text;
  }

  ScratchFolder scratch_{"mafia-net"};
  const std::string dir_ = scratch_.Path().string();
  const std::string log_ = dir_ + "/log.txt";
  LineQueues q_;
  LoopbackPeer peer_;
  std::mutex m_;
  std::vector<std::string> echo_, ended_;
  std::vector<std::pair<bool, std::string>> results_;
  std::unique_ptr<NetThread> net_;
};

}  // namespace

TEST_F(NetThreadTest, ReceivedLinesAreCleanedQueuedEchoedAndLoggedInOrder) {
  Start(log_);
  ConnectAndRun();
  const std::string night = std::string(":b!b@h PRIVMSG #m :"_cp) + std::string("Ночь"_cp);
  peer_.Send(
      ":s 001 me :\x03"
      "04Hi\r\n" +
      night + "\r\n\x02\x0f\r\n");
  const std::vector<std::string> want = {":s 001 me :Hi", night, ""};
  EXPECT_EQ(TakeIn(3), want);
  EXPECT_EQ(Locked([&] { return echo_; }), want);
  EXPECT_EQ(Log(), ":s 001 me :Hi\r\n" + night + "\r\n\r\n");
}

TEST_F(NetThreadTest, QueuedLinesLeaveInOrderAndThePasswordOnlyOnTheWire) {
  Start(log_);
  net_->SetSecret("s3cret");
  net_->SetExtraSecrets({"bWUAbWUAczNjcmV0"});  // its SASL form
  // Queued before the resume, as the login lines are.
  q_.QueueAll({"NICK me", "NS I s3cret", "AUTHENTICATE bWUAbWUAczNjcmV0"});
  ConnectAndRun();
  EXPECT_EQ(peer_.Read(3), "NICK me\nNS I s3cret\nAUTHENTICATE bWUAbWUAczNjcmV0\n");
  peer_.Send(":NickServ!s@h NOTICE me :password s3cret accepted\r\n");
  EXPECT_EQ(TakeIn(1).at(0), ":NickServ!s@h NOTICE me :password s3cret accepted");

  const std::vector<std::string> shown = {">>> NICK me", ">>> NS I ***", ">>> AUTHENTICATE ***",
                                          ":NickServ!s@h NOTICE me :password *** accepted"};
  EXPECT_EQ(Locked([&] { return echo_; }), shown);
  EXPECT_EQ(Log(), shown[0] + "\r\n" + shown[1] + "\r\n" + shown[2] + "\r\n" + shown[3] + "\r\n");
}

TEST_F(NetThreadTest, AHugeLineIsCutAndTheLinkStaysUsable) {
  Start(log_);
  ConnectAndRun();
  peer_.Send(std::string(1 << 20, 'x'));
  // A pause in the middle of the endless line returns, and the line goes on after it.
  net_->Pause();
  net_->Resume();
  peer_.Send(std::string(1000, 'y') + "\r\nPRIVMSG me :after\r\n");
  const std::vector<std::string> want = {std::string(8703, 'x'), "PRIVMSG me :after"};
  EXPECT_EQ(TakeIn(2), want);
  q_.Queue("PRIVMSG you :reply");
  EXPECT_EQ(peer_.Read(1), "PRIVMSG you :reply\n");
}

TEST_F(NetThreadTest, APauseInTheMiddleOfALineKeepsItsStart) {
  Start(log_);
  ConnectAndRun();
  // The whole line before the half one comes in the same packet: once it is handed
  // over, the thread holds the half line.
  peer_.Send("PRIVMSG #m :whole\r\nPRIVMSG #m :half");
  EXPECT_EQ(TakeIn(1), std::vector<std::string>{"PRIVMSG #m :whole"});
  net_->Pause();
  net_->Resume();
  peer_.Send(" and the rest\r\n");
  EXPECT_EQ(TakeIn(1), std::vector<std::string>{"PRIVMSG #m :half and the rest"});
  // Stopped (by the fixture) while it holds another half line: must not hang.
  peer_.Send("PRIVMSG #m :whole\r\nPRIVMSG #m :never ended");
  EXPECT_EQ(TakeIn(1), std::vector<std::string>{"PRIVMSG #m :whole"});
}

TEST_F(NetThreadTest, ServerClosingEndsTheLinkOnceAndANewConnectRunsAgain) {
  Start(log_);
  ConnectAndRun();
  // The last line comes without its line feed: it is logged as it came, and the
  // reason the link ended follows it.
  peer_.Send("ERROR :Closing link\r\nERROR :cut sh");
  peer_.Drop();
  ASSERT_TRUE(WaitFor([&] { return Locked([&] { return ended_.size(); }) == 1; }));
  EXPECT_FALSE(net_->IsConnected());
  EXPECT_EQ(TakeIn(1), std::vector<std::string>{"ERROR :Closing link"});
  EXPECT_EQ(Log(),
            "ERROR :Closing link\r\nERROR :cut sh\r\n"
            "*** link ended: the server closed the connection\r\n");

  // Parked: a line queued now waits for the next link, and no second report comes.
  // The pause returns once the thread, woken by the queued line, is back at the top of
  // its loop.
  q_.Queue("PRIVMSG #m :later");
  net_->Pause();
  EXPECT_EQ(Locked([&] { return ended_.size(); }), 1u);

  ConnectAndRun();
  EXPECT_EQ(peer_.Read(1), "PRIVMSG #m :later\n");
}

TEST_F(NetThreadTest, AnUnopenableLogCostsOnlyTheLog) {
  Start(dir_ + "/no such folder/log.txt");
  ConnectAndRun();
  peer_.Send("PRIVMSG me :one\r\n");
  EXPECT_EQ(TakeIn(1), std::vector<std::string>{"PRIVMSG me :one"});
  q_.Queue("PRIVMSG you :one");
  EXPECT_EQ(peer_.Read(1), "PRIVMSG you :one\n");
  peer_.Send("PRIVMSG me :two\r\n");
  EXPECT_EQ(TakeIn(1), std::vector<std::string>{"PRIVMSG me :two"});
}

TEST_F(NetThreadTest, AFailedConnectIsReportedAndNothingRuns) {
  std::string closedPort;
  {
    LoopbackPeer gone;
    closedPort = gone.Port();
  }
  Start(log_);
  net_->Connect("127.0.0.1", closedPort, false);
  ASSERT_TRUE(WaitFor([&] { return Locked([&] { return results_.size(); }) == 1; }));
  const auto [ok, error] = Locked([&] { return results_[0]; });
  EXPECT_FALSE(ok);
  EXPECT_NE(error.find("Cannot connect"), std::string::npos) << error;
  EXPECT_FALSE(net_->IsConnected());
  EXPECT_FALSE(net_->Connecting());
  net_->Resume();  // nothing to run on: the thread stays parked
  net_->Pause();
}

// A window that never connects has no network thread; what it asks of the link meanwhile
// returns at once, and the first connect starts the thread.
TEST_F(NetThreadTest, TheThreadStartsWithTheFirstConnect) {
  Start(log_);
  net_->Resume();
  net_->Pause();
  net_->Close();
  EXPECT_FALSE(net_->Started());
  EXPECT_FALSE(net_->IsConnected());
  ConnectAndRun();
  EXPECT_TRUE(net_->Started());
  peer_.Send("PING :x\r\n");
  EXPECT_EQ(peer_.Read(1), "PONG :x\n");
}

TEST_F(NetThreadTest, OurOwnCloseEndsTheLinkWithoutAReport) {
  Start(log_);
  ConnectAndRun();
  net_->Pause();
  net_->Close();
  EXPECT_FALSE(net_->IsConnected());
  EXPECT_TRUE(peer_.SeesEnd());
  net_->Resume();  // nothing to run on until the next connect
  q_.Queue("PRIVMSG #m :after the close");
  net_->Pause();  // returns once the thread, woken by the line, is back at the top of its loop
  EXPECT_TRUE(Locked([&] { return ended_.empty(); }));
  std::lock_guard l(q_.QueueLock);
  EXPECT_EQ(q_.OutQueue.size(), 1u);
}

// The server's PING is answered by the network thread itself, at once, whether or not
// anything takes the lines from InQueue.
TEST_F(NetThreadTest, TheServersPingIsAnsweredAtOnce) {
  Start(log_);
  ConnectAndRun();
  peer_.Send("PING :irc.veskzone.test\r\n:irc.veskzone.test PING :token 2\r\n");
  EXPECT_EQ(peer_.Read(2), "PONG :irc.veskzone.test\nPONG :token 2\n");
  EXPECT_EQ(TakeIn(2).size(), 2u);
  EXPECT_EQ(Log(),
            "PING :irc.veskzone.test\r\n>>> PONG :irc.veskzone.test\r\n"
            ":irc.veskzone.test PING :token 2\r\n>>> PONG :token 2\r\n");
}

// While the server talks without a pause, a queued line still goes out at once, not
// when the talk stops.
TEST_F(NetThreadTest, AQueuedLineGoesOutWhileTheServerTalksWithoutPause) {
  Start(log_);
  ConnectAndRun();
  std::atomic<bool> stop{false};
  std::atomic<int> sent{0};
  std::thread talker([&] {
    // Talks until the queued line has come, for ten seconds at the most.
    for (int i = 0; i < 100000 && !stop; ++i) {
      peer_.Send(":Egor!e@h PRIVMSG #veskzone :line " + std::to_string(i) + "\r\n");
      ++sent;
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
  });
  ASSERT_TRUE(WaitFor([&] { return sent > 200; }));
  q_.Queue(std::string("PRIVMSG VeskBot :!заменить"_cp));
  const std::string got = peer_.Read(1);
  const bool talking = !stop && sent < 100000;
  stop = true;
  talker.join();
  EXPECT_EQ(got, std::string("PRIVMSG VeskBot :!заменить\n"_cp));
  EXPECT_TRUE(talking) << "the line went out only when the server fell silent";
}

// The password is hidden as it was when the line was queued, even when it changed
// since the link was made.
TEST_F(NetThreadTest, APasswordChangedWhileConnectedIsHiddenToo) {
  Start(log_);
  net_->SetSecret("first1");
  ConnectAndRun();
  q_.Queue("NS I newpass2", "newpass2");
  EXPECT_EQ(peer_.Read(1), "NS I newpass2\n");
  ASSERT_TRUE(WaitFor([&] { return Log().find("NS I") != std::string::npos; }));
  EXPECT_EQ(Log(), ">>> NS I ***\r\n");
}

// A dispatcher far behind is not buried: past its bound InQueue takes no more until it
// is worked down, the rest waits in the socket, and nothing is lost or reordered.
TEST_F(NetThreadTest, InQueueIsBoundedAndNothingIsLost) {
  Start(log_);
  ConnectAndRun();
  constexpr int kLines = 20000;
  std::thread server([&] {
    std::string burst;
    for (int i = 0; i < kLines; ++i)
      burst += ":Egor!e@h PRIVMSG #veskzone :line " + std::to_string(i) + "\r\n";
    peer_.Send(burst);  // blocks while the client holds back
  });
  const auto held = [&] {
    std::lock_guard l(q_.QueueLock);
    return q_.InQueue.size();
  };
  ASSERT_TRUE(WaitFor([&] { return held() >= LineQueues::kInFull; }));
  // The thread then leaves the socket alone: after the pass it was in (which may overshoot
  // by what it read at once, 64 KiB) it takes nothing more.
  net_->Pause();
  const std::size_t atPause = held();
  EXPECT_LT(atPause, LineQueues::kInFull + 65536 / 40);
  net_->Resume();
  net_->Pause();
  EXPECT_EQ(held(), atPause);
  net_->Resume();

  int next = 0;
  ASSERT_TRUE(WaitFor([&] {
    while (auto line = q_.TakeIn()) {
      EXPECT_EQ(*line, ":Egor!e@h PRIVMSG #veskzone :line " + std::to_string(next));
      ++next;
    }
    return next == kLines;
  }));
  server.join();
}
