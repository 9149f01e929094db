// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own fate at the table as the decoder and the channel events decide it:
// leaving the table (killed, executed, left, removed), the departed kept on the board,
// and the end of the game with its result from the player's side.
#include "logic/actions/card_gestures.h"
#include "logic/chat/chat_input.h"
#include "test_decoder_fixture.h"
#include "test_dispatch_fixture.h"

namespace {

class OwnFate : public DecoderTest {
 protected:
  OwnFate() {
    s.Cfg.Chan = "#mafia";
    // A game under way: the player at the table with a role, every command possible.
    Board({"Bob", "Me", "Ann"});
    s.Game.InGame = true;
    s.Game.TookPart = true;
    s.Game.MyRole = 3;
    s.Game.Phase = PhaseNight;
    s.Game.ChannelModerated = true;
    s.RoleCounts = {1, 0, 0, 1, 1};
    for (Button b : {Button::SBYEs, Button::SBNo, Button::SBAll, Button::SBFr, Button::SBCh})
      s.SetEnabled(b, true);
  }
  // A line from the server, through the dispatcher.
  void Server(const std::string& line) { session.Dispatch.Dispatch(line); }
  bool AnyActionEnabled() {
    for (Button b : {Button::SBYEs, Button::SBNo, Button::SBAll, Button::SBFr, Button::SBCh})
      if (s.Btn(b).Enabled) return true;
    return false;
  }

  FakeLink link;
  IrcSession session{s, link, "/dev/null", "/dev/null"};
};

TEST_F(OwnFate, EachWayOfLeavingIsToldWithTheBotsCauseAndMakesASpectator) {
  const struct {
    const char* ev;
    const char* info;
  } cases[] = {
      {"O3Доктор Me Его нашли утром с пулей мафии.",
       "&4Этой ночью Вас убили: &9Его нашли утром с пулей мафии&4.&1 Теперь Вы зритель до конца "
       "игры."},
      {"O2Доктор Me", "&4Жители казнили Вас.&1 Теперь Вы зритель до конца игры."},
      {"O1док Me", "&4Вы покинули игру.&1 Теперь Вы зритель до конца игры."},
      {"M03Me +?%16Me%03%19", "&4Вы выбыли из игры.&1 Теперь Вы зритель до конца игры."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ev);
    GameClear(s);
    Board({"Bob", "Me"});
    s.Game.InGame = s.Game.TookPart = s.Game.ChannelModerated = true;
    s.Game.MyRole = 3;
    s.SetEnabled(Button::SBYEs, true);
    s.SetEnabled(Button::SBFr, true);
    view.Reset();
    Act(c.ev);
    EXPECT_EQ(Info(), c.info);
    EXPECT_TRUE(s.Game.Departed);
    EXPECT_FALSE(s.Game.InGame);
    EXPECT_FALSE(AnyActionEnabled());
    EXPECT_EQ(s.Game.MyRole, 3);  // the role is kept for the end of the game
    ASSERT_EQ(view.Notifications.size(), 1u);
    EXPECT_EQ(view.Notifications[0].first, Notification::Departed);
    // in its place, greyed, with the role the bot named
    EXPECT_EQ(Names(), (Lines{"Bob", "Me"}));
    EXPECT_TRUE(Card("Me")->Departed);
    EXPECT_EQ(Card("Me")->RoleIcon, 3);
  }
}

TEST_F(OwnFate, AnotherPlayersDepartureLeavesAGreyedCardWithItsRoleAndTheListNamesThemFirst) {
  s.SelectedCard = Card("Bob");
  Card("Bob")->Votes = 2;
  Act("O3Мафиози Bob Поработал маньяк.");
  EXPECT_EQ(Names(), (Lines{"Bob", "Me", "Ann"}));  // the layout does not shift
  EXPECT_TRUE(Card("Bob")->Departed);
  EXPECT_EQ(Card("Bob")->RoleIcon, 4);
  EXPECT_EQ(Card("Bob")->Votes, 0);
  EXPECT_EQ(s.SelectedCard, nullptr);
  EXPECT_EQ(s.RoleCounts[4], 0);
  EXPECT_EQ(Events(), Lines{"%12%21Bob%04%19 Поработал маньяк."});
  EXPECT_FALSE(s.Game.Departed);  // not the player's own departure
  EXPECT_TRUE(view.Notifications.empty());
  // a second word of the same departure lowers no count again
  s.RoleCounts[4] = 1;
  Act("O2Мафиози Bob");
  EXPECT_EQ(s.RoleCounts[4], 1);

  // the bot's list of the living does not take the departed off the board
  Act("AS[.Me .Ann]");
  EXPECT_EQ(Names(), (Lines{"Bob", "Me", "Ann"}));
  // nor does the server taking their voice
  Server(":Bot!b@h MODE #mafia -v Bob");
  EXPECT_EQ(Names(), (Lines{"Bob", "Me", "Ann"}));
  Server(":Bot!b@h MODE #mafia -v Ann");  // a player leaving otherwise goes
  EXPECT_EQ(Names(), (Lines{"Bob", "Me"}));
}

TEST_F(OwnFate, GesturesOnTheDepartedDoNothing) {
  Act("O2Мафиози Bob");
  s.Game.Phase = PhaseDay;
  CardGestures g(s);
  g.Image1Click(Card("Bob"));
  g.Image1DblClick(Card("Bob"));
  g.Image1MouseDown(Card("Bob"), MouseButton::Right, {5, 5});
  g.Image1MouseUp(Card("Bob"), MouseButton::Right, {5, 5});
  g.CTimerTimer();
  EXPECT_EQ(s.SelectedCard, nullptr);
  EXPECT_TRUE(Out().empty());
  g.Image1DblClick(Card("Ann"));  // the living are named as ever
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :!Ann"});
}

TEST_F(OwnFate, TheDeadCannotSpeakInTheModeratedChannelAndAreToldSoInsteadOfAnEcho) {
  EXPECT_EQ(ChannelMuted(s), "");
  Act("O2Доктор Me");
  view.Reset();
  EXPECT_FALSE(Button1Click(s, ChatInput::Channel, "привет"));
  EXPECT_TRUE(Out().empty());
  EXPECT_EQ(view.Chat,
            Lines{cp1251::FromUtf8("*** Выбывшие не могут говорить в канале до конца игры.")});
  EXPECT_EQ(cp1251::ToUtf8(std::string(ChannelMuted(s))),
            "Выбывшие не могут говорить в канале до конца игры.");
  s.Game.ChannelModerated = false;  // the game is over: the channel is free again
  EXPECT_TRUE(Button1Click(s, ChatInput::Channel, "gg"));
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :gg"});
}

TEST_F(OwnFate, GameOverTellsTheWinnerAndForAPlayerWhetherTheyWon) {
  const struct {
    const char* ev;
    int role;
    bool tookPart;
    const char* info;
  } cases[] = {
      {"AE01", 3, true, "&4Игра окончена! &9Победили мирные жители&4. &2Вы победили!"},
      {"AE01", 5, true, "&4Игра окончена! &9Победили мирные жители&4. &CВы проиграли."},
      {"AE02", 6, true, "&4Игра окончена! &9Победила мафия&4. &2Вы победили!"},
      {"AE03", 7, true, "&4Игра окончена! &9Победил маньяк&4. &2Вы победили!"},
      {"AE03", 4, true, "&4Игра окончена! &9Победил маньяк&4. &CВы проиграли."},
      {"AE04", 3, true, "&4Игра окончена! &9Ничья&4."},
      {"AE01", 3, false, "&4Игра окончена! &9Победили мирные жители&4."},
      {"AE0", 3, true, "&4Игра окончена!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.ev) + " role " + std::to_string(c.role));
    s.Game.MyRole = c.role;
    s.Game.TookPart = c.tookPart;
    s.Game.InGame = false;  // a departed player is told the result as well
    s.SetEnabled(Button::SBCh, true);
    s.SetEnabled(Button::SB2, true);
    s.SetImage(Button::SB2, 4);  // registered for the game that ends
    view.Reset();
    Act(c.ev);
    EXPECT_EQ(Info(), c.info);
    EXPECT_EQ(s.Game.Phase, PhaseGameOver);
    EXPECT_FALSE(AnyActionEnabled());
    EXPECT_FALSE(s.Btn(Button::SB2).Enabled);  // no "!!" while the table is still set
    EXPECT_EQ(s.Btn(Button::SB2).Image, 2);    // and no longer "registered"
    EXPECT_EQ(view.Notifications.size(), c.tookPart ? 1u : 0u);
  }
}

TEST_F(OwnFate, TheFinalTableStaysThroughThePauseUntilTheNextRegistration) {
  Act("O3Мафиози Bob Поработал маньяк.");
  Act("AE01");
  Act("AE2%24Bob(Мафиози) Me(Доктор) Ann(Мирный) Zed(Маньяк)");
  EXPECT_EQ(Names(), (Lines{"Bob", "Me", "Ann", "Zed"}));
  EXPECT_EQ(Card("Me")->RoleIcon, 3);
  EXPECT_EQ(Card("Ann")->RoleIcon, 0);
  EXPECT_TRUE(Card("Zed")->Departed);  // never seen at the table: seated as gone
  EXPECT_FALSE(Card("Ann")->Departed);
  const std::string result = Info();

  // the table is cleared on the channel: the result and the board stay, "!!" may start
  Server(":Bot!b@h MODE #mafia -m");
  for (const char* nick : {"Me", "Ann"}) Server(std::string(":Bot!b@h MODE #mafia -v ") + nick);
  EXPECT_EQ(Info(), result + "&1 Следующая игра скоро…");
  EXPECT_EQ(Names(), (Lines{"Bob", "Me", "Ann", "Zed"}));
  EXPECT_TRUE(s.Btn(Button::SB2).Enabled);
  EXPECT_EQ(s.Btn(Button::SB2).Image, 2);
  EXPECT_EQ(s.Game.Phase, PhaseStopped);
  EXPECT_FALSE(s.Game.ChannelModerated);

  // the next registration opens on an empty board and a fresh state
  Act("AR160");
  EXPECT_TRUE(s.Players.empty());
  EXPECT_FALSE(s.Game.FinalTable);
  EXPECT_FALSE(s.Game.Departed);
  EXPECT_FALSE(s.Game.TookPart);
  EXPECT_EQ(s.Btn(Button::SB2).Image, 3);
}

TEST_F(OwnFate, AGameStoppedWithoutAnEndIsStillStopped) {
  Server(":Bot!b@h MODE #mafia -m");
  EXPECT_EQ(Info(), "&1ИГРА ОСТАНОВЛЕНА...");
  EXPECT_TRUE(s.Players.empty());
}

}  // namespace
