// SPDX-License-Identifier: GPL-3.0-or-later
// What the bot tells the player alone stays on the notice line until that part of the
// game ends: which sentences count, and when they go.
#include "logic/bot/decoder.h"
#include "test_dispatch_fixture.h"

namespace {

// Fixture whose templates are the only bot sentences the decoder can recognise in these tests;
// sentences outside them still reach the notice line when sent privately.
class PersonalNoticeTest : public IrcTest {
 protected:
  // Templates are stored in CP1251, the same encoding the fed lines use, so template and line
  // compare as bytes of one encoding. Starting in PhaseDealing puts the second test's first lines
  // into the dealing part.
  PersonalNoticeTest() {
    for (const char* t :
         {"Вам назначена роль: &1.&&B2&1", "Запрос на замену принят&&BC1",
          "Запрос на замену отклонен&&BC0", "Результат проверки: &1 - &2.&&BI&1 &2",
          "Вам предлагается роль &1. &&B0&1", "Ваш ход&&BQ", "Роли распределены&&AR4",
          "Наступила ночь. Роли делают ходы&&AN0", "Ночь закончилась&&AN2",
          "Наступил день. Жители выбирают кандидатуру&&AD0",
          "Выбрана кандидатура гражданина &1. &&AD1&1"})
      s.BotTemplates.push_back(cp1251::FromUtf8(t));
    s.Game.Phase = PhaseDealing;
  }
  // The target decides "alone" versus "everyone": Private addresses the nick Dasha, Channel
  // addresses #veskzone, and the bot prefix is the same for both.
  void Private(std::string_view utf8) { Feed({":VeskBot!v@h PRIVMSG Dasha :" + U(utf8)}); }
  void Channel(std::string_view utf8) { Feed({":VeskBot!v@h PRIVMSG #veskzone :" + U(utf8)}); }
  static std::string U(std::string_view utf8) { return cp1251::FromUtf8(utf8); }
  // Reads the personal slot of the view's notice array and converts it back to UTF-8, so
  // expectations can be written as plain literals.
  std::string Notice() const {
    return cp1251::ToUtf8(view.Notice[static_cast<size_t>(NoticeKind::Personal)]);
  }
};

// Private sentences are kept whether or not a template knows them. A channel sentence is kept only
// when it matches a template like the replacement answer. Offers and move calls never reach this
// line.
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
      {"an offer stays on the bar", true, "Вам предлагается роль доктора. Принять?", ""},
      {"so does the call for the night move", true, "Ваш ход. Напишите мне !Имя.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both the personal state and the view are reset for each case, so a line left by an earlier
    // case cannot pass as this case's result.
    s.Personal = {};
    view.Reset();
    s.Game.Phase = PhaseNight;
    if (c.alone)
      Private(c.sentence);
    else
      Channel(c.sentence);
    // An empty expectation means the sentence left the notice line untouched.
    EXPECT_EQ(Notice(), c.notice);
  }
}

// Lines of one part are joined with three spaces. A channel sentence that opens a new part empties
// the line.
TEST_F(PersonalNoticeTest, LinesOfOnePartStandSideBySideAndGoWhenThePartEnds) {
  Private("Вам назначена роль: док.");
  Private("Сейчас эта команда не к месту.");
  EXPECT_EQ(Notice(), "Вам назначена роль: док.   Сейчас эта команда не к месту.");
  Channel("Роли распределены.");  // the night begins: the dealing's lines go
  EXPECT_EQ(Notice(), "");

  Private("Ваш ход. Напишите мне !Имя.");  // the player's move is part of the night
  Private("Такого живого игрока нет.");
  // The night's end does not empty the line, so the check's result joins what the night already
  // said.
  Channel("Ночь закончилась.");
  Private("Результат проверки: Egor - Мафиози.");
  EXPECT_EQ(Notice(), "Такого живого игрока нет.   Результат проверки: Egor - Мафиози.");
  Private("Сейчас не ваш ход.");
  Private("Сейчас не ваш ход.");  // more than three: the oldest gives way, the newest shows
  // Four lines were said since the dealing ended, and only three are shown, so the first is
  // dropped. Repeated sentences are each kept.
  EXPECT_EQ(Notice(),
            "Результат проверки: Egor - Мафиози.   Сейчас не ваш ход.   Сейчас не ваш ход.");
  Channel("Наступил день. Жители выбирают кандидатуру: !Имя или !!ночь.");
  EXPECT_EQ(Notice(), "");

  Private("Сейчас эта команда не к месту.");
  Channel("Выбрана кандидатура гражданина Egor. Казнить?");  // the vote is part of the day
  EXPECT_EQ(Notice(), "Сейчас эта команда не к месту.");
  // Clearing the game also empties the personal notice, and it does so through a view call of that
  // kind.
  GameClear(s);
  EXPECT_EQ(Notice(), "");
  EXPECT_EQ(view.NoticeCalls.back().first, NoticeKind::Personal);
}

}  // namespace
