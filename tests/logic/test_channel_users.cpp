// SPDX-License-Identifier: GPL-3.0-or-later
// The channel's user list and the private conversations it carries.
#include "logic/chat/chat_input.h"
#include "test_dispatch_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class ChannelUsersTest : public IrcTest {
 protected:
  ChannelUsersTest() {
    for (const char* n : {"boris", "Anna", "Zed", "anna", "Boris"}) AddUser(s, n);
    view.Reset();
  }
  void Open(std::string_view nick) {
    s.Users.Selected = FindOnChannel(s.Users, nick);
    ChLDblClick(s);
  }
  void Privmsg(std::string_view from, std::string_view text) {
    session->Dispatch.Dispatch(":" + std::string(from) +
                               "!u@h PRIVMSG Dasha :" + std::string(text));
  }
  bool Unread(std::string_view nick) {
    return s.Users.ChL[FindOnChannel(s.Users, nick)].Talk->Unread;
  }
};

TEST_F(ChannelUsersTest, SortedIgnoringCaseAndFoundExactly) {
  AddUser(s, Cp("борис"_cp));
  AddUser(s, Cp("Алла"_cp));
  EXPECT_EQ(Nicks(),
            (Lines{"Anna", "anna", "boris", "Boris", "Zed", Cp("Алла"_cp), Cp("борис"_cp)}));
  EXPECT_EQ(FindOnChannel(s.Users, "anna"), 1);
  EXPECT_EQ(FindOnChannel(s.Users, "ANNA"), -1);
  AddUser(s, "Zed");
  EXPECT_EQ(FindOnChannel(s.Users, "Zed"), 5);  // the last of two
}

TEST_F(ChannelUsersTest, PrivateLinesAreMarkedUnlessSeen) {
  Open("Zed");
  s.Users.ActivePage = 0;
  Privmsg("Zed", "one");  // loaded, page not shown: the conversation tab blinks
  EXPECT_TRUE(Unread("Zed"));
  EXPECT_TRUE(s.CurrentUnread);
  EXPECT_FALSE(s.OtherUnread);
  EXPECT_EQ(s.Users.MM, Lines{"-> one"});

  s.Users.ActivePage = 2;
  PCChange(s);
  EXPECT_FALSE(Unread("Zed"));
  EXPECT_FALSE(s.CurrentUnread);

  Privmsg("Zed", "two");  // seen at once
  EXPECT_FALSE(Unread("Zed") || s.CurrentUnread || s.OtherUnread);
  Privmsg("Anna", "hi");  // another user while the page is shown
  EXPECT_TRUE(Unread("Anna"));
  EXPECT_TRUE(s.OtherUnread);
  EXPECT_EQ(s.Users.MM, (Lines{"-> one", "-> two"}));

  PCChange(s);  // Anna still unread
  EXPECT_TRUE(s.OtherUnread);
  Open("Anna");
  EXPECT_FALSE(s.OtherUnread);
  EXPECT_EQ(s.Users.MLabel, "Anna");
  EXPECT_EQ(s.Users.MM, Lines{"-> hi"});
}

TEST_F(ChannelUsersTest, OpeningTheLoadedConversationAgainKeepsMM) {
  Open("Zed");
  s.Users.MM.push_back("<- typed answer");
  s.Users.ActivePage = 1;
  Open("Zed");
  EXPECT_EQ(s.Users.MM, Lines{"<- typed answer"});
  EXPECT_EQ(s.Users.ActivePage, 2);
  s.Users.Selected = -1;
  s.Users.MLabel.clear();
  ChLDblClick(s);  // nothing selected
  EXPECT_TRUE(s.Users.MLabel.empty());
}

TEST_F(ChannelUsersTest, RenameAndDepartureOfTheLoadedUser) {
  Privmsg("Zed", "x");
  Open("Zed");
  RenameUser(s, "Zed", "Zorro");
  EXPECT_EQ(s.Users.MLabel, "Zorro");
  EXPECT_EQ(s.Users.MM, Lines{"-> x"});
  EXPECT_EQ(Nicks().back(), "Zorro");  // keeps its place

  RemoveUser(s, "Anna");
  EXPECT_EQ(s.Users.MLabel, "Zorro");
  RemoveUser(s, "nobody");
  EXPECT_EQ(Nicks(), (Lines{"anna", "boris", "Boris", "Zorro"}));
}

// What a partner said stays readable after they leave, until the player closes it.
TEST_F(ChannelUsersTest, AConversationOutlivesItsPartnersDepartureUntilClosed) {
  s.Users.Stamp = [] { return std::string("21:07"); };
  Privmsg("Zed", "meet me");
  Privmsg("Anna", "psst");
  RemoveUser(s, "Zed");    // left before the player read it
  RemoveUser(s, "boris");  // nothing said: the entry goes
  EXPECT_EQ(Nicks(), (Lines{"Anna", "anna", "Boris", "Zed"}));
  EXPECT_TRUE(s.Users.ChL[3].Departed);
  EXPECT_TRUE(Unread("Zed"));

  Open("Zed");
  EXPECT_EQ(s.Users.MM, Lines{"-> meet me"});
  Privmsg("Zed", "still here?");  // a departed partner may still write
  EXPECT_EQ(ShownLine(s.Users, 1, "Dasha"), "21:07 Zed: still here?");
  session->Dispatch.Dispatch(":Zed!u@h QUIT :bye");
  EXPECT_EQ(s.Users.MLabel, "Zed");

  // The player's own JOIN clears the list but not a conversation with lines.
  ClearUsers(s);
  EXPECT_EQ(Nicks(), (Lines{"Anna", "Zed"}));
  AddUser(s, "Anna");  // the names reply brings her back: the same entry, lines and all
  EXPECT_EQ(Nicks(), (Lines{"Anna", "Zed"}));
  EXPECT_FALSE(s.Users.ChL[0].Departed);
  EXPECT_EQ(s.Users.ChL[0].Talk->Lines, Lines{"-> psst"});

  CloseConversation(s);
  EXPECT_TRUE(s.Users.MLabel.empty());
  EXPECT_TRUE(s.Users.MM.empty());
  EXPECT_EQ(Nicks(), Lines{"Anna"});
  s.Users.Selected = 0;
  ChLDblClick(s);
  CloseConversation(s);  // a partner still here keeps the entry
  EXPECT_EQ(Nicks(), Lines{"Anna"});
}

// A partner who takes the nick of a departed conversation takes that conversation up:
// one entry per nick, the lines of both in the order they came, the page following.
TEST_F(ChannelUsersTest, ANickChangeOntoADepartedConversationJoinsTheTwo) {
  s.Users.Stamp = [] { return std::string("21:07"); };
  Privmsg("Zed", "before");
  RemoveUser(s, "Zed");  // departed, kept for its line
  AddUser(s, "Egor");
  Privmsg("Egor", "after");
  Open("Zed");
  s.Users.ActivePage = 0;
  Privmsg("Egor", "unseen");
  RenameUser(s, "Egor", "Zed");
  EXPECT_EQ(Nicks(), (Lines{"Anna", "anna", "boris", "Boris", "Zed"}));
  const ChannelUser& zed = s.Users.ChL[4];
  EXPECT_FALSE(zed.Departed);
  EXPECT_EQ(zed.Talk->Lines, (Lines{"-> before", "-> after", "-> unseen"}));
  EXPECT_EQ(zed.Talk->Stamps.size(), 3u);
  EXPECT_TRUE(zed.Talk->Unread);
  EXPECT_EQ(s.Users.MLabel, "Zed");
  EXPECT_EQ(s.Users.MM, zed.Talk->Lines);
  Privmsg("Zed", "one place");
  EXPECT_EQ(zed.Talk->Lines.back(), "-> one place");

  // A nick held by a partner still here is not taken up (a names reply may list twice).
  AddUser(s, "Ivan");
  RenameUser(s, "Ivan", "Anna");
  EXPECT_EQ(Nicks(), (Lines{"Anna", "anna", "boris", "Boris", "Anna", "Zed"}));
}

TEST_F(ChannelUsersTest, EachShownLineSaysWhoAndWhen) {
  std::string now = "09:05";
  s.Users.Stamp = [&now] { return now; };
  Open("Zed");
  Privmsg("Zed", "hi");
  now = "09:06";
  Button1Click(s, ChatInput::Conversation, "hello");
  s.Users.MM.push_back("<- put there without a time");
  Privmsg("Zed", "-> not a marker");
  const Lines expected = {"09:05 Zed: hi", "09:06 Dasha: hello", "Dasha: put there without a time",
                          "09:06 Zed: -> not a marker"};
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ShownLine(s.Users, i, "Dasha"), expected[i]);
  }
  // Opened again later, the conversation keeps its times.
  s.Users.MLabel.clear();
  Open("Zed");
  EXPECT_EQ(ShownLine(s.Users, 1, "Dasha"), "09:06 Dasha: hello");
}

TEST_F(ChannelUsersTest, SelectionFollowsItsUser) {
  s.Users.Selected = FindOnChannel(s.Users, "Zed");
  AddUser(s, "Adam");
  RemoveUser(s, "boris");
  EXPECT_EQ(s.Users.ChL[s.Users.Selected].Nick, "Zed");
  RemoveUser(s, "Zed");
  EXPECT_EQ(s.Users.Selected, -1);
}

}  // namespace

namespace {

// A long private flood: the conversation and the page keep the most recent lines only,
// in order, the newest last; another conversation is untouched.
TEST_F(ChannelUsersTest, ConversationsKeepTheirMostRecentLines) {
  Open("Zed");
  Privmsg("Anna", "hello");
  const std::size_t total = kConversationLinesKept + 300;
  for (std::size_t i = 0; i < total; ++i) Privmsg("Zed", std::to_string(i));
  const Lines& kept = s.Users.ChL[FindOnChannel(s.Users, "Zed")].Talk->Lines;
  ASSERT_EQ(kept.size(), kConversationLinesKept);
  EXPECT_EQ(kept.front(), "-> 300");
  EXPECT_EQ(kept.back(), "-> " + std::to_string(total - 1));
  EXPECT_EQ(s.Users.MM, kept);
  EXPECT_EQ(s.Users.ChL[FindOnChannel(s.Users, "Anna")].Talk->Lines, Lines{"-> hello"});
}

}  // namespace
