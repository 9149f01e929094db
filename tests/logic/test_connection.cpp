// SB1 and the life of a link: connect, login lines, quit, forced close, the server
// dropping the link, a silent link, and connecting again.
#include "platform/tls_reason.h"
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
  EXPECT_FALSE(s.Quitting);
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
  session->Conn.OnConnected(true, "");
  EXPECT_EQ(view.Info, Cp("&9Соединение с сервером установлено. Идентификация..."_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 1);
  EXPECT_TRUE(s.Btn(Button::SB2).Enabled);
  EXPECT_TRUE(link.running);
  EXPECT_TRUE(session->Conn.PingEnabled());
  EXPECT_EQ(Sent(), (Lines{"PRIVMSG #veskzone :typed while offline", "NICK Dasha",
                           "USER veskuser \"veskclient\" \"127.0.0.1\" :Dasha"}));
}

TEST_F(ConnectionTest, FailedConnect) {
  session->Conn.SB1Click();
  link.connecting = false;
  session->Conn.OnConnected(false, "Connection refused");
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
  EXPECT_FALSE(session->Conn.PingEnabled());
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConnectionTest, RefusedTlsLinkTellsWhy) {
  s.Cfg.Tls = true;
  session->Conn.SB1Click();
  link.connecting = false;
  const std::string why(
      "Сертификат сервера отклонён: подписан самим сервером. Сервер 127.0.0.1 (self-signed 100%&)"_cp);
  session->Conn.OnConnected(false, why);
  // The bar takes the first sentence; the tooltip the whole reason, markup dropped.
  EXPECT_EQ(view.Info,
            Cp("&9Нет соединения с сервером&4 (TLS: Сертификат сервера отклонён: подписан самим сервером.)"_cp));
  EXPECT_EQ(view.InfoTip,
            Cp("Сертификат сервера отклонён: подписан самим сервером. Сервер 127.0.0.1 (self-signed 100)"_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ConnectionTest, APlainLinkToATlsPortTellsTheCure) {
  Connect();
  session->Conn.OnLinkEnded(tls_reason::TlsOnPlainLink());
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером&4 (Сервер ответил по TLS.)"_cp));
  EXPECT_EQ(view.InfoTip, tls_reason::TlsOnPlainLink());
  // Any other end of a link says no more than before.
  Connect();
  session->Conn.OnLinkEnded("the server closed the connection");
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
}

TEST_F(ConnectionTest, QuitThenForcedCloseThenConnectAgain) {
  Connect();
  session->Conn.SB1Click();
  EXPECT_EQ(view.Info, Cp("&9Завершение соединения..."_cp));
  EXPECT_EQ(Sent(), Lines{"QUIT"});
  EXPECT_TRUE(s.Quitting);

  session->Conn.SB1Click();  // the server never closed: close it ourselves
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
  EXPECT_FALSE(link.connected);
  EXPECT_FALSE(link.running);
  EXPECT_FALSE(s.Quitting);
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
  s.Quitting = true;
  link.connected = false;
  session->Conn.OnLinkEnded("end of stream");
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
  EXPECT_EQ(s.Btn(Button::SB1).Image, 0);
  EXPECT_FALSE(s.Quitting);
  EXPECT_FALSE(session->Conn.PingEnabled());
  EXPECT_FALSE(link.running);

  // Reported once: the closing line that follows, or a second report, adds nothing
  // that could touch a new link.
  view.Reset();
  session->Conn.OnLinkEnded("again");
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
  EXPECT_EQ(view.Info, Cp("&9Нет соединения с сервером"_cp));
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

}  // namespace
