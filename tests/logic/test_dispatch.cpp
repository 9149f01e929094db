// SPDX-License-Identifier: GPL-3.0-or-later
// The split of received lines, the routing of messages and the timer's line budget.
#include <random>

#include "platform/text_file.h"
#include "test_dispatch_fixture.h"

namespace {

struct SplitCase {
  const char* line;
  const char* prefix;
  const char* command;
  const char* param;
  const char* trailing;
  const char* sender;
};

TEST(SplitLine, PartsOfEveryShapeOfLine) {
  const SplitCase cases[] = {
      {":Egor!egor@127.0.0.1 PRIVMSG #veskzone :hi there", "Egor!egor@127.0.0.1", "PRIVMSG",
       "#veskzone", "hi there", "Egor"},
      // Sourceless lines put their first word in the prefix position.
      {"PING :irc.veskzone.test", "PING", "irc.veskzone.test", "", "", "PING"},
      {"ERROR :Closing link: (d@127.0.0.1) [Quit: bye]", "ERROR", "Closing",
       "link:", "(d@127.0.0.1) [Quit: bye]", "ERROR"},
      {":Dasha!d@h JOIN :#veskzone", "Dasha!d@h", "JOIN", "#veskzone", "", "Dasha"},
      {":VeskBot!v@h MODE #veskzone :+m", "VeskBot!v@h", "MODE", "#veskzone", "+m", "VeskBot"},
      {":irc.veskzone.test 353 Dasha = #veskzone :@VeskBot Dasha", "irc.veskzone.test", "353",
       "Dasha", "= #veskzone :@VeskBot Dasha", "irc.veskzone.test"},
      // Only one colon of the trailing text goes.
      {":a!b@c PRIVMSG x ::-)", "a!b@c", "PRIVMSG", "x", ":-)", "a"},
      // Two spaces: an empty word, as a search from the position itself gives.
      {":a  PRIVMSG x", "a", "", "PRIVMSG", "x", "a"},
      {":", "", "", "", "", ""},
      {"", "", "", "", "", ""},
      {"WORD", "WORD", "", "", "", "WORD"},
      {":a!b", "a!b", "", "", "", "a"},
      {"a b c ", "a", "b", "c", "", "a"},
  };
  for (const SplitCase& c : cases) {
    SCOPED_TRACE(c.line);
    const IrcLine l = SplitLine(c.line);
    EXPECT_EQ(l.Prefix, c.prefix);
    EXPECT_EQ(l.Command, c.command);
    EXPECT_EQ(l.Param, c.param);
    EXPECT_EQ(l.Trailing, c.trailing);
    EXPECT_EQ(l.Sender, c.sender);
  }
}

class DispatchTest : public IrcTest {
 protected:
  DispatchTest() {
    // A template that matches one bot sentence and records an event line.
    s.BotTemplates = {Cp("Ночь наступает&&+xНочь пришла"_cp),
                      Cp("Nick &1 isn't registered.&&-n"_cp)};
    AddUser(s, "Egor");
    view.Reset();
  }
};

TEST_F(DispatchTest, ChannelChatAndActionsGoToTheChatMemo) {
  Feed({":Egor!e@h PRIVMSG #VeskZone :hello all", ":Egor!e@h PRIVMSG #veskzone :ACTION waves",
        ":Egor!e@h PRIVMSG #veskzone :ACTION ", ":Egor!e@h PRIVMSG #other :elsewhere"});
  // "#other" is not the channel: a private line, kept in Egor's conversation.
  EXPECT_EQ(view.Chat, (std::vector<std::string>{"<Egor> hello all", "* Egor waves", "* Egor "}));
  EXPECT_EQ(s.Users.ChL[0].Talk->Lines, std::vector<std::string>{"-> elsewhere"});
}

TEST_F(DispatchTest, BotSentencesBecomeEventsAndUnmatchedOnesAreLogged) {
  textfile::WriteAll(log2, "earlier\r\n");
  const std::string unknown = Cp("Непонятная фраза"_cp);
  Feed({":VeskBot!v@h PRIVMSG #veskzone :" + Cp("Ночь наступает. Все спят"_cp),
        ":VeskBot!v@h NOTICE Dasha :" + unknown, ":VeskBot!v@h PRIVMSG Dasha :" + unknown});
  ASSERT_FALSE(s.Events.Ev.empty());
  EXPECT_EQ(s.Events.Ev.back(), Cp("Ночь пришла"_cp));
  EXPECT_EQ(view.Chat, (std::vector<std::string>{"-" + unknown, "-" + unknown}));
  std::string log;
  ASSERT_TRUE(textfile::ReadAll(log2, log));
  EXPECT_EQ(log, "earlier\r\n" + unknown + "\r\n" + unknown + "\r\n");
}

TEST_F(DispatchTest, AnUnwritableLogDoesNotCostTheChatLine) {
  std::filesystem::create_directory(log2);  // a folder where the file should be
  Feed({":VeskBot!v@h PRIVMSG #veskzone :odd"});
  EXPECT_EQ(view.Chat, std::vector<std::string>{"-odd"});
}

TEST_F(DispatchTest, NoticesCountOnlyFromTheBotAndNickServ) {
  Feed({":Egor!e@h NOTICE Dasha :hi", ":NickServ!s@h NOTICE Dasha :unknown words",
        ":NickServ!s@services NOTICE Dasha :Nick Dasha isn't registered."});
  EXPECT_TRUE(view.Chat.empty());
  EXPECT_EQ(s.Users.ChL[0].Talk->Lines.size(), 0u);
  EXPECT_EQ(s.TemplateArgs, std::vector<std::string>{"Dasha"});  // the template matched
}

TEST_F(DispatchTest, PrivateLinesFromStrangersLeaveNoTrace) {
  Feed({":Zed!z@h PRIVMSG Dasha :psst"});
  EXPECT_TRUE(view.Chat.empty());
  EXPECT_FALSE(s.OtherUnread || s.CurrentUnread);
}

// A tick works for its time budget, then yields: a burst is worked off in slices, in
// arrival order, empty lines counted and skipped, at least one line a tick.
TEST_F(DispatchTest, TimerWorksOffLinesForItsBudgetInOrder) {
  for (int i = 0; i < 25; ++i)
    s.Queues.PushIn(i % 5 == 4 ? "" : ":Egor!e@h PRIVMSG #veskzone :" + std::to_string(i));
  // Each look at the clock costs 4 ms of the 20 ms budget: five lines a tick.
  auto t = Clock::time_point{};
  session->Dispatch.Now = [&t] { return t += std::chrono::milliseconds(4); };
  EXPECT_EQ(session->Dispatch.Timer1Timer(), 5);
  EXPECT_EQ(view.Chat.size(), 4u);
  EXPECT_TRUE(session->Dispatch.Pending());
  // A line that alone outlasts the budget still goes, one a tick.
  session->Dispatch.Now = [&t] { return t += std::chrono::seconds(1); };
  EXPECT_EQ(session->Dispatch.Timer1Timer(), 1);
  // A clock that stands still: everything in one tick.
  session->Dispatch.Now = [&t] { return t; };
  EXPECT_EQ(session->Dispatch.Timer1Timer(), 19);
  EXPECT_FALSE(session->Dispatch.Pending());
  EXPECT_EQ(session->Dispatch.Timer1Timer(), 0);
  ASSERT_EQ(view.Chat.size(), 20u);
  for (std::size_t i = 0; i < view.Chat.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view.Chat[i], "<Egor> " + std::to_string(i + i / 4));
  }
}

TEST_F(DispatchTest, LinesOfAnyShapeAreSurvived) {
  Feed({":", "::", " ", "PING :irc.veskzone.test", "PRIVMSG", ":x PRIVMSG", ":x MODE", ":x KICK",
        ":x 353", ":x 353 a", ":x 353 a =", ":x 353 a = #veskzone",
        ":x 353 a = #veskzone :", ":x 366", ":x 324", ":x NICK", ":x JOIN", "ERROR :Closing"});
  std::mt19937 rng(7);
  const std::string alphabet = ": !@#+-=mvolbk353 PRIVMSGJOINKICKMODE\x01\xff\xc0";
  for (int i = 0; i < 3000; ++i) {
    std::string line(rng() % 40, ' ');
    for (char& c : line) c = alphabet[rng() % alphabet.size()];
    session->Dispatch.Dispatch(line);
  }
  session->Dispatch.Dispatch(std::string(100000, 'x') +
                             " PRIVMSG #veskzone :" + std::string(100000, '\xe0'));
  // The client still follows its channel as before.
  Feed({":Egor!e@h PRIVMSG #veskzone :still here"});
  ASSERT_FALSE(view.Chat.empty());
  EXPECT_EQ(view.Chat.back(), "<Egor> still here");
}

}  // namespace
