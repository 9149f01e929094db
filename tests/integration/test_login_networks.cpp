// SPDX-License-Identifier: GPL-3.0-or-later
// The login on every common kind of network, each started on loopback from Debian's
// packages: InspIRCd with Anope, InspIRCd with Atheme (SASL offered), ngIRCd with Anope.
// On each, with each login method it supports: a new nickname registered, the channel
// joined, channel and private lines, a registered nickname identified, a wrong password.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"
#include "support/irc_network.h"
#include "support/network_client.h"

namespace {

struct Network {
  const char* name;
  const char* ircd;
  const char* services;
  std::vector<LoginMethod> methods;  // those that reach the channel here
  // The method that this network cannot take, with the message that says so.
  std::optional<LoginMethod> refused;
  const char* refusal;
};

const Network kNetworks[] = {
    {"InspIRCdAnope",
     "inspircd",
     "anope",
     {LoginMethod::NsShort, LoginMethod::NickServIdentify, LoginMethod::SaslPlain},
     std::nullopt,
     ""},
    {"InspIRCdAtheme",
     "inspircd",
     "atheme",
     {LoginMethod::NsShort, LoginMethod::NickServIdentify, LoginMethod::SaslPlain},
     std::nullopt,
     ""},
    // ngIRCd has no "NS" alias and offers no SASL (the client falls back to NickServ).
    {"NgircdAnope",
     "ngircd",
     "anope",
     {LoginMethod::NickServIdentify, LoginMethod::SaslPlain},
     LoginMethod::NsShort,
     "&9Сервер не знает команду NS. Выберите в настройках способ входа «NickServ IDENTIFY»."},
};

const char* const kPass = "Kl0pik-77x";

class LoginNetworks : public ::testing::TestWithParam<Network> {
 protected:
  void SetUp() override {
    net_ = std::make_unique<IrcNetwork>(GetParam().ircd, GetParam().services);
    ASSERT_TRUE(net_->Start()) << "the network did not start; see " << net_->Dir();
  }
  void TearDown() override {
    const std::string dir = net_->Dir();
    net_.reset();  // stops the network
    if (!HasFailure()) std::filesystem::remove_all(dir);
  }
  Client& Connect(std::unique_ptr<Client>& c, const std::string& nick, LoginMethod m,
                  const std::string& pass = kPass) {
    c = std::make_unique<Client>(*net_, nick, pass);
    c->s.Cfg.Method = m;
    c->session->Conn.SB1Click();
    return *c;
  }
  // QUIT and the server's closing line.
  static void Quit(Client& c) {
    c.session->Conn.SB1Click();
    EXPECT_TRUE(c.RunUntil([&] { return !c.session->Conn.Linked(); }));
  }
  // Neither the password nor its SASL form is in the echo or the traffic log.
  static void ExpectMasked(Client& c) {
    std::string log;
    ASSERT_TRUE(textfile::ReadAll(c.LogPath(), log));
    std::vector<std::string> secrets = LoginSecrets(c.s.Cfg);
    secrets.push_back(c.s.Cfg.Pass);
    for (const std::string& secret : secrets) {
      EXPECT_EQ(log.find(secret), std::string::npos) << secret;
      for (const auto& l : c.echo) EXPECT_EQ(l.find(secret), std::string::npos) << l;
    }
  }

  std::unique_ptr<IrcNetwork> net_;
};

TEST_P(LoginNetworks, RegisterJoinTalkIdentifyAndRefuseAWrongPassword) {
  Puppet zoya(net_->Port(), "Zoya", "#veskzone");
  ASSERT_TRUE(zoya.Ready());
  int n = 0;
  for (LoginMethod m : GetParam().methods) {
    SCOPED_TRACE(std::string(LoginMethodText(m)));
    // At most nine characters: ngIRCd's limit.
    const std::string nick = "Pl" + std::to_string(::getpid() % 1000) + "x" + std::to_string(++n);
    const bool sasl = m == LoginMethod::SaslPlain && std::string(GetParam().services) == "atheme";
    std::unique_ptr<Client> c;

    // A new nickname: NickServ says it is not registered, the client registers it, the
    // nickname counts as identified and the channel is joined.
    Client& reg = Connect(c, nick, m);
    ASSERT_TRUE(reg.RunUntil([&] { return reg.InChannel() && reg.HasUser("Zoya"); }, 30s))
        << reg.view.Info;
    EXPECT_TRUE(
        reg.Sent(m == LoginMethod::NsShort ? "NS REGISTER ***" : "PRIVMSG NickServ :REGISTER ***"));
    // The player is in the channel at the server now: Zoya's lines reach the client.
    zoya.Say("PRIVMSG #veskzone :привет, " + nick);
    zoya.Say("PRIVMSG " + nick + " :лично");
    ASSERT_TRUE(reg.RunUntil([&] { return reg.Chatted("<Zoya> привет, " + nick); }));
    ASSERT_TRUE(reg.RunUntil([&] {
      const int at = FindOnChannel(reg.s.Users, "Zoya");
      return at >= 0 && !reg.s.Users.ChL[at].Talk->Lines.empty();
    }));
    Quit(reg);
    ExpectMasked(reg);

    // The nickname registered: identified, with SASL before the welcome where offered.
    Client& id = Connect(c, nick, m);
    ASSERT_TRUE(id.RunUntil([&] { return id.InChannel(); }, 30s)) << id.view.Info;
    EXPECT_FALSE(id.Sent("NS REGISTER") || id.Sent("PRIVMSG NickServ :REGISTER"));
    EXPECT_EQ(id.Sent("AUTHENTICATE ***"), sasl);
    EXPECT_EQ(id.Sent("NS I ***") || id.Sent("PRIVMSG NickServ :IDENTIFY ***"), !sasl);
    Quit(id);
    ExpectMasked(id);

    // A wrong password: said so, then the delayed disconnect.
    Client& bad = Connect(c, nick, m, "Wrong-pass-9");
    ASSERT_TRUE(bad.RunUntil(
        [&] {
          return !bad.session->Conn.Linked() && bad.s.Nick() == nick &&
                 bad.Showed("&9Неверный пароль.");
        },
        30s))
        << bad.view.Info;
    EXPECT_FALSE(bad.Sent("JOIN"));
  }
}

TEST_P(LoginNetworks, AMethodTheNetworkLacksIsExplained) {
  if (!GetParam().refused) GTEST_SKIP() << "every method works here";
  std::unique_ptr<Client> c;
  Client& cl = Connect(c, "Nina" + std::to_string(::getpid() % 100), *GetParam().refused);
  ASSERT_TRUE(cl.RunUntil([&] { return cl.Showed(GetParam().refusal); }, 30s)) << cl.InfoHistory();
  // Then the delayed disconnect.
  ASSERT_TRUE(cl.RunUntil([&] { return !cl.session->Conn.Linked(); }, 10s));
}

// The ghost of the player's own nickname: the connection before a network cut, which
// the server has not dropped yet. The client takes the name back through NickServ, in
// the form these services know, and enters the channel under it without a click.
TEST_P(LoginNetworks, TheOwnNicknameIsTakenBackFromItsGhost) {
  const std::string nick = "Gh" + std::to_string(::getpid() % 1000);
  std::unique_ptr<Client> g, c;
  Client& ghost = Connect(g, nick, LoginMethod::NickServIdentify);
  ASSERT_TRUE(ghost.RunUntil([&] { return ghost.InChannel(); }, 30s)) << ghost.InfoHistory();
  // The old link goes silent; the server still holds it.
  Client& back = Connect(c, nick, LoginMethod::NickServIdentify);
  ASSERT_TRUE(back.RunUntil([&] { return back.InChannel() && back.s.Nick() == nick; }, 60s))
      << back.InfoHistory();
  EXPECT_TRUE(back.Sent("PRIVMSG NickServ :RECOVER " + nick + " ***"));
  EXPECT_FALSE(back.Sent("QUIT"));
  ExpectMasked(back);
}

// Services that come back after the server: the login waits, asks again, and enters
// the channel soon after they are back.
TEST_P(LoginNetworks, ServicesThatComeBackLateLetTheLoginThrough) {
  if (std::string(GetParam().ircd) != "inspircd") GTEST_SKIP() << "InspIRCd's 408 is tested";
  net_->StopServices();
  std::unique_ptr<Client> c;
  Client& cl = Connect(c, "Sv" + std::to_string(::getpid() % 1000), LoginMethod::NsShort);
  ASSERT_TRUE(cl.RunUntil([&] { return cl.Showed("&9Сервисы временно недоступны."); }, 30s))
      << cl.InfoHistory();
  cl.RunUntil([] { return false; }, 20s);
  EXPECT_TRUE(cl.session->Conn.Linked());
  ASSERT_TRUE(net_->StartServices());
  const auto back = std::chrono::steady_clock::now();
  ASSERT_TRUE(cl.RunUntil([&] { return cl.InChannel(); }, 60s)) << cl.InfoHistory();
  EXPECT_LT(std::chrono::steady_clock::now() - back, 30s);
  EXPECT_FALSE(cl.Sent("QUIT"));
}

INSTANTIATE_TEST_SUITE_P(, LoginNetworks, ::testing::ValuesIn(kNetworks),
                         [](const auto& info) { return std::string(info.param.name); });

// Stock NickServ has no short "I". Anope's answer repeats the whole command, password
// and all, in bold: the player is told what to change, and neither the echo nor the
// traffic log shows the password.
TEST(StockNickServ, TheMissingShortIdentifyIsExplainedAndTheEchoedPasswordMasked) {
  for (const char* services : {"anope", "atheme"}) {
    SCOPED_TRACE(services);
    IrcNetwork net("inspircd", services);
    net.StockNickServ = true;
    ASSERT_TRUE(net.Start()) << net.Dir();
    Client c(net, "Vera" + std::to_string(::getpid() % 1000), kPass);
    c.s.Cfg.Method = LoginMethod::NsShort;
    c.session->Conn.SB1Click();
    ASSERT_TRUE(c.RunUntil(
        [&] {
          return c.Showed("&9NickServ не знает команду I. Выберите в настройках способ входа");
        },
        30s))
        << c.InfoHistory();
    ASSERT_TRUE(c.RunUntil([&] { return !c.session->Conn.Linked(); }, 10s));
    std::string log;
    ASSERT_TRUE(textfile::ReadAll(c.LogPath(), log));
    EXPECT_EQ(log.find(kPass), std::string::npos);
    for (const auto& l : c.echo) EXPECT_EQ(l.find(kPass), std::string::npos) << l;
    if (std::string(services) == "anope") {
      EXPECT_NE(log.find("Unknown command I ***. \"/msg NickServ HELP\" for help."),
                std::string::npos);
    }
    net.Stop();
    if (!::testing::Test::HasFailure()) std::filesystem::remove_all(net.Dir());
  }
}

// ngIRCd as Debian ships it allows nine characters: the client says why it cannot log in.
TEST(NgircdLimits, ANicknameTooLongIsExplained) {
  IrcNetwork net("ngircd", "anope");
  ASSERT_TRUE(net.Start()) << net.Dir();
  Client c(net, "Vladislav12345");
  c.s.Cfg.Method = LoginMethod::NickServIdentify;
  c.session->Conn.SB1Click();
  ASSERT_TRUE(
      c.RunUntil([&] { return c.Showed("&9Сервер не принимает имя &4Vladislav12345"); }, 30s))
      << c.InfoHistory();
  ASSERT_TRUE(c.RunUntil([&] { return !c.session->Conn.Linked(); }, 10s));
  net.Stop();
  std::filesystem::remove_all(net.Dir());  // kept only when the test failed
}

}  // namespace
