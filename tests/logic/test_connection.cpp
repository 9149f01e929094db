// SPDX-License-Identifier: GPL-3.0-or-later
// SB1 and the life of a link: connect, login lines, quit, forced close, the server
// dropping the link, a silent link, and connecting again.
#include <functional>

#include "logic/display/markup.h"
#include "logic/irc/link_error_words.h"
#include "test_dispatch_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using std::chrono::seconds;

class ConnectionTest : public IrcTest {};

TEST_F(ConnectionTest, NicknameAndPasswordAreCheckedFirstEvenWhileConnected) {
  Connect();
  s.Cfg.Nick.clear();
  session->Conn.SB1Click();
  EXPECT_EQ(view.Info, Cp("&9Ошибка: Имя пользователя не может быть пустым."_cp));
  s.Cfg.Nick = "Dasha";
  s.Cfg.Pass.clear();
  session->Conn.SB1Click();
  EXPECT_EQ(view.Info, Cp("&9Ошибка: Пароль не может быть пустым."_cp));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(link.connected);
  EXPECT_FALSE(session->Conn.Quitting());
}

TEST_F(ConnectionTest, ConnectSendsNickAndUserAndStartsTheLink) {
  s.QueueLine("PRIVMSG #veskzone :typed while offline");
  session->Conn.SB1Click();
  EXPECT_EQ(link.connects, 1);
  EXPECT_EQ(link.host, "127.0.0.1");
  EXPECT_EQ(link.port, "16667");
  EXPECT_EQ(link.secret, "secret12");  // masked in the echo and the log
  session->Conn.SB1Click();            // a connect is under way: no second one
  EXPECT_EQ(link.connects, 1);

  link.connecting = false;
  link.connected = true;
  session->Conn.OnConnected(true, {});
  EXPECT_EQ(view.Info, Cp("&9Соединение с сервером установлено. Идентификация..."_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 1);
  EXPECT_TRUE(s.Btn(Button::SB2).Enabled);
  EXPECT_TRUE(link.running);
  EXPECT_TRUE(session->Conn.PingEnabled());
  // A line typed while no link was up belongs to no link: the new one starts with its
  // own opening lines.
  EXPECT_EQ(Sent(), (Lines{"NICK Dasha", "USER veskuser \"veskclient\" \"127.0.0.1\" :Dasha"}));
}

// What was queued for a link that has ended, and the disconnect a refused login asked
// for on it, never reach the next link.
TEST_F(ConnectionTest, LinesAndDelayedDisconnectsOfAnEndedLinkDieWithIt) {
  session->Conn.Spread = [] { return 1.0; };
  Connect();
  for (const bool serverFirst : {true, false}) {
    SCOPED_TRACE(serverFirst ? "closing line, then the line" : "line, then the closing line");
    Feed({":irc.test 432 * Dasha :Erroneous Nickname"});  // a delayed disconnect
    ASSERT_FALSE(s.DelayedActions.empty());
    // The server ends the link in the packet that asks for the identification: the
    // dispatcher may see the end before or after it queues the line.
    if (serverFirst) Feed({"ERROR :Closing link: (d@h) [Session limit exceeded]"});
    Feed({":Dasha!d@h MODE Dasha :+i"});
    if (!serverFirst) Feed({"ERROR :Closing link: (d@h) [Session limit exceeded]"});
    now += seconds(2);
    session->Conn.ReconnectTick();
    link.connecting = false;
    link.connected = true;
    session->Conn.OnConnected(true, {});
    EXPECT_EQ(Sent(), (Lines{"NICK Dasha", "USER veskuser \"veskclient\" \"127.0.0.1\" :Dasha"}));
    for (int tick = 0; tick < 10; ++tick) session->Actions.ActionTimerTimer();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(session->Conn.Linked());
  }
}

TEST_F(ConnectionTest, FailedConnect) {
  session->Conn.SB1Click();
  link.connecting = false;
  session->Conn.OnConnected(false, {LinkErrorKind::Refused, "Connection refused", {}});
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
  EXPECT_FALSE(session->Conn.PingEnabled());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConnectionTest, RefusedTlsLinkTellsWhy) {
  s.Cfg.Tls = true;
  session->Conn.SB1Click();
  link.connecting = false;
  LinkError why{LinkErrorKind::CertificateRefused, "self-signed 100%&", "127.0.0.1"};
  why.certificate = CertificateProblem::SelfSigned;
  session->Conn.OnConnected(false, why);
  // The bar takes the first sentence; the tooltip the whole reason, markup dropped.
  EXPECT_EQ(
      view.Info,
      Cp("&9Нет соединения с сервером&4 (TLS: Сертификат сервера отклонён: подписан самим сервером.)"_cp));
  EXPECT_EQ(
      view.InfoTip,
      Cp("Сертификат сервера отклонён: подписан самим сервером. Сервер 127.0.0.1 (self-signed 100)"_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConnectionTest, APlainLinkToATlsPortTellsTheCure) {
  Connect();
  session->Conn.OnLinkEnded({LinkErrorKind::PlainOnTlsPort, {}, {}});
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером&4 (Сервер ответил по TLS.)"_cp));
  EXPECT_EQ(view.InfoTip, Cp("Сервер ответил по TLS. Этот порт работает только с TLS: включите TLS "
                             "в настройках."_cp));
  EXPECT_FALSE(session->Conn.ReconnectPending());  // the same link would end the same way
  // Any other end of a link says what the system said, and the client tries again.
  Connect();
  session->Conn.OnLinkEnded(
      {LinkErrorKind::ClosedByServer, "the server closed the connection", {}});
  EXPECT_NE(view.Info.find(Cp("&9Соединение с сервером прервано: сервер закрыл соединение"_cp)),
            std::string::npos);
  EXPECT_TRUE(session->Conn.ReconnectPending());
}

TEST_F(ConnectionTest, QuitThenForcedCloseThenConnectAgain) {
  Connect();
  session->Conn.SB1Click();
  EXPECT_EQ(view.Info, Cp("&9Завершение соединения..."_cp));
  EXPECT_EQ(Sent(), Lines{"QUIT"});
  EXPECT_TRUE(session->Conn.Quitting());

  session->Conn.SB1Click();  // the server never closed: close it ourselves
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
  EXPECT_FALSE(link.connected);
  EXPECT_FALSE(link.running);
  EXPECT_FALSE(session->Conn.Quitting());
  EXPECT_FALSE(session->Conn.PingEnabled());
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);

  session->Conn.SB1Click();
  EXPECT_EQ(link.connects, 2);
}

TEST_F(ConnectionTest, JoinQueuesItsThreeLinesTogether) {
  s.ChannelNames = {"@old"};
  session->Conn.Join();
  EXPECT_TRUE(s.ChannelNames.empty());
  EXPECT_EQ(Sent(), (Lines{"JOIN #veskzone", "MODE #veskzone", "MODE Dasha +H"}));
}

TEST_F(ConnectionTest, PingOnlyWhileTheLinkIsUp) {
  session->Conn.TimerPingTimer();
  EXPECT_TRUE(Sent().empty());
  Connect();
  session->Conn.TimerPingTimer();
  EXPECT_EQ(Sent(), Lines{"PING Dasha"});
  Feed({"ERROR :Closing link: (d@h) [Quit: bye]"});
  session->Conn.TimerPingTimer();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConnectionTest, ALinkDroppedWithoutClosingLineEndsLikeOne) {
  Connect();
  session->Conn.SB1Click();  // QUIT asked for
  link.connected = false;
  session->Conn.OnLinkEnded({LinkErrorKind::Other, "end of stream", {}});
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
  EXPECT_FALSE(session->Conn.Quitting());
  EXPECT_FALSE(session->Conn.PingEnabled());
  EXPECT_FALSE(link.running);

  // Reported once: the closing line that follows, or a second report, adds nothing
  // that could touch a new link.
  view.Reset();
  session->Conn.OnLinkEnded({LinkErrorKind::Other, "again", {}});
  EXPECT_TRUE(view.InfoCalls.empty());
  session->Conn.SB1Click();
  Feed({"ERROR :Closing link: (d@h) [Ping timeout]"});  // late line of the old link
  EXPECT_TRUE(link.connecting);
  EXPECT_EQ(link.closes, 1);
}

TEST_F(ConnectionTest, ASilentLinkIsDeclaredDeadAMinuteAfterThePing) {
  Connect();
  now += seconds(120);
  session->Conn.TimerPingTimer();  // PING at t=120
  now += seconds(30);
  link.lastReceived = now;  // the PONG
  session->Actions.ActionTimerTimer();
  now += seconds(90);
  session->Conn.TimerPingTimer();  // PING at t=240, answered by nothing from here on
  now += seconds(59);
  session->Actions.ActionTimerTimer();
  EXPECT_TRUE(session->Conn.Linked());
  now += seconds(1);
  session->Actions.ActionTimerTimer();
  EXPECT_FALSE(session->Conn.Linked());
  EXPECT_NE(view.Info.find(Cp("&9Соединение с сервером прервано: сервер не отвечает"_cp)),
            std::string::npos)
      << view.Info;
  EXPECT_FALSE(link.connected);
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
}

TEST_F(ConnectionTest, ABusyLinkIsNeverDeclaredDead) {
  Connect();
  for (int i = 0; i < 20; ++i) {
    now += seconds(120);
    session->Conn.TimerPingTimer();
    now += seconds(70);
    link.lastReceived = now - seconds(1);
    session->Actions.ActionTimerTimer();
  }
  EXPECT_TRUE(session->Conn.Linked());
}

// The info bar's countdown, the seconds it shows.
std::string Countdown(const std::string& info) {
  const std::string mark(Cp("через "_cp));
  const std::size_t at = info.find(mark);
  if (at == std::string::npos) return {};
  return info.substr(at + mark.size(), info.find(' ', at + mark.size()) - at - mark.size());
}

// A link the player did not end comes back by itself after 2, 4, 8 ... seconds, at
// most two minutes, through the normal login, until a login reaches the channel or
// the player stops it with the connect button.
TEST_F(ConnectionTest, ALostLinkIsMadeAgainAfterGrowingDelaysUntilThePlayerCancels) {
  session->Conn.Spread = [] { return 1.0; };
  Connect();
  link.connected = false;
  session->Conn.OnLinkEnded({LinkErrorKind::Reset, "Connection reset by peer", {}});
  EXPECT_NE(view.Info.find(Cp("&9Соединение с сервером прервано: сервер сбросил соединение "
                              "(Connection reset by peer)"_cp)),
            std::string::npos)
      << view.Info;
  EXPECT_EQ(Countdown(view.Info), "2");
  EXPECT_FALSE(link.running);
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);

  now += seconds(1);
  session->Conn.ReconnectTick();
  EXPECT_EQ(Countdown(view.Info), "1");
  EXPECT_EQ(link.connects, 1);

  const int delays[] = {2, 4, 8, 16, 32, 64, 120, 120};
  now -= seconds(1);
  for (int delay : delays) {
    SCOPED_TRACE(delay);
    const int before = link.connects;
    now += seconds(delay) - std::chrono::milliseconds(1);
    session->Conn.ReconnectTick();
    EXPECT_EQ(link.connects, before);
    now += std::chrono::milliseconds(1);
    session->Conn.ReconnectTick();
    ASSERT_EQ(link.connects, before + 1);
    EXPECT_FALSE(session->Conn.ReconnectPending());
    link.connecting = false;
    session->Conn.OnConnected(
        false, {LinkErrorKind::Refused, "Connection refused", {}});  // the server is still away
    EXPECT_TRUE(session->Conn.ReconnectPending());
  }

  session->Conn.SB1Click();  // the player stops the countdown
  EXPECT_FALSE(session->Conn.ReconnectPending());
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
  now += seconds(300);
  session->Conn.ReconnectTick();
  EXPECT_EQ(link.connects, 1 + static_cast<int>(std::size(delays)));
}

TEST_F(ConnectionTest, TheServerEndingALinkBringsItBackAndAFullLoginStartsTheDelaysAfresh) {
  session->Conn.Spread = [] { return 1.0; };
  Connect();
  Feed({"ERROR :Closing link: (d@h) [Ping timeout: 120 seconds]"});
  EXPECT_NE(view.Info.find("Ping timeout: 120 seconds"), std::string::npos) << view.Info;
  EXPECT_EQ(Countdown(view.Info), "2");
  now += seconds(2);
  session->Conn.ReconnectTick();
  EXPECT_EQ(link.connects, 2);
  link.connecting = false;
  link.connected = true;
  session->Conn.OnConnected(true, {});
  EXPECT_EQ(Sent(), (Lines{"NICK Dasha", "USER veskuser \"veskclient\" \"127.0.0.1\" :Dasha"}));
  session->Conn.Join();
  link.connected = false;
  session->Conn.OnLinkEnded(
      {LinkErrorKind::ClosedByServer, "the server closed the connection", {}});
  EXPECT_EQ(Countdown(view.Info), "2");
}

// No reconnect where the player ended the link, or where trying again cannot help.
TEST_F(ConnectionTest, NoReconnectAfterTheirOwnEndOrARefusedCertificate) {
  struct Case {
    const char* name;
    std::function<void()> end;
    int connects = 0;  // connects it made on its way
  } const cases[] = {
      {"closing line after QUIT",
       [&] {
         session->Conn.SB1Click();
         Feed({"ERROR :Closing link: (d@h) [Quit: bye]"});
       }},
      {"socket closed after QUIT",
       [&] {
         session->Conn.SB1Click();
         link.connected = false;
         session->Conn.OnLinkEnded(
             {LinkErrorKind::ClosedByServer, "the server closed the connection", {}});
       }},
      {"forced close after QUIT",
       [&] {
         session->Conn.SB1Click();
         session->Conn.SB1Click();
       }},
      {"refused certificate on the way back",
       [&] {
         session->Conn.Spread = [] { return 1.0; };
         link.connected = false;
         session->Conn.OnLinkEnded({LinkErrorKind::Reset, "Connection reset by peer", {}});
         now += seconds(2);
         session->Conn.ReconnectTick();
         link.connecting = false;
         session->Conn.OnConnected(
             false, {LinkErrorKind::CertificateRefused, "certificate has expired", "127.0.0.1"});
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Connect();
    const int connects = link.connects;
    c.end();
    EXPECT_FALSE(session->Conn.ReconnectPending());
    now += seconds(600);
    session->Conn.ReconnectTick();
    EXPECT_EQ(link.connects, connects + c.connects);
    EXPECT_FALSE(session->Conn.Quitting());
  }
}

// The server's last words come before the end of its socket, whatever order the two
// reports reach the main thread in: the bar carries the server's reason after the
// countdown, the tooltip and the chat pane its whole line.
TEST_F(ConnectionTest, TheServersClosingWordsAreToldBeforeTheEndOfItsSocket) {
  session->Conn.Spread = [] { return 1.0; };
  Connect();
  s.Queues.PushIn("ERROR :Closing link: (dasha@127.0.0.1) [Killed (Egor (enough))]");
  link.connected = false;
  session->Conn.OnLinkEnded(
      {LinkErrorKind::ClosedByServer, "the server closed the connection", {}});
  EXPECT_TRUE(session->Conn.Linked());  // the line before the end is not handled yet
  session->Dispatch.Timer1Timer();
  EXPECT_FALSE(session->Conn.Linked());
  EXPECT_TRUE(session->Conn.ReconnectPending());
  EXPECT_EQ(view.Info, Cp("&0Повторное соединение через 2 с. &9Сервер закрыл соединение (Killed "
                          "(Egor (enough)))"_cp));
  const std::string whole(
      "Сервер закрыл соединение (Closing link: (dasha@127.0.0.1) [Killed (Egor (enough))])"_cp);
  EXPECT_EQ(view.InfoTip, whole);
  EXPECT_EQ(view.Chat, Lines{"*** " + whole});
  // A failed try on the way back keeps the reason in the bar.
  now += seconds(2);
  session->Conn.ReconnectTick();
  link.connecting = false;
  session->Conn.OnConnected(false, {LinkErrorKind::Refused, "Connection refused", {}});
  EXPECT_NE(view.Info.find(Cp("(Killed (Egor (enough)))"_cp)), std::string::npos) << view.Info;
}

// A refusal only the player can mend stays in the bar after the link it ended, and is
// whole in the tooltip and the chat pane.
TEST_F(ConnectionTest, ARefusalStaysReadableAfterTheLinkItEnded) {
  Connect();
  Feed({":irc 432 * Vladislav12345 :Nickname too long, max. 9 characters"});
  const std::string refusal = view.Info;
  EXPECT_EQ(view.InfoTip, markup::InfoText(refusal));
  EXPECT_EQ(view.Chat, Lines{"*** " + markup::InfoText(refusal)});
  for (int i = 0; i < 5; ++i) session->Actions.ActionTimerTimer();  // the delayed disconnect
  EXPECT_EQ(Sent(), Lines{"QUIT"});
  Feed({"ERROR :Closing link: (d@h) [Quit: ]"});
  EXPECT_FALSE(session->Conn.Linked());
  EXPECT_FALSE(session->Conn.ReconnectPending());
  EXPECT_EQ(view.Info, refusal);
}

}  // namespace

namespace {

TEST(LinkErrorWords, TheReasonOfAClosingLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"Closing link: (dasha@127.0.0.1) [Killed (Egor (enough))]", "Killed (Egor (enough))"},
      {"Closing link: (dasha@127.0.0.1) [Server shutting down]", "Server shutting down"},
      {"Closing Link: 127.0.0.1 (Ping timeout: 60 seconds)", "Ping timeout: 60 seconds"},
      {"Ping timeout: 20 seconds", "Ping timeout: 20 seconds"},
      {"Closing Link: 127.0.0.1 (a (b) c)", "a (b) c"},
  };
  for (const auto& [line, reason] : cases) EXPECT_EQ(ServerReason(line), reason) << line;
}

// Each kind of a lost link in the player's words, the system's detail after it.
TEST(LinkErrorWords, ALostLinkIsWordedByItsKind) {
  struct Case {
    LinkErrorKind kind;
    const char* words;
  } const cases[] = {
      {LinkErrorKind::ClosedByServer, "сервер закрыл соединение"},
      {LinkErrorKind::Reset, "сервер сбросил соединение"},
      {LinkErrorKind::Broken, "соединение оборвалось"},
      {LinkErrorKind::TimedOut, "сервер не отвечает"},
      {LinkErrorKind::Unreachable, "сеть недоступна"},
      {LinkErrorKind::Refused, "сервер не принимает соединения"},
      {LinkErrorKind::TlsFailed, "ошибка защищённого соединения (TLS)"},
      {LinkErrorKind::Other, "связь потеряна"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(LinkEndedText({c.kind, "sys & 100%", {}}),
              cp1251::FromUtf8(std::string("&9Соединение с сервером прервано: ") + c.words +
                               " (sys  100)"));
  }
  EXPECT_EQ(LinkEndedText({LinkErrorKind::Other, {}, {}}),
            Cp("&9Соединение с сервером прервано: связь потеряна"_cp));
}

}  // namespace
