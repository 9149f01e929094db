// SPDX-License-Identifier: GPL-3.0-or-later
// Which of the game's moments, private lines and chat lines the logic hands to the window
// as notifications, and the countdown the registration starts.
#include <gtest/gtest.h>

#include "logic/bot/roles.h"
#include "logic/chat/mention.h"
#include "test_decoder_fixture.h"
#include "test_dispatch_fixture.h"

namespace {

using Kinds = std::vector<Notification>;

// Keeps only the kind of each notification and drops its text, in the order they came, so a case
// compares kinds alone.
Kinds KindsOf(const RecordingView& v) {
  Kinds out;
  for (const auto& n : v.Notifications) out.push_back(n.first);
  return out;
}

}  // namespace

TEST_F(DecoderTest, GameMomentsThatAskForThePlayerNotify) {
  struct Case {
    const char* event;
    bool inGame;
    Kinds expect;
  };
  const Case cases[] = {
      {"B0мафии", true, {Notification::RoleOffer}},
      {"BQ", true, {Notification::NightMove}},
      {"AD1Me", true, {Notification::Accused}},
      {"AD1Bob", true, {Notification::VoteRequest}},
      {"AD1Bob", false, {}},  // a spectator is not asked to vote
      {"AD2Me", true, {Notification::Defence}},
      {"AD2Bob", true, {}},
      {"AD3Me", true, {Notification::VoteOnPlayer}},
      {"AD3Bob", true, {}},
      {"AE01", true, {Notification::GameOver}},
      {"AE01", false, {}},
      {"AR190", false, {}},
      {"AN0", true, {}},
      {"AD0", true, {}},
      {"AD4Me", true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Clears what the previous case recorded, so each event is judged by the notifications it
    // alone produced.
    view.Reset();
    // Whether the player is at the table decides some outcomes: "AD1Bob" and "AE01" notify only
    // when this is true.
    s.Game.InGame = c.inGame;
    Act(c.event);
    EXPECT_EQ(KindsOf(view), c.expect);
  }
}

// The notification carries the same words the info bar shows, with the "&" and "%" codes taken
// out.
TEST_F(DecoderTest, NotificationTextIsTheInfoBarMessageWithoutMarkup) {
  Act("B03");
  ASSERT_EQ(view.Notifications.size(), 1u);
  EXPECT_EQ(cp1251::ToUtf8(view.Notifications[0].second),
            "Вам предлагается роль Мафиози № 3. Принять предложение?");
  view.Reset();
  // The role changes the wording: as RoleGhost, "BQ" asks whom to visit instead of giving the
  // ordinary night prompt.
  s.Game.MyRole = RoleGhost;
  Act("BQ");
  ASSERT_EQ(view.Notifications.size(), 1u);
  EXPECT_EQ(cp1251::ToUtf8(view.Notifications[0].second), "Вы - призрак! Кого навестить?");
}

// A nick counts only as a whole word, matched without regard to case, Cyrillic included. A letter
// or "_" touching it breaks the match, and an empty nick never matches.
TEST(Mention, NickAsAWordOfItsOwn) {
  struct Case {
    const char* text;
    const char* nick;
    bool names;
  };
  const Case cases[] = {
      {"Dasha: are you there?", "Dasha", true},
      {"hi dasha", "Dasha", true},
      {"@DASHA, vote!", "Dasha", true},
      {"Dashas are many", "Dasha", false},
      {"xDasha", "Dasha", false},
      {"Dasha_ is someone else", "Dasha", false},
      {"[Dasha] vote", "Dasha", true},
      {"Даша, твой ход", "Даша", true},
      {"ДАША!", "Даша", true},
      {"Дашенька", "Даша", false},
      {"anything", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(NamesPlayer(cp1251::FromUtf8(c.text), cp1251::FromUtf8(c.nick)), c.names);
  }
}

class NotifyDispatchTest : public IrcTest {};

TEST_F(NotifyDispatchTest, PrivateLinesAndChannelLinesThatNameThePlayer) {
  Connect();
  // The names reply (353, then 366 ending it) seats Dasha and Egor on #veskzone, so Zed is known
  // as someone outside the channel.
  Feed({":server 353 Dasha = #veskzone :Dasha Egor", ":server 366 Dasha #veskzone :End"});
  view.Reset();
  Feed({":Egor!e@h PRIVMSG #veskzone :hello all", ":Egor!e@h PRIVMSG #veskzone :dasha, your move",
        ":Egor!e@h PRIVMSG Dasha :psst", ":Zed!z@h PRIVMSG Dasha :not on the channel"});
  EXPECT_EQ(view.Chat, (std::vector<std::string>{"<Egor> hello all", "<Egor> dasha, your move"}));
  EXPECT_EQ(view.Mentions, (std::vector<std::string>{"<Egor> dasha, your move"}));
  // Only two notifications come: "hello all" names nobody, and Zed's private line, from a nick not
  // on the channel, gives none.
  ASSERT_EQ(view.Notifications.size(), 2u);
  EXPECT_EQ(view.Notifications[0],
            std::make_pair(Notification::Mention, std::string("Egor: dasha, your move")));
  EXPECT_EQ(view.Notifications[1],
            std::make_pair(Notification::PrivateLine, std::string("Egor: psst")));
}
