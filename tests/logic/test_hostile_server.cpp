// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile server on loopback against the client on the session driver that the
// window runs, timers and all: huge and unterminated lines, binary junk, broken colour codes, a
// flood, thousands of names, absurd nicks, commands without their parameters, a close
// and a reset in the middle of a line. After each the client still answers, holds
// nothing it should not, and handles the next normal line normally; log.txt holds
// every received line as the network thread saw it. A silent server is left, and a
// refused nickname ends in the delayed disconnect.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "logic/board/players.h"
#include "logic/irc/line_cleaning.h"
#include "logic/state.h"
#include "loopback_peer.h"
#include "platform/cp1251.h"
#include "platform/socket.h"
#include "platform/tcp_client.h"
#include "platform/text_file.h"
#include "support/headless_client.h"
#include "support/scratch_folder.h"

namespace {

using std::chrono::milliseconds;

constexpr char kPass[] = "secret12";

class HostileServer : public ::testing::Test {
 protected:
  HostileServer() {
    s.Cfg = {"127.0.0.1", peer.Port(), "#veskzone", "Dasha", kPass, "VeskBot", false};
    session->Conn.Spread = [] { return 0.05; };  // a lost link comes back within 100 ms
  }

  // Turns the client's loop until `pred` holds.
  template <class Pred>
  bool PumpUntil(Pred pred, int timeoutMs = 20000) {
    return c.RunUntil(pred, milliseconds(timeoutMs));
  }

  // SB1 as the player clicks it (or the client's own reconnect); the server takes the
  // link and reads the login lines.
  void Connect(bool click = true) {
    if (click) session->Conn.SB1Click();
    ASSERT_TRUE(PumpUntil([&] { return net->Connecting() || net->IsConnected(); }));
    ASSERT_TRUE(peer.Accept());
    ASSERT_TRUE(PumpUntil([&] { return session->Conn.Linked(); }));
    ASSERT_TRUE(PumpUntil([&] { return s.Queues.PeekOut() == std::nullopt; }));
    // Every link starts with its own opening lines, whatever the last one left queued.
    const std::string login = peer.Read(2);
    EXPECT_EQ(login.rfind("NICK Dasha\nUSER ", 0), 0u) << login;
  }

  void Send(const std::string& bytes) {
    peer.Send(bytes);
    sent.back() += bytes;
  }

  // A normal chat line after the hostile input is shown as usual.
  void ExpectNormalLine() {
    const std::string text = "normal " + std::to_string(++normal_);
    Send(":Egor!e@h PRIVMSG #veskzone :" + text + "\r\n");
    EXPECT_TRUE(PumpUntil([&] {
      return !view.Chat.empty() && view.Chat.back() == "<Egor> " + text;
    })) << "after: "
        << (view.Chat.empty() ? "" : view.Chat.back().substr(0, 80));
  }

  // The server leaves; the client notices and connects again by itself.
  void ExpectLinkEndThenReconnect() {
    ASSERT_TRUE(PumpUntil([&] { return !session->Conn.Linked(); }));
    sent.emplace_back();
    Connect(false);
  }

  // What the client wrote to log.txt; complete once the network thread has stopped.
  std::string Log() {
    c.driver->Stop();
    std::string log;
    EXPECT_TRUE(textfile::ReadAll(c.LogPath(), log));
    return log;
  }

  ScratchFolder dir_{"mafia-hostile"};
  LoopbackPeer peer;
  HeadlessClient c{dir_.Path().string()};
  ClientState& s = c.s;
  RecordingView& view = c.view;
  IrcSession* session = c.session;
  NetThread* net = c.thread;
  std::vector<std::string> sent{1};  // every byte the server sent, one entry per link

 private:
  int normal_ = 0;
};

std::string Names(int from, int count) {
  std::string lines;
  for (int i = from; i < from + count;) {
    std::string line = ":irc.test 353 Dasha = #veskzone :";
    for (int k = 0; k < 40 && i < from + count; ++k, ++i) line += "+p" + std::to_string(i) + " ";
    lines += line + "\r\n";
  }
  return lines;
}

TEST_F(HostileServer, ClientSurvivesAndLogsWhatItSaw) {
  Connect();
  ExpectNormalLine();

  // One megabyte in a single line: cut at the cap, the rest dropped as it arrives.
  Send(":Egor!e@h PRIVMSG #veskzone :" + std::string(1 << 20, 'x') + "\r\n");
  EXPECT_TRUE(PumpUntil([&] { return view.Chat.size() >= 2; }));
  EXPECT_LE(view.Chat.back().size(), LineAssembler::kMaxLine);
  ExpectNormalLine();

  // Binary junk with NUL bytes, and colour codes cut short everywhere.
  std::mt19937 random(11);
  std::string junk;
  for (int i = 0; i < 65536; ++i) junk += static_cast<char>(random() % 256);
  Send(junk + "\n");
  Send(
      "\x03\r\n\x03"
      "12,\r\n:Egor!e@h PRIVMSG #veskzone :\x03\x03"
      "1\x03"
      "12,\x03"
      ",5 te\x03"
      "xt\x03\r\n");
  EXPECT_TRUE(PumpUntil([&] { return view.Chat.back() == "<Egor> ,,5 text"; }));
  ExpectNormalLine();

  // Five thousand names in one reply.
  Send(Names(0, 5000) + ":irc.test 366 Dasha #veskzone :End of /NAMES list.\r\n");
  ExpectNormalLine();
  EXPECT_EQ(s.Users.ChL.size(), 5000u);
  EXPECT_NE(FindOnChannel(s.Users, "p4999"), -1);
  EXPECT_EQ(s.Players.size(), 5000u);  // no game runs: the voiced names are the board

  // A nick of 600 characters joins, talks, gains and loses voice, and leaves.
  const std::string longNick(600, 'N');
  Send(":" + longNick + "!u@h JOIN :#veskzone\r\n:" + longNick + "!u@h PRIVMSG #veskzone :hi\r\n");
  Send(":VeskBot!v@h MODE #veskzone +v :" + longNick + "\r\n");
  Send(":VeskBot!v@h MODE #veskzone +v :" + longNick + "\r\n");
  ExpectNormalLine();
  EXPECT_EQ(s.Players.size(), 5001u);  // one card, not two
  Send(":VeskBot!v@h MODE #veskzone -v :" + longNick + "\r\n");
  Send(":" + longNick + "!u@h QUIT :bye\r\n");
  ExpectNormalLine();
  EXPECT_EQ(s.Players.size(), 5000u);
  EXPECT_EQ(FindOnChannel(s.Users, longNick), -1);

  // Every command the client handles, with its parameters missing.
  for (const char* line : {"PRIVMSG",
                           ":x PRIVMSG",
                           ":x PRIVMSG #veskzone",
                           ":VeskBot!v@h PRIVMSG #veskzone",
                           ":VeskBot!v@h PRIVMSG #veskzone :",
                           ":x NOTICE",
                           ":VeskBot!v@h NOTICE",
                           ":NickServ!s@s NOTICE Dasha",
                           ":x MODE",
                           ":x MODE #veskzone",
                           ":x MODE #veskzone +v",
                           ":x MODE Dasha",
                           ":x MODE #veskzone -vvvv",
                           ":x JOIN",
                           ":x JOIN :",
                           ":x PART",
                           ":x KICK",
                           ":x KICK #veskzone",
                           ":x NICK",
                           ":x NICK :",
                           ":x QUIT",
                           ":x 353",
                           ":x 353 Dasha",
                           ":x 353 Dasha =",
                           ":x 353 Dasha = #veskzone",
                           ":x 353 Dasha = #veskzone :",
                           ":x 366",
                           ":x 324",
                           ":x 324 Dasha #veskzone",
                           ":x 404",
                           ":",
                           "",
                           " ",
                           ": : :"})
    Send(std::string(line) + "\r\n");
  ExpectNormalLine();
  EXPECT_TRUE(session->Conn.Linked());

  // Ten thousand lines at full speed: all shown, none left waiting.
  const size_t chatBefore = view.Chat.size();
  std::string flood;
  for (int i = 0; i < 10000; ++i)
    flood += ":Flood!f@h PRIVMSG #veskzone :line " + std::to_string(i) + "\r\n";
  Send(flood);
  ExpectNormalLine();
  EXPECT_EQ(view.Chat.size(), chatBefore + 10001);
  EXPECT_TRUE(s.Queues.InQueue.empty());

  // 100 kB without a line feed, then the server closes.
  Send(":Egor!e@h PRIVMSG #veskzone :" + std::string(100000, 'y'));
  peer.Drop();
  ExpectLinkEndThenReconnect();
  ExpectNormalLine();

  // A reset in the middle of a line.
  Send(":Egor!e@h PRIVMSG #veskzone :half a li");
  sock::SetResetOnClose(peer.Fd());
  peer.Drop();
  ExpectLinkEndThenReconnect();
  ExpectNormalLine();

  // log.txt: every received line, cut at the cap and cleaned, in order. A line that a
  // close or reset cut short may follow the complete ones of its link, cleaned and cut
  // the same way.
  const std::string log = Log();
  EXPECT_EQ(log.find(kPass), std::string::npos);
  std::vector<std::string> logged;
  for (size_t at = 0, end; (end = log.find("\r\n", at)) != std::string::npos; at = end + 2)
    // Sent lines and the client's own notes are not traffic received.
    if (log.compare(at, 4, ">>> ") != 0 && log.compare(at, 4, ">!> ") != 0 &&
        log.compare(at, 4, "*** ") != 0)
      logged.push_back(log.substr(at, end - at));
  size_t next = 0;
  for (const std::string& link : sent) {
    size_t at = 0;
    for (size_t nl; (nl = link.find('\n', at)) != std::string::npos; at = nl + 1) {
      const std::string want =
          CleanLine(link.substr(at, std::min(nl - at, LineAssembler::kMaxLine)));
      ASSERT_LT(next, logged.size()) << "missing from log.txt: " << want.substr(0, 80);
      ASSERT_EQ(logged[next].substr(0, 80), want.substr(0, 80)) << "log line " << next;
      ASSERT_EQ(logged[next], want) << "log line " << next;
      ++next;
    }
    const std::string cut = CleanLine(link.substr(at, LineAssembler::kMaxLine));
    if (!cut.empty() && next < logged.size() && logged[next] == cut) ++next;
  }
  EXPECT_EQ(next, logged.size());
}

// The loop's slow timers, on the client's clock moved forward: a keep-alive PING that
// nothing answers ends the link a minute later and the client comes back; a nickname
// the server refuses is followed by the delayed disconnect's QUIT.
TEST_F(HostileServer, SilentServerIsLeftAndARefusedNickIsQuit) {
  Connect();
  c.Advance(ClientSession::kKeepAlive);
  EXPECT_EQ(peer.Read(1), "PING Dasha\n");
  int ticks = 0;
  while (session->Conn.Linked() && ticks < 200) {
    c.Advance(ClientSession::kActionTick);
    ++ticks;
  }
  EXPECT_FALSE(session->Conn.Linked());
  // A minute of silence, counted by the action timer's ticks.
  EXPECT_EQ(ticks, (60000 + 699) / 700);
  // The bar gives the reconnect's countdown first, then why the link ended.
  EXPECT_EQ(view.Info.rfind(std::string("&0Повторное соединение через "_cp), 0), 0u)
      << cp1251::ToUtf8(view.Info);
  EXPECT_NE(view.Info.find(std::string("&9Соединение с сервером прервано"_cp)), std::string::npos)
      << cp1251::ToUtf8(view.Info);
  sent.emplace_back();
  Connect(false);

  Send(":irc.test 432 * Dasha :Erroneous Nickname\r\n");
  ASSERT_TRUE(PumpUntil([&] { return !s.DelayedActions.empty(); }));
  for (int tick = 0; tick < 4; ++tick) c.Advance(ClientSession::kActionTick);
  EXPECT_FALSE(session->Conn.Quitting());
  c.Advance(ClientSession::kActionTick);  // the fifth tick
  EXPECT_TRUE(session->Conn.Quitting());
  EXPECT_EQ(peer.Read(1), "QUIT\n");
}

// The clock a test moves is the client's one clock, the network thread's included: a
// server that answers the keep-alive after the clock moved is heard, and the link stays.
TEST_F(HostileServer, AServerThatAnswersIsHeardOnTheMovedClock) {
  Connect();
  c.Advance(ClientSession::kKeepAlive);
  EXPECT_EQ(peer.Read(1), "PING Dasha\n");
  Send(":irc.test PONG irc.test :Dasha\r\n");
  ASSERT_TRUE(PumpUntil([&] { return !session->Conn.SilenceCheckPending(); }));
  c.Advance(Connection::kSilenceLimit);
  c.Advance(ClientSession::kActionTick);
  EXPECT_TRUE(session->Conn.Linked());
}

// Anope over its session limit: the server asks for the identification (user mode
// "+i") and ends the link in the same packet. The identify line the client queues then
// belongs to the ended link and never goes out ahead of the next link's login.
TEST_F(HostileServer, TheIdentifyLineOfAnEndedLinkNeverReachesTheNext) {
  Connect();
  Send(
      ":irc.test 001 Dasha :Welcome\r\n:Dasha MODE Dasha :+i\r\n"
      "ERROR :Closing link: (Dasha@127.0.0.1) [Session limit exceeded]\r\n");
  peer.Drop();
  ExpectLinkEndThenReconnect();
  ExpectNormalLine();
  const std::string log = Log();
  EXPECT_EQ(log.find(kPass), std::string::npos);
  // Logged as not sent, password hidden: the player can see what became of it.
  EXPECT_NE(log.find(">!> NS I ***    [not sent: "), std::string::npos) << log;
}

}  // namespace
