// SPDX-License-Identifier: GPL-3.0-or-later
// The login beyond one server and one services package: SASL, the replies that would
// otherwise leave the login waiting, and a nickname renamed by the services.
#include "test_dispatch_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class LoginTest : public IrcTest {
 protected:
  // Connects with the method and returns the opening lines.
  Lines ConnectWith(LoginMethod method) {
    s.Cfg.Method = method;
    link.connected = false;
    session->Conn.SB1Click();
    link.connecting = false;
    link.connected = true;
    session->Conn.OnConnected(true, {});
    view.Reset();
    return Sent();
  }
  const Lines join = {"JOIN #veskzone", "MODE #veskzone", "MODE Dasha +H"};
  // "Dasha\0Dasha\0secret12" in base64.
  const std::string payload = "RGFzaGEARGFzaGEAc2VjcmV0MTI=";
};

TEST_F(LoginTest, OpeningLinesOfEachMethod) {
  const Lines user = {"NICK Dasha", "USER veskuser \"veskclient\" \"127.0.0.1\" :Dasha"};
  EXPECT_EQ(ConnectWith(LoginMethod::NsShort), user);
  EXPECT_TRUE(link.extraSecrets.empty());
  EXPECT_EQ(ConnectWith(LoginMethod::NickServIdentify), user);
  Lines sasl = {"CAP LS 302"};
  sasl.insert(sasl.end(), user.begin(), user.end());
  EXPECT_EQ(ConnectWith(LoginMethod::SaslPlain), sasl);
  // The payload carries the password: the echo and the logs mask it too.
  EXPECT_EQ(link.extraSecrets, Lines{payload});
}

TEST_F(LoginTest, SaslIdentifiesBeforeTheWelcomeAndJoinsAfterIt) {
  ConnectWith(LoginMethod::SaslPlain);
  struct Step {
    const char* line;
    Lines sent;
  };
  const Step steps[] = {
      {":irc CAP * LS * :multi-prefix away-notify", {}},  // more to come
      {":irc CAP * LS :sasl=EXTERNAL,PLAIN", {"CAP REQ :sasl"}},
      {":irc CAP * ACK :sasl", {"AUTHENTICATE PLAIN"}},
      {"AUTHENTICATE +", {"AUTHENTICATE " + payload}},
      {":irc 900 Dasha Dasha!veskuser@127.0.0.1 Dasha :You are now logged in as Dasha", {}},
      {":irc 903 Dasha :SASL authentication successful", {"CAP END"}},
      {":irc 001 Dasha :Welcome", {}},
      {":irc 376 Dasha :End of message of the day.", join},
      {":Dasha!veskuser@127.0.0.1 MODE Dasha :+i", {}},  // neither identify nor join again
      {":NickServ!s@services MODE Dasha :+r", {}},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.line);
    Feed({st.line});
    EXPECT_EQ(Sent(), st.sent);
  }
}

TEST_F(LoginTest, SaslThatIsNotOfferedOrFailsFallsBackToNickServ) {
  const std::string identify = "PRIVMSG NickServ :IDENTIFY secret12";
  struct Case {
    const char* name;
    Lines lines;
    Lines sent;
  };
  const Case cases[] = {
      {"not offered",
       {":irc CAP * LS :multi-prefix", ":irc 376 Dasha :End"},
       {"CAP END", identify}},
      {"offered without PLAIN",
       {":irc CAP * LS :sasl=EXTERNAL", ":irc 376 Dasha :End"},
       {"CAP END", identify}},
      {"refused",
       {":irc CAP * LS :sasl", ":irc CAP * NAK :sasl", ":irc 376 Dasha :End"},
       {"CAP REQ :sasl", "CAP END", identify}},
      {"wrong password or new nick",
       {":irc CAP Dasha ACK :sasl", "AUTHENTICATE +", ":irc 904 Dasha :SASL authentication failed",
        ":irc 376 Dasha :End"},
       {"AUTHENTICATE PLAIN", "AUTHENTICATE " + payload, "CAP END", identify}},
      {"no CAP at all", {":irc 421 * CAP :Unknown command", ":irc 376 Dasha :End"}, {identify}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ConnectWith(LoginMethod::SaslPlain);
    for (const std::string& line : c.lines) Feed({line});
    EXPECT_EQ(Sent(), c.sent);
    EXPECT_EQ(view.Info, "");
  }
  // Without SASL chosen, CAP and AUTHENTICATE lines ask nothing of the client.
  ConnectWith(LoginMethod::NickServIdentify);
  Feed({":irc CAP * LS :sasl", "AUTHENTICATE +", ":irc 904 Dasha :failed"});
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LoginTest, SaslThatServicesNeverAnswerEndsAfterItsTimeOut) {
  ConnectWith(LoginMethod::SaslPlain);
  Feed({":irc CAP * LS :sasl", ":irc CAP Dasha ACK :sasl", "AUTHENTICATE +"});
  Sent();
  // The deadline counts from "CAP REQ"; the action timer finds it passed.
  now += Login::kSaslTimeout - std::chrono::milliseconds(1);
  session->Actions.ActionTimerTimer();
  EXPECT_TRUE(Sent().empty());
  now += std::chrono::milliseconds(1);
  session->Actions.ActionTimerTimer();
  EXPECT_EQ(Sent(), Lines{"CAP END"});
  Feed({":irc 906 Dasha :SASL authentication aborted", ":irc 376 Dasha :End"});
  EXPECT_EQ(Sent(), Lines{"PRIVMSG NickServ :IDENTIFY secret12"});  // no second CAP END
  // An exchange that ended in time leaves the time-out nothing to do.
  ConnectWith(LoginMethod::SaslPlain);
  Feed({":irc CAP * LS :sasl", ":irc 903 Dasha :SASL authentication successful"});
  Sent();
  now += Login::kSaslTimeout;
  session->Actions.ActionTimerTimer();
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LoginTest, LongSaslPayloadGoesInPiecesOfFourHundred) {
  // 12 bytes of nicknames and separators plus the password; 3 bytes make 4 characters.
  struct Case {
    size_t passLength;
    std::vector<size_t> pieces;  // payload characters per AUTHENTICATE line, 0 for "+"
  };
  const Case cases[] = {{8, {28}}, {288, {400, 0}}, {289, {400, 4}}, {600, {400, 400, 16}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.passLength);
    s.Cfg.Pass = std::string(c.passLength, 'p');
    const Lines lines = SaslPayloadLines(s.Cfg);
    ASSERT_EQ(lines.size(), c.pieces.size());
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) {
      ASSERT_EQ(lines[i].rfind("AUTHENTICATE ", 0), 0u);
      const std::string piece = lines[i].substr(13);
      EXPECT_EQ(piece == "+" ? 0 : piece.size(), c.pieces[i]);
      if (piece != "+") joined += piece;
    }
    // Every piece is a secret of its own: each line is masked alone.
    TCfg cfg = s.Cfg;
    cfg.Method = LoginMethod::SaslPlain;
    const Lines pieces = LoginSecrets(cfg);
    std::string fromSecrets;
    for (const auto& p : pieces) fromSecrets += p;
    EXPECT_EQ(fromSecrets, joined);
  }
}

TEST_F(LoginTest, RepliesThatWouldStallTheLoginAreExplained) {
  struct Case {
    const char* line;
    const char* info;  // UTF-8; empty: nothing shown, no disconnect
  };
  const Case cases[] = {
      {":irc2 432 * Vladislav12345 :Nickname too long, max. 9 characters",
       "&9Сервер не принимает имя &4Vladislav12345&9 (Nickname too long, max. 9 characters)&9. "
       "Выберите другое имя."},
      {":irc 432 Dasha_ 1abc :Erroneous Nickname",
       "&9Сервер не принимает имя &41abc&9 (Erroneous Nickname)&9. Выберите другое имя."},
      {":irc2 421 Nina5 NS :Unknown command",
       "&9Сервер не знает команду NS. Выберите в настройках способ входа «NickServ IDENTIFY»."},
      {":irc 401 Dasha Nobody :No such nick", ""},
      {":irc 421 Dasha FOO :Unknown command", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    view.Reset();
    s.DelayedActions.clear();
    Feed({c.line});
    EXPECT_EQ(cp1251::ToUtf8(view.Info), c.info);
    EXPECT_EQ(s.DelayedActions.size(), *c.info ? 1u : 0u);
  }
}

TEST_F(LoginTest, AnyErrorLineClosesTheLink) {
  for (const char* line : {"ERROR :Ping timeout: 20 seconds",
                           "ERROR :Closing Link: 127.0.0.1 (Ping timeout: 60 seconds)", "ERROR"}) {
    SCOPED_TRACE(line);
    ConnectWith(LoginMethod::NsShort);
    Feed({line});
    EXPECT_FALSE(session->Conn.Linked());
    EXPECT_NE(view.Info.find(Cp("&9Сервер закрыл соединение"_cp)), std::string::npos);
  }
  // A user who calls himself ERROR is only a user.
  ConnectWith(LoginMethod::NsShort);
  Feed({":ERROR!e@h QUIT :Closing"});
  EXPECT_TRUE(session->Conn.Linked());
}

TEST_F(LoginTest, ARenameByTheServicesIsFollowedUntilTheNextConnect) {
  ConnectWith(LoginMethod::NsShort);
  Feed({":Dasha!d@h NICK :Guest23214"});
  EXPECT_EQ(s.Nick(), "Guest23214");
  EXPECT_EQ(s.Cfg.Nick, "Dasha");
  EXPECT_EQ(cp1251::ToUtf8(view.Info), "&9Сервер сменил ваше имя на &4Guest23214&9.");
  // The new nickname is the player's own now: its modes count.
  Feed({":Guest23214!d@h MODE Guest23214 :+i"});
  EXPECT_EQ(Sent(), Lines{"NS I secret12"});
  // Renamed again, and back: the stored name is kept once, then nothing is left over.
  Feed({":Guest23214!d@h NICK :Guest5", ":Guest5!d@h NICK :Dasha"});
  EXPECT_EQ(s.Nick(), "Dasha");
  EXPECT_EQ(s.Login.Nick, "");
  // Others' renames are chat only.
  Feed({":Egor!e@h NICK :Egor2"});
  EXPECT_EQ(s.Nick(), "Dasha");

  Feed({":Dasha!d@h NICK :Guest1"});
  const Lines opening = ConnectWith(LoginMethod::NsShort);
  EXPECT_EQ(opening.at(0), "NICK Dasha");  // the player asked for the stored one
  EXPECT_EQ(s.Nick(), "Dasha");
}

}  // namespace
