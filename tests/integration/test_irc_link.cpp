// SPDX-License-Identifier: GPL-3.0-or-later
// The client's own logic, network thread and TCP client against a real InspIRCd with
// Anope's NickServ on loopback: login with registration, a whole game driven by a
// scripted bot, channel life, refusals, the closing line and a server that dies.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "logic/board/players.h"
#include "logic/bot/translator.h"
#include "logic/irc/irc_session.h"
#include "logic/irc/net_thread.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "support/irc_network.h"
#include "support/network_client.h"

namespace {

using namespace std::chrono_literals;

IrcNetwork* network = nullptr;

class IrcEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    network = new IrcNetwork;
    network->WithTls = true;
    ASSERT_TRUE(network->Start()) << "the test network did not start; see " << network->Dir();
  }
  void TearDown() override {
    const std::string dir = network->Dir();
    delete network;  // stops the network
    // The servers' logs stay for a failed run.
    if (::testing::UnitTest::GetInstance()->Passed()) std::filesystem::remove_all(dir);
    network = nullptr;
  }
};
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new IrcEnvironment);

std::string Bot(std::string_view utf8Sentence) {
  return "PRIVMSG #veskzone :" + std::string(utf8Sentence);
}

TEST(IrcLink, LoginGameChannelLifeAndQuit) {
  Puppet bot(network->Port(), "VeskBot", "#veskzone");
  ASSERT_TRUE(bot.Ready());
  Puppet egor(network->Port(), "Egor", "#veskzone");
  ASSERT_TRUE(egor.Ready());

  Client c(*network, "Dasha");
  c.session->Conn.SB1Click();
  // "+i", NS I, "isn't registered", NS REGISTER, "registered", "+r", the join, the
  // names and the modes of a channel without a game: a registration may be open, so the
  // client waits for the game master's word and offers no "!!" meanwhile.
  ASSERT_TRUE(c.RunUntil([&] { return AwaitingGameMaster(c.s) && c.HasUser("Egor"); }))
      << c.view.Info;
  EXPECT_EQ(c.s.Btn(Button::SB1).Image, 1);
  EXPECT_TRUE(c.HasUser("VeskBot"));
  EXPECT_TRUE(c.Shows("&1Ждём слова ведущего…"));
  EXPECT_FALSE(c.s.Btn(Button::SB2).Enabled);
  auto sent = [&](const std::string& line) {
    return std::find(c.echo.begin(), c.echo.end(), ">>> " + line) != c.echo.end();
  };
  EXPECT_TRUE(sent("NS I ***"));  // the password masked in the echo
  EXPECT_TRUE(std::any_of(c.echo.begin(), c.echo.end(), [](const std::string& l) {
    return l.rfind(">>> NS REGISTER ***", 0) == 0;
  }));
  EXPECT_TRUE(sent("JOIN #veskzone"));

  // A game: registration under +m; speaking unvoiced is refused (404).
  bot.Say("MODE #veskzone +m");
  bot.Say(Bot("Начинается регистрация в игру! Игра начнется через 90 секунд"));
  ASSERT_TRUE(c.RunUntil([&] { return c.s.Game.Phase == PhaseRegistration; }));
  c.s.QueueLine("PRIVMSG #veskzone :!reg");
  ASSERT_TRUE(
      c.RunUntil([&] { return c.Chatted("*** Вы не в игре и не можете говорить здесь."); }));
  bot.Say("MODE #veskzone +vv Dasha Egor");
  ASSERT_TRUE(c.RunUntil([&] { return c.s.Players.size() == 2; }));
  EXPECT_TRUE(c.s.Game.InGame);
  EXPECT_EQ(c.s.Btn(Button::SB2).Image, 4);

  bot.Say(Bot("Регистрация закончена! Идет раздача ролей. Всего игроков: 2."));
  bot.Say(Bot("Роли распределены"));
  bot.Say(Bot("Наступила ночь. Роли делают ходы"));
  ASSERT_TRUE(c.RunUntil([&] { return c.s.Game.Phase == PhaseNight; }));
  bot.Say(Bot("Мафия сделала свой ход"));
  bot.Say(Bot("Ночь закончилась"));
  bot.Say(Bot("Наступил день. Жители выбирают кандидатуру"));
  ASSERT_TRUE(c.RunUntil([&] { return c.s.Game.Phase == PhaseDay; }));
  egor.Say("PRIVMSG #veskzone :это не я");
  egor.Say(
      "PRIVMSG #veskzone :\x01"
      "ACTION молчит\x01");
  egor.Say("PRIVMSG Dasha :поговорим?");
  ASSERT_TRUE(egor.Sync());
  // Egor's lines come on his own connection: wait for each of their effects here, not
  // for the bot's lines that follow on another.
  ASSERT_TRUE(c.RunUntil([&] {
    const int at = FindOnChannel(c.s.Users, "Egor");
    return c.Chatted("<Egor> это не я") && c.Chatted("* Egor молчит") && at >= 0 &&
           !c.s.Users.ChL[at].Talk->Lines.empty();
  }));
  bot.Say(Bot("Выбрана кандидатура гражданина Egor. "));
  bot.Say(Bot("Dasha голосует за казнь. За: 1, против: 0."));
  bot.Say(Bot("Какая-то новая фраза бота"));
  bot.Say(Bot("Игра окончена! Победили мирные жители"));
  ASSERT_TRUE(c.RunUntil([&] { return c.s.Game.Phase == PhaseGameOver; }));
  EXPECT_TRUE(c.Chatted("-Какая-то новая фраза бота"));
  ASSERT_TRUE(c.HasUser("Egor"));
  EXPECT_EQ(c.s.Users.ChL[FindOnChannel(c.s.Users, "Egor")].Talk->Lines,
            std::vector<std::string>{cp1251::FromUtf8("-> поговорим?")});
  EXPECT_TRUE(c.s.OtherUnread);

  bot.Say("MODE #veskzone -vv Dasha :Egor");
  bot.Say("MODE #veskzone -m");
  // The pause: the final table and the result stay until the next registration.
  ASSERT_TRUE(c.RunUntil([&] { return c.s.Game.Phase == PhaseStopped; }));
  EXPECT_EQ(c.s.Players.size(), 2u);
  EXPECT_TRUE(c.ShowsStart("&4Игра окончена! &9Победили мирные жители&4."));
  EXPECT_NE(c.view.Info.find(cp1251::FromUtf8("&1 Следующая игра скоро…")), std::string::npos)
      << c.view.Info;
  EXPECT_TRUE(c.s.Btn(Button::SB2).Enabled);
  EXPECT_FALSE(c.s.Game.InGame);

  // Channel life: a nickname change, a kick, a part and a quit.
  egor.Say("NICK Egor2");
  ASSERT_TRUE(egor.Sync());
  ASSERT_TRUE(c.RunUntil([&] { return c.HasUser("Egor2"); }));
  bot.Say("KICK #veskzone Egor2 :хватит");
  ASSERT_TRUE(c.RunUntil([&] { return !c.HasUser("Egor2"); }));
  EXPECT_TRUE(c.Chatted("*** Egor2 удаляется из игры оператором VeskBot. причина: хватит"));
  egor.Say("JOIN #veskzone");
  ASSERT_TRUE(egor.Sync());
  ASSERT_TRUE(c.RunUntil([&] { return c.HasUser("Egor2"); }));
  egor.Say("PART #veskzone :пока");
  ASSERT_TRUE(c.RunUntil([&] { return c.Chatted("*** Egor2 уходит"); }));
  egor.Say("JOIN #veskzone");
  egor.Say("QUIT :спать");
  ASSERT_TRUE(c.RunUntil([&] { return c.Chatted("*** Egor2 уходит совсем"); }));
  EXPECT_FALSE(c.HasUser("Egor2"));

  // QUIT and the server's closing line.
  c.session->Conn.SB1Click();
  ASSERT_TRUE(c.RunUntil([&] { return !c.session->Conn.Linked(); }));
  EXPECT_TRUE(c.Shows("&9Нет соединения с сервером"));
  EXPECT_EQ(c.s.Btn(Button::SB1).Image, 0);
  EXPECT_FALSE(c.session->Conn.Quitting());
  EXPECT_FALSE(c.session->Conn.PingEnabled());

  // The traffic log holds every line the thread received, in order.
  c.ExpectLogHoldsTheEcho();
  std::string log;
  ASSERT_TRUE(textfile::ReadAll(c.LogPath(), log));
  if (const char* keep = std::getenv("MAFIA_RECORD_TRANSCRIPT")) textfile::WriteAll(keep, log);
}

// Someone else's registered nickname: NickServ refuses the player's password for it, and
// the login ends with the reason, which stays in the bar.
TEST(IrcLink, SomeoneElsesNicknameEndsInADelayedDisconnect) {
  Puppet holder(network->Port(), "Taken");
  ASSERT_TRUE(holder.Ready());
  holder.Say("PRIVMSG NickServ :REGISTER Other-pass-7 taken@example.com");
  ASSERT_TRUE(holder.Await("registered"));  // NickServ's answer
  Client c(*network, "Taken");
  c.session->Conn.SB1Click();
  const char* refusal = "&9Имя &4Taken &9уже используется, и NickServ не принял пароль к нему.";
  ASSERT_TRUE(c.RunUntil([&] { return c.Showed(refusal); }, 30s)) << c.InfoHistory();
  EXPECT_TRUE(c.Sent("NS RECOVER Taken ***"));
  // Five ticks of the action timer later SB1 quits; the server closes the link.
  ASSERT_TRUE(c.RunUntil([&] { return !c.session->Conn.Linked(); }, 10s));
  EXPECT_TRUE(c.Sent("QUIT"));
  EXPECT_TRUE(c.ShowsStart(refusal));
  EXPECT_FALSE(c.session->Conn.ReconnectPending());
}

// An operator's KILL: the server's closing line comes just before the end of the socket,
// and the bar carries the server's words rather than the socket's.
TEST(IrcLink, TheServersWordsAreShownWhenItEndsTheLink) {
  Client c(*network, "Sonya");
  c.session->Conn.SB1Click();
  ASSERT_TRUE(c.RunUntil([&] { return c.InChannel(); }, 30s)) << c.InfoHistory();
  Puppet oper(network->Port(), "Opa");
  ASSERT_TRUE(oper.Ready());
  oper.Say("OPER itest itest-oper");
  oper.Say("KILL Sonya :enough for today");
  ASSERT_TRUE(c.RunUntil([&] { return !c.session->Conn.Linked(); }, 15s));
  EXPECT_NE(c.view.Info.find("Killed (Opa (enough for today))"), std::string::npos)
      << cp1251::ToUtf8(c.view.Info);
  EXPECT_TRUE(c.session->Conn.ReconnectPending());
  c.session->Conn.SB1Click();  // the player stops the countdown
}

// A server that PINGs a silent client every few seconds and drops it when no PONG
// comes: the idle client answers and stays.
TEST(IrcLink, AnIdleClientAnswersTheServersPingAndStays) {
  IrcNetwork quick;
  ASSERT_TRUE(quick.Start(3)) << quick.Dir();
  Client c(quick, "Lena");
  c.session->Conn.SB1Click();
  ASSERT_TRUE(c.RunUntil([&] { return c.InChannel(); })) << c.view.Info;
  // Four of the server's periods; without an answer it drops the link after two.
  c.RunUntil([] { return false; }, 12s);
  EXPECT_TRUE(c.session->Conn.Linked()) << c.view.Info;
  EXPECT_FALSE(c.session->Conn.ReconnectPending());
  EXPECT_GE(std::count_if(c.echo.begin(), c.echo.end(),
                          [](const std::string& l) { return l.rfind(">>> PONG ", 0) == 0; }),
            2);
  c.thread->Stop();
  quick.Stop();
  std::filesystem::remove_all(quick.Dir());
}

// OpenSSL's test server on a port of its own, with the network's certificate: unlike
// InspIRCd's GnuTLS it closes a plain link without a word.
class OpensslServer {
 public:
  OpensslServer(const std::string& dir, int port) : port_(port) {
    const std::string accept = std::to_string(port), cert = dir + "/tls/cert.pem",
                      key = dir + "/tls/key.pem";
    const char* argv[] = {"openssl", "s_server",   "-quiet", "-accept",   accept.c_str(),
                          "-cert",   cert.c_str(), "-key",   key.c_str(), nullptr};
    posix_spawn_file_actions_t io;
    posix_spawn_file_actions_init(&io);
    posix_spawn_file_actions_addopen(&io, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&io, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&io, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, "openssl", &io, nullptr, const_cast<char**>(argv), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&io);
  }
  ~OpensslServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  // Whether it takes connections on its port; waits until it does, or has ended.
  bool Listens() const {
    for (int i = 0; pid_ > 0 && i < 1000; ++i) {
      const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in a{};
      a.sin_family = AF_INET;
      a.sin_port = htons(static_cast<uint16_t>(port_));
      a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
      ::close(fd);
      if (ok) return true;
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return false;
      ::usleep(20000);
    }
    return false;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

// A plain link to a TLS port, ten times to InspIRCd's (GnuTLS) and ten to OpenSSL's:
// the first try tells the player to turn TLS on, every time, and no reconnect starts.
TEST(IrcLink, APlainLinkToATlsPortIsToldAtTheFirstTryWithoutALoop) {
  const int sslPort =
      network->TlsPort() > 60000 ? network->TlsPort() - 1000 : network->TlsPort() + 1000;
  OpensslServer openssl(network->Dir(), sslPort);
  ASSERT_TRUE(openssl.Listens());
  for (const int port : {network->TlsPort(), sslPort}) {
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE("port " + std::to_string(port) + ", try " + std::to_string(i + 1));
      Client c(*network, "Tanya");
      c.s.Cfg.Port = std::to_string(port);
      c.session->Conn.SB1Click();
      ASSERT_TRUE(c.RunUntil(
          [&] { return c.Shows("&9Нет соединения с сервером&4 (Сервер ответил по TLS.)"); }, 15s))
          << c.InfoHistory();
      EXPECT_FALSE(c.session->Conn.ReconnectPending());
      EXPECT_EQ(
          cp1251::ToUtf8(c.view.InfoTip),
          "Сервер ответил по TLS. Этот порт работает только с TLS: включите TLS в настройках.");
    }
  }
}

// Last: it restarts the network.
TEST(IrcLink, ServerKilledMidGameThenConnectAgain) {
  Puppet bot(network->Port(), "VeskBot", "#veskzone");
  ASSERT_TRUE(bot.Ready());
  Client c(*network, "Misha");
  c.session->Conn.SB1Click();
  ASSERT_TRUE(c.RunUntil([&] { return c.HasUser("VeskBot") && c.HasUser("Misha"); }));
  bot.Say("MODE #veskzone +m");
  bot.Say("MODE #veskzone +v Misha");
  ASSERT_TRUE(c.RunUntil([&] { return c.s.Game.InGame; }));

  network->Kill();
  // The player is told why, and the client counts down to its next try by itself.
  ASSERT_TRUE(c.RunUntil([&] { return !c.session->Conn.Linked(); }));
  EXPECT_NE(c.view.Info.find(cp1251::FromUtf8("&9Соединение с сервером прервано: ")),
            std::string::npos)
      << c.view.Info;
  EXPECT_TRUE(c.session->Conn.ReconnectPending());
  EXPECT_EQ(c.s.Btn(Button::SB1).Image, 0);
  EXPECT_FALSE(c.session->Conn.PingEnabled());
  EXPECT_FALSE(c.session->Conn.IsConnected());

  // Back when the server is: the client identifies and rejoins with no click.
  ASSERT_TRUE(network->Restart());
  // The channel came back without a game: its modes say so once the client is in.
  ASSERT_TRUE(c.RunUntil(
      [&] {
        return std::count(c.echo.begin(), c.echo.end(), ">>> JOIN #veskzone") == 2 &&
               AwaitingGameMaster(c.s) && c.HasUser("Misha");
      },
      60s))
      << c.view.Info;
  EXPECT_TRUE(c.session->Conn.Linked());
  EXPECT_EQ(c.s.Btn(Button::SB1).Image, 1);

  c.ExpectLogHoldsTheEcho();
  std::string log;
  ASSERT_TRUE(textfile::ReadAll(c.LogPath(), log));
  EXPECT_NE(log.find("*** link ended: "), std::string::npos);
  EXPECT_NE(log.find("*** reconnecting"), std::string::npos);
}

}  // namespace
