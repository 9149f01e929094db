// SPDX-License-Identifier: GPL-3.0-or-later
// Commands only when they mean something: yes and no while an offer or a vote waits for
// the player, the phrase for roles whose phrase the bot uses, orders for a living
// player where a killer or bodyguard may be, the replacement and "!!" only when the bot
// can answer them.
#include "logic/actions/card_menu.h"
#include "logic/actions/commands.h"
#include "logic/actions/delayed_actions.h"
#include "test_decoder_fixture.h"
#include "test_dispatch_fixture.h"

namespace {

using CommandMoments = DecoderTest;

TEST_F(CommandMoments, YesAndNoFollowWhatWaitsForThePlayer) {
  const struct {
    const char* ev;
    bool yesNo;
  } steps[] = {
      {"B0Доктор", true}, {"B1", false},     // an offer, answered
      {"B0Доктор", true}, {"B2док", false},  // an offer that ran out
      {"AN0", false},     {"AN2", false},       {"AD0", false}, {"AD1Bob", true},  // a vote on Bob
      {"AD0", false},                            // a new nomination: nothing to vote on
      {"AD1Bob", true},   {"AD2Bob 20", false},  // no vote during the defence
      {"AD3Bob", true},   {"AD4Bob", false},     // the final vote, then the choice
      {"AD0", false},     {"AD1Me", false},      // the player is the accused
      {"AD2Me", false},   {"AD3Me", false},
  };
  Board({"Bob", "Me"});
  s.Game.InGame = true;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.ev);
    Act(step.ev);
    EXPECT_EQ(s.Btn(Button::SBYEs).Enabled, step.yesNo);
    EXPECT_EQ(s.Btn(Button::SBNo).Enabled, step.yesNo);
  }
}

TEST_F(CommandMoments, ThePhraseOnlyForRolesWhoseMoveMayKill) {
  const std::pair<int, bool> roles[] = {{1, true},  {4, true},  {7, true},  {8, true},
                                        {3, false}, {2, false}, {9, false}, {12, false}};
  for (const auto& [role, phrase] : roles) {
    SCOPED_TRACE(role);
    s.Game.MyRole = role;
    Act("BQ");
    EXPECT_EQ(s.Btn(Button::SBFr).Enabled, phrase);
    EXPECT_EQ(s.Game.Phase, PhaseMyMove);
  }
}

TEST_F(CommandMoments, OrdersOnlyForALivingPlayerWhereTheRoleMayBe) {
  const struct {
    const char* name;
    bool inGame, departed, moderated;
    int killers, guards;  // -1: no summary yet
    bool killerOrder, guardOrder;
  } cases[] = {
      {"no summary yet", true, false, true, -1, -1, true, true},
      {"a killer, no bodyguard", true, false, true, 1, 0, true, false},
      {"a bodyguard only", true, false, true, 0, 1, false, true},
      {"neither", true, false, true, 0, 0, false, false},
      {"the player is dead", false, true, true, 1, 1, false, false},
      {"not in the game", false, false, true, 1, 1, false, false},
      {"no game runs", true, false, false, 1, 1, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    s.Game.InGame = c.inGame;
    s.Game.Departed = c.departed;
    s.Game.ChannelModerated = c.moderated;
    s.RoleCounts.fill(0);
    if (c.killers >= 0) {
      s.RoleCounts[0] = 2;
      s.RoleCounts[8] = c.killers;
      s.RoleCounts[9] = c.guards;
    }
    EXPECT_EQ(OrderPossible(s, kKillerOrderTag), c.killerOrder);
    EXPECT_EQ(OrderPossible(s, 0), c.guardOrder);
  }
}

TEST_F(CommandMoments, TheReplacementComesBackOnlyWhileItCanWork) {
  FakeLink link;
  IrcSession session(s, link, "/dev/null", "/dev/null");
  s.Cfg.Chan = "#mafia";
  s.Game.ChannelModerated = true;
  s.Game.Phase = PhaseNight;
  SBChClick(s);
  EXPECT_FALSE(s.Btn(Button::SBCh).Enabled);
  Act("AE01");  // the game ends before the button would come back
  for (int i = 0; i < 30; ++i) session.Actions.ActionTimerTimer();
  EXPECT_FALSE(s.Btn(Button::SBCh).Enabled);

  s.Game.Phase = PhaseNight;
  SBChClick(s);
  for (int i = 0; i < 30; ++i) session.Actions.ActionTimerTimer();
  EXPECT_TRUE(s.Btn(Button::SBCh).Enabled);
}

// Joining a channel: until the game master speaks, the bar says the client waits for it
// and "!!" is not offered; a running game offers neither "!!" nor "!reg".
class JoiningATable : public IrcTest {
 protected:
  void Join(const char* modes) {
    Connect();
    Feed({":Dasha!d@h JOIN #veskzone", ":irc 353 Dasha = #veskzone :Dasha +Bob @VeskBot",
          ":irc 366 Dasha #veskzone :End", std::string(":irc 324 Dasha #veskzone ") + modes});
  }
  void Bot(std::string_view utf8Event) { GameAction(s, cp1251::FromUtf8(utf8Event)); }
  std::string Info() const { return cp1251::ToUtf8(view.Info); }
};

TEST_F(JoiningATable, AnOpenRegistrationIsNotMistakenForAStoppedGame) {
  Join("+nt");
  EXPECT_EQ(Info(), "&1Ждём слова ведущего…");
  EXPECT_FALSE(s.Btn(Button::SB2).Enabled);
  Bot("AR245");
  EXPECT_EQ(s.Game.Phase, PhaseRegistration);
  EXPECT_TRUE(s.Btn(Button::SB2).Enabled);
  EXPECT_EQ(s.Btn(Button::SB2).Image, 3);
  // the wait running out later changes nothing once the bot has spoken
  for (int i = 0; i < 30; ++i) session->Actions.ActionTimerTimer();
  EXPECT_EQ(s.Game.Phase, PhaseRegistration);
}

TEST_F(JoiningATable, AGameMasterSilentForLongMeansNoGameAndOffersToStartOne) {
  Join("+nt");
  for (int i = 0; i < 29; ++i) session->Actions.ActionTimerTimer();
  EXPECT_FALSE(s.Btn(Button::SB2).Enabled);
  session->Actions.ActionTimerTimer();
  EXPECT_EQ(Info(), "&1ИГРА ОСТАНОВЛЕНА...");
  EXPECT_EQ(s.Game.Phase, PhaseStopped);
  EXPECT_TRUE(s.Btn(Button::SB2).Enabled);
  EXPECT_EQ(s.Btn(Button::SB2).Image, 2);
}

TEST_F(JoiningATable, ARunningGameOffersTheReplacementAndNoRegistration) {
  Join("+mnt");
  EXPECT_FALSE(s.Btn(Button::SB2).Enabled);
  EXPECT_TRUE(s.Btn(Button::SBCh).Enabled);
}

}  // namespace
