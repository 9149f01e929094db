// SPDX-License-Identifier: GPL-3.0-or-later
// A login that meets a passing fault goes on by itself: the player's own nickname taken
// back from its ghost through NickServ, in the form each kind of services knows, and
// services that are away asked again. NickServ's lines are those that stock Anope and
// Atheme really send (tests/data/nickserv_replies.txt), cleaned.
#include "logic/bot/translator.h"
#include "test_dispatch_fixture.h"

namespace {

using Lines = std::vector<std::string>;

struct Step {
  std::string line;  // received ("" for a second of the action timer)
  Lines sent;        // what the client sends upon it
};

class LoginRetryTest : public IrcTest {
 protected:
  LoginRetryTest() {
    const char* src = std::getenv("MAFIA_SOURCE_DIR");
    EXPECT_TRUE(src && LoadTemplateFile(s, std::string(src) + "/data/botmsgs.txt"));
    Connect();
  }
  void Play(const std::vector<Step>& steps) {
    for (const Step& st : steps) {
      SCOPED_TRACE(st.line.empty() ? "a second" : st.line);
      if (st.line.empty()) {
        for (int i = 0; i < 2; ++i) session->Actions.ActionTimerTimer();
      } else {
        Feed({st.line});
      }
      EXPECT_EQ(Sent(), st.sent);
    }
  }
  static std::string Ns(const std::string& text) {
    return ":NickServ!services@services.veskzone.test NOTICE Dasha_ :" + text;
  }
  bool DisconnectScheduled() const {
    for (const auto& e : s.DelayedActions)
      if (e.size() > 1 && e[1] == 'D') return true;
    return false;
  }
  const Lines join = {"JOIN #veskzone", "MODE #veskzone", "MODE Dasha +H"};
};

// The ghost of the player's own registered nickname after a lost link: the client logs
// in under a stand-in, asks NickServ to free the name, takes it and identifies.
TEST_F(LoginRetryTest, TheOwnNicknameIsTakenBackFromItsGhost) {
  struct Case {
    const char* services;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"Anope: RECOVER frees, renames and identifies",
       {{":irc 433 * Dasha :Nickname is already in use.", {"NICK Dasha_"}},
        {":Dasha_!d@h MODE Dasha_ :+i", {"NS RECOVER Dasha secret12"}},
        {Ns("Ghost with your nick has been killed."), {"NICK Dasha"}},
        {":Dasha_!d@h NICK :Dasha", {"NS I secret12"}},
        {":NickServ!s@h MODE Dasha :+r", join}}},
      {"Atheme: RECOVER and REGAIN unknown, GHOST frees",
       {{":irc 433 * Dasha :Nickname is already in use.", {"NICK Dasha_"}},
        {":irc 376 Dasha_ :End of message of the day.", {"NS RECOVER Dasha secret12"}},
        {Ns("Invalid command. Use \x02/msg NickServ help\x02 for a command listing."),
         {"NS REGAIN Dasha secret12"}},
        {Ns("Invalid command. Use \x02/msg NickServ help\x02 for a command listing."),
         {"NS GHOST Dasha secret12"}},
        {Ns("\x02"
            "Dasha\x02 has been ghosted."),
         {"NICK Dasha"}},
        {":Dasha_!d@h NICK :Dasha", {"NS I secret12"}},
        {":irc 900 Dasha Dasha!d@h Dasha :You are now logged in as Dasha", join}}},
      {"nobody answers: the name is tried again until the server has dropped the ghost",
       {{":irc 433 * Dasha :Nickname is already in use.", {"NICK Dasha_"}},
        {":Dasha_!d@h MODE Dasha_ :+i", {"NS RECOVER Dasha secret12"}},
        {"", {}},
        {"", {"NICK Dasha"}},  // 2 s
        {":irc 433 Dasha_ Dasha :Nickname is already in use.", {}},
        {"", {}},
        {"", {}},
        {"", {"NICK Dasha"}},  // 4 s later
        {":Dasha_!d@h NICK :Dasha", {"NS I secret12"}},
        {Ns("Password accepted - you are now recognized."), {}},
        {":NickServ!s@h MODE Dasha :+r", join}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.services);
    link.connected = false;  // each case on a link of its own
    Connect();
    Play(c.steps);
    EXPECT_EQ(s.Nick(), "Dasha");
    EXPECT_FALSE(DisconnectScheduled());
    // Done: nothing is tried again.
    for (int i = 0; i < 200; ++i) session->Actions.ActionTimerTimer();
    EXPECT_EQ(Sent(), Lines{});
  }
}

// The name belongs to someone else: NickServ refuses the password for it. The login
// ends with the reason, which stays readable.
TEST_F(LoginRetryTest, ANicknameWhosePasswordIsRefusedEndsTheLogin) {
  Play({{":irc 433 * Dasha :Nickname is already in use.", {"NICK Dasha_"}},
        {":Dasha_!d@h MODE Dasha_ :+i", {"NS RECOVER Dasha secret12"}},
        {Ns("Access denied."), {}}});
  EXPECT_EQ(view.Info, Cp("&9Имя &4Dasha &9уже используется, и NickServ не принял пароль к нему. "
                          "Выберите другое имя или задайте правильный пароль."_cp));
  EXPECT_TRUE(DisconnectScheduled());
  for (int i = 0; i < 5; ++i) session->Actions.ActionTimerTimer();
  EXPECT_EQ(Sent(), Lines{"QUIT"});
  for (int i = 0; i < 200; ++i) session->Actions.ActionTimerTimer();
  EXPECT_EQ(Sent(), Lines{});  // no try of the name after it
}

// Services that are away (InspIRCd's 408, others' 401 or 440) are asked again on growing
// delays, and at once when they are back and ask the nickname to identify.
TEST_F(LoginRetryTest, ServicesThatAreAwayAreAskedAgainUntilTheyAnswer) {
  const std::string away =
      ":irc 408 Dasha NickServ :is currently unavailable. Please try again later.";
  Play({{":Dasha!d@h MODE Dasha :+i", {"NS I secret12"}},
        {away, {}},
        {"", {}},
        {"", {"NS I secret12"}},
        {":irc 401 Dasha NickServ :No such nick", {}},
        {"", {}},
        {":irc 440 Dasha NickServ :Services are currently unavailable", {}},
        {":NickServ!s@h NOTICE Dasha :This nickname is registered and protected.  If it is your",
         {"NS I secret12"}},
        {":NickServ!s@h NOTICE Dasha :Password accepted - you are now recognized.", {}},
        {":NickServ!s@h MODE Dasha :+r", join}});
  EXPECT_FALSE(DisconnectScheduled());
  EXPECT_TRUE(session->Conn.Linked());
  EXPECT_EQ(view.Chat,
            Lines{"*** " + Cp("Сервисы временно недоступны. Повторная попытка через 2 с."_cp)});
  for (int i = 0; i < 200; ++i) session->Actions.ActionTimerTimer();
  EXPECT_EQ(Sent(), Lines{});
}

}  // namespace
