// SPDX-License-Identifier: GPL-3.0-or-later
// What the bot tells the player alone stays on the notice line into the next part of the
// game, and the player's own departure until read: which sentences count, and when they go.
#include "logic/bot/decoder.h"
#include "logic/bot/roles.h"
#include "test_dispatch_fixture.h"

namespace {

class PersonalNoticeTest : public IrcTest {
 protected:
  PersonalNoticeTest() {
    for (const char* t :
         {"Вам назначена роль: &1.&&B2&1", "Запрос на замену принят&&BC1",
          "Запрос на замену отклонен&&BC0", "Результат проверки: &1 - &2.&&BI&1 &2",
          "Вам предлагается роль &1. &&B0&1", "Ваш ход&&BQ", "Роли распределены&&AR4",
          "Наступила ночь. Роли делают ходы&&AN0", "Ночь закончилась&&AN2",
          "Наступил день. Жители выбирают кандидатуру&&AD0",
          "Выбрана кандидатура гражданина &1. &&AD1&1", "Ночью погиб &1 &2. &$&&O3&1 &2 &$",
          "Состав мафии: &$&&BM&$"})
      s.BotTemplates.push_back(cp1251::FromUtf8(t));
    s.Game.Phase = PhaseDealing;
  }
  void Private(std::string_view utf8) { Feed({":VeskBot!v@h PRIVMSG Dasha :" + U(utf8)}); }
  void Channel(std::string_view utf8) { Feed({":VeskBot!v@h PRIVMSG #veskzone :" + U(utf8)}); }
  static std::string U(std::string_view utf8) { return cp1251::FromUtf8(utf8); }
  std::string Notice() const {
    return cp1251::ToUtf8(view.Notice[static_cast<size_t>(NoticeKind::Personal)]);
  }
};

TEST_F(PersonalNoticeTest, WhatTheBotToldThePlayerAloneIsKeptAndCallsToActStayOnTheBar) {
  struct Case {
    const char* what;
    bool alone;
    const char* sentence;
    const char* notice;
  };
  const Case cases[] = {
      {"role assigned", true, "Вам назначена роль: док.", "Вам назначена роль: док."},
      {"replacement accepted, said anywhere", false, "Запрос на замену принят.",
       "Запрос на замену принят."},
      {"replacement refused", true, "Запрос на замену отклонен.", "Запрос на замену отклонен."},
      {"a check's result", true, "Результат проверки: Egor - Мафиози.",
       "Результат проверки: Egor - Мафиози."},
      {"a refusal no template knows", true, "Сейчас эта команда не к месту.",
       "Сейчас эта команда не к месту."},
      {"a reveal said to everyone", false, "Результат проверки: Egor - Мафиози.", ""},
      {"an unknown channel sentence", false, "Сейчас эта команда не к месту.", ""},
      {"an offer", true, "Вам предлагается роль доктора. Принять?",
       "Вам предлагается роль доктора. Принять?"},
      {"so does the call for the night move", true, "Ваш ход. Напишите мне !Имя.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.Personal = {};
    view.Reset();
    s.Game.Phase = PhaseNight;
    if (c.alone)
      Private(c.sentence);
    else
      Channel(c.sentence);
    EXPECT_EQ(Notice(), c.notice);
  }
}

TEST_F(PersonalNoticeTest, LinesStayThroughTheNextPartAndAnOfferOnlyThroughItsOwn) {
  Private("Вам предлагается роль доктора. Принять?");
  Private("Вам назначена роль: док.");
  Private("Сейчас эта команда не к месту.");
  EXPECT_EQ(Notice(),
            "Вам предлагается роль доктора. Принять?   Вам назначена роль: док.   Сейчас эта "
            "команда не к месту.");
  Channel("Роли распределены.");  // the night begins: the offer goes, the role stays
  EXPECT_EQ(Notice(), "Вам назначена роль: док.   Сейчас эта команда не к месту.");

  Private("Ваш ход. Напишите мне !Имя.");  // the player's move is part of the night
  Private("Результат проверки: Egor - Мафиози.");
  EXPECT_EQ(Notice(),
            "Вам назначена роль: док.   Сейчас эта команда не к месту.   Результат проверки: "
            "Egor - Мафиози.");  // more than three: the oldest gives way, the newest shows
  Channel("Наступил день. Жители выбирают кандидатуру: !Имя или !!ночь.");
  EXPECT_EQ(Notice(), "Результат проверки: Egor - Мафиози.");  // the dealing's are two parts old
  Channel("Выбрана кандидатура гражданина Egor. Казнить?");    // the vote is part of the day
  EXPECT_EQ(Notice(), "Результат проверки: Egor - Мафиози.");
  Channel("Наступила ночь. Роли делают ходы.");
  EXPECT_EQ(Notice(), "");

  Private("Сейчас эта команда не к месту.");
  GameClear(s);
  EXPECT_EQ(Notice(), "");
  EXPECT_EQ(view.NoticeCalls.back().first, NoticeKind::Personal);
}

TEST_F(PersonalNoticeTest, TheJournalistsCheckToldToTheMafiaReadsAsHis) {
  s.Game.Phase = PhaseNight;
  s.Game.MyRole = RoleMobster;
  Private("Результат проверки: Dina - Мирный.");
  EXPECT_EQ(Notice(), "Журналист мафии проверил: Dina - Мирный.");
  ForgetPersonal(s);
  s.Game.MyRole = RoleJournalist;
  Private("Результат проверки: Dina - Мирный.");
  EXPECT_EQ(Notice(), "Результат проверки: Dina - Мирный.");
}

TEST_F(PersonalNoticeTest, OwnDeathAtNightStaysWhenTheDaysLineFollowsUntilRead) {
  // A night death, and the day's line a moment later: the bar is the day's, the notice
  // line keeps the death, through the next parts of the game, until the player reads it.
  s.Game.Phase = PhaseNight;
  s.Game.InGame = true;
  s.Game.MyRole = RoleDoctor;
  Feed({":Dasha!d@h JOIN #veskzone"});
  s.Game.Phase = PhaseNight;
  s.Game.InGame = true;
  Channel("Ночью погиб Доктор Dasha. Прощай, док.");
  Channel("Наступил день. Жители выбирают кандидатуру: !Имя или !!ночь.");
  const std::string fate = cp1251::ToUtf8(view.Notice[static_cast<size_t>(NoticeKind::Fate)]);
  EXPECT_EQ(fate, "Этой ночью Вас убили: Прощай, док. Теперь Вы зритель до конца игры.");
  EXPECT_EQ(cp1251::ToUtf8(view.Info).find("Вас убили"), std::string::npos)
      << cp1251::ToUtf8(view.Info);  // the bar went on to the day
  Channel("Выбрана кандидатура гражданина Egor. Казнить?");
  Channel("Наступила ночь. Роли делают ходы.");
  GameClear(s);  // the table is cleared for the next game: the departure is not read yet
  EXPECT_EQ(view.Notice[static_cast<size_t>(NoticeKind::Fate)], s.Personal.Fate);
  EXPECT_FALSE(s.Personal.Fate.empty());
  AcknowledgeFate(s);
  EXPECT_EQ(view.Notice[static_cast<size_t>(NoticeKind::Fate)], "");
}

}  // namespace
