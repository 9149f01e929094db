// SPDX-License-Identifier: GPL-3.0-or-later
// The player's seat is what the channel says: after a lost link and a rejoin the client
// learns from the voice, the bot's list and the channel's refusals whether the player still
// sits at the table; one game stays one record of the journal across the gap; and ending
// the link asks first while the player is in a game.
#include "logic/board/own_marks.h"
#include "logic/board/players.h"
#include "logic/bot/my_turn.h"
#include "logic/bot/roles.h"
#include "test_dispatch_fixture.h"

namespace {

class SeatTest : public IrcTest {
 protected:
  SeatTest() {
    for (const char* t :
         {"Наступила ночь. Роли делают ходы&&AN0",
          "Наступил день. Жители выбирают кандидатуру&&AD0",
          "Выбрана кандидатура гражданина &1. &&AD1&1", "Вам назначена роль: &1.&&B2&1",
          "Ваш ход&&BQ", "Игра окончена! Победили мирные жители&&AE01", "Итог игры: &$&&AE1&$",
          "Живые игроки: &$&&AS&$", "Казнен &1 &2.&&O2&1 &2",
          "Начинается регистрация в игру! Игра начнется через &1 секунд&&AR1&1",
          "Регистрация закончена! Идет раздача ролей. Всего игроков: &1.&&AR3&1",
          "Роли распределены&&AR4"})
      s.BotTemplates.push_back(cp1251::FromUtf8(t));
    Connect();
    // At the table as the doctor, the first night running, followed from its start.
    Feed({":Dasha!d@h JOIN #veskzone", ":irc 353 Dasha = #veskzone :@VeskBot Egor Bob",
          ":irc 366 Dasha #veskzone :End", ":irc 324 Dasha #veskzone +nt"});
    Channel("Начинается регистрация в игру! Игра начнется через 60 секунд.");
    Feed({":VeskBot!v@h MODE #veskzone +v Dasha", ":VeskBot!v@h MODE #veskzone +vv Egor Bob"});
    Channel("Регистрация закончена! Идет раздача ролей. Всего игроков: 3.");
    Private("Вам назначена роль: док.");
    Feed({":VeskBot!v@h MODE #veskzone +m"});
    Channel("Роли распределены.");
    Channel("Наступила ночь. Роли делают ходы.");
    Private("Ваш ход. Напишите мне !Имя.");
  }
  void Private(std::string_view utf8) {
    Feed({":VeskBot!v@h PRIVMSG Dasha :" + cp1251::FromUtf8(utf8)});
  }
  void Channel(std::string_view utf8) {
    Feed({":VeskBot!v@h PRIVMSG #veskzone :" + cp1251::FromUtf8(utf8)});
  }
  void LoseLinkAndRejoin(const std::string& names, const std::string& modes) {
    session->Conn.OnLinkEnded({LinkErrorKind::Reset, "Connection reset by peer", {}});
    link.connected = false;
    Connect();
    Feed({":Dasha!d@h JOIN #veskzone", ":irc 353 Dasha = #veskzone :" + names,
          ":irc 366 Dasha #veskzone :End", ":irc 324 Dasha #veskzone " + modes});
  }
  std::string Fate() const {
    return cp1251::ToUtf8(view.Notice[static_cast<size_t>(NoticeKind::Fate)]);
  }
};

TEST_F(SeatTest, ARejoinWithoutVoiceMakesASpectatorOfAPlayerWhoseCardSaidAlive) {
  ASSERT_TRUE(s.Game.InGame);
  ASSERT_TRUE(MyTurn(s));
  LoseLinkAndRejoin("@VeskBot +Egor +Bob Dasha", "+mnt");
  EXPECT_FALSE(s.Game.InGame);
  EXPECT_TRUE(s.Game.Departed);
  EXPECT_FALSE(MyTurn(s));
  for (Button b : {Button::SBYEs, Button::SBNo, Button::SBAll, Button::SBFr})
    EXPECT_FALSE(s.Btn(b).Enabled);
  EXPECT_FALSE(s.Btn(Button::SBCh).Enabled);  // a departed player takes no seat again
  const TPL* me = MyCard(s);
  ASSERT_NE(me, nullptr);
  EXPECT_TRUE(me->Departed);
  EXPECT_EQ(me->RoleIcon, RoleDoctor);
  EXPECT_NE(Fate().find("Вас больше нет за игровым столом"), std::string::npos) << Fate();
  EXPECT_NE(Fate().find("зритель"), std::string::npos);
  EXPECT_TRUE(view.Games.empty()) << "the game goes on: its record stays open";

  // The game goes on and ends: one record, the player's departure in it, the missed
  // night and day added as the bot counts them.
  Channel("Наступил день. Жители выбирают кандидатуру: !Имя или !!ночь.");
  Channel("Казнен Мафиози Egor.");
  Channel("Игра окончена! Победили мирные жители.");
  Channel("Итог игры: ночей 2, дней 2");
  Feed({":VeskBot!v@h MODE #veskzone -m"});
  ASSERT_EQ(view.Games.size(), 1u);
  const GameRecord& g = view.Games.front();
  EXPECT_EQ(g.End, GameEnd::Over);
  EXPECT_TRUE(g.TookPart);
  EXPECT_FALSE(g.Survived);
  EXPECT_EQ(g.Nights, 2);
  EXPECT_EQ(g.Days, 2);
  ASSERT_EQ(g.Departures.size(), 2u);
  EXPECT_EQ(g.Departures[0].Name, "Dasha");
  EXPECT_EQ(g.Departures[1].Name, "Egor");
  EXPECT_EQ(g.Departures[1].Night, 2);  // executed on the second day, after the second night
  EXPECT_EQ(g.Departures[1].Day, 2);
}

TEST_F(SeatTest, AVoicedRejoinKeepsTheSeatAndAGameOverMeanwhileEndsItsRecordAsCutShort) {
  LoseLinkAndRejoin("@VeskBot +Egor +Bob +Dasha", "+mnt");
  EXPECT_TRUE(s.Game.InGame);
  EXPECT_FALSE(s.Game.Departed);
  EXPECT_EQ(Fate(), "");
  EXPECT_TRUE(view.Games.empty());

  LoseLinkAndRejoin("@VeskBot Egor Bob Dasha", "+nt");  // the game ended while away
  ASSERT_EQ(view.Games.size(), 1u);
  EXPECT_EQ(view.Games.front().End, GameEnd::LinkLost);
  EXPECT_FALSE(s.Game.InGame);
}

TEST_F(SeatTest, TheBotsListAndARefusedLineAlsoTellTheSeatIsLost) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"the bot's list of the living leaves the player out",
       {":VeskBot!v@h PRIVMSG #veskzone :" + cp1251::FromUtf8("Живые игроки: 1.Egor 2.Bob")}},
      {"the moderated channel refuses the player's line",
       {":irc 404 Dasha #veskzone :Cannot send to channel (+m)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.Game.InGame = true;
    s.Game.Departed = false;
    s.Game.TookPart = true;
    if (TPL* me = MyCard(s)) me->Departed = false;
    MarkMine(s, FindPlayer(s, "Egor"), OwnMark::VotedFor);  // the vote the table refuses
    for (const std::string& l : c.lines) Feed({l});
    EXPECT_EQ(FindPlayer(s, "Egor")->Mine, OwnMark::None);
    EXPECT_FALSE(s.Game.InGame);
    EXPECT_TRUE(s.Game.Departed);
    ASSERT_NE(MyCard(s), nullptr);
    EXPECT_TRUE(MyCard(s)->Departed);
  }
}

TEST_F(SeatTest, EndingTheLinkInAGameAsksFirstAndNoMeansNo) {
  view.ConfirmAnswer = false;
  session->Conn.SB1Click();
  ASSERT_EQ(view.Questions.size(), 1u);
  EXPECT_NE(cp1251::ToUtf8(view.Questions[0]).find("выведет Вас из игры"), std::string::npos);
  EXPECT_TRUE(Sent().empty());
  view.ConfirmAnswer = true;
  session->Conn.SB1Click();
  EXPECT_EQ(Sent(), std::vector<std::string>{"QUIT"});

  // Outside a game the button ends the link at once.
  session->Conn.OnLinkEnded({LinkErrorKind::Reset, "x", {}});
  link.connected = false;
  session->Conn.SB1Click();  // the countdown stops
  Connect();
  s.Game.InGame = false;
  view.Questions.clear();
  session->Conn.SB1Click();
  EXPECT_TRUE(view.Questions.empty());
  EXPECT_EQ(Sent(), std::vector<std::string>{"QUIT"});
}

}  // namespace
