// SPDX-License-Identifier: GPL-3.0-or-later
// The card popup menu: role marks, orders with their amounts, the conversation.
#include "logic/actions/card_menu.h"

#include "logic/chat/channel_users.h"
#include "test_card_gestures_fixture.h"

namespace {

class CardMenu : public ActionsTest {
 protected:
  CardMenu() {
    Board({"Ann", "Bob"});
    s.SelectedCard = Card("Ann");
  }
};

TEST_F(CardMenu, MarksAreTheItemsPicturesAndFifteenRemovesTheMark) {
  N2Click(s, 4);
  EXPECT_EQ(Card("Ann")->RoleIcon, 4);
  N2Click(s, kNoMarkPicture);
  EXPECT_EQ(Card("Ann")->RoleIcon, -1);
  EXPECT_EQ(view.ArImagesCalls, 2);
  EXPECT_TRUE(Out().empty());  // a private note

  s.SelectedCard = nullptr;
  N2Click(s, 7);
  EXPECT_EQ(view.ArImagesCalls, 2);
}

TEST_F(CardMenu, OrdersGoOutOnlyForPositiveWholeAmountsAsTyped) {
  struct Case {
    int tag;
    const char* amount;
    const char* line;  // empty: nothing sent
  };
  const Case cases[] = {
      {1, "500", "PRIVMSG Bot :!киллер Ann 500"},
      {0, "007", "PRIVMSG Bot :!охрана Ann 007"},  // leading zeros kept
      {1, "2147483647", "PRIVMSG Bot :!киллер Ann 2147483647"},
      {1, "0", ""},  // the cancelled box
      {1, "000", ""},
      {1, "", ""},
      {1, " 5", ""},
      {1, "+5", ""},
      {1, "-5", ""},
      {0, "5a", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    fd1Click(s, c.tag, c.amount);
    EXPECT_EQ(Out(), *c.line ? Lines{c.line} : Lines{});
  }
  EXPECT_TRUE(view.Errors.empty());
  EXPECT_TRUE(view.Captions.empty());  // the window's title is not the amount
}

TEST_F(CardMenu, AmountsBeyondAnIntegerAreRefusedWithAnError) {
  for (const char* amount : {"2147483648", "99999999999", "000000000000000000099999999999"}) {
    SCOPED_TRACE(amount);
    view.Errors.clear();
    fd1Click(s, 1, amount);
    EXPECT_TRUE(Out().empty());
    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_NE(view.Errors[0].find(amount), std::string::npos);
  }
  // Leading zeros do not make a small amount large.
  fd1Click(s, 1, "0000000000042");
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!киллер Ann 0000000000042"});
}

TEST_F(CardMenu, OrderNamesTheSelectedCardAndNothingWithoutOne) {
  s.SelectedCard = Card("Bob");
  fd1Click(s, 1, "10");
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!киллер Bob 10"});
  s.SelectedCard = nullptr;
  fd1Click(s, 1, "10");
  EXPECT_TRUE(Out().empty());
}

TEST_F(CardMenu, MessagesOpenTheConversationOfAUserOnTheChannel) {
  AddUser(s, "Ann");
  AddUser(s, "ann");
  view.UsersChangedCalls = 0;
  N15Click(s);
  ASSERT_GE(s.Users.Selected, 0);
  EXPECT_EQ(s.Users.ChL[static_cast<size_t>(s.Users.Selected)].Nick, "Ann");
  EXPECT_EQ(s.Users.MLabel, "Ann");  // exact case
  EXPECT_EQ(s.Users.ActivePage, 2);
  EXPECT_GE(view.UsersChangedCalls, 1);  // ChL shows the chosen entry

  s.Users.ActivePage = 0;
  s.SelectedCard = Card("Bob");  // not on the channel
  N15Click(s);
  EXPECT_EQ(s.Users.Selected, -1);
  EXPECT_EQ(s.Users.MLabel, "Ann");
  EXPECT_EQ(s.Users.ActivePage, 0);
}

}  // namespace
