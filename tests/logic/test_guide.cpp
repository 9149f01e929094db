// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells a newcomer: the truth of the state in the buttons' tips, each
// role's move and how to make it, event lines as whole sentences, one rules page.
#include "logic/display/guide.h"

#include <gtest/gtest.h>

#include "logic/bot/roles.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

std::string U(std::string_view cp1251Text) {
  return cp1251::ToUtf8(cp1251Text);
}
std::string C(std::string_view utf8) {
  return cp1251::FromUtf8(utf8);
}
bool Has(std::string_view cp1251Text, std::string_view utf8Part) {
  return cp1251Text.find(C(utf8Part)) != std::string_view::npos;
}

TEST(Guide, EventLinesReadAsWholeSentencesVictimAndCauseFirst) {
  struct Case {
    const char* line;  // UTF-8, as the decoder writes it
    const char* sentence;
  };
  const Case cases[] = {
      // a death with the killer's phrase: the victim and the role first
      {"Поработал маньяк.%12%21Bori%00%19", "Bori (Мирный) выбыл из игры: Поработал маньяк."},
      // a departure without words
      {"%16Bori%04%19", "Bori (Мафиози) выбыл из игры."},
      {"%24 Bori = %04", "Bori = Мафиози"},
      {"- %20 1: Bori", "Голосование о казни 1: Bori"},
      {"%20 Bori%17", "Голосование о казни Bori — оправдательная речь"},
      {"%24 Old %21 New", "Old -> New"},
      {" Bori  %22Маньяк", "Bori — роль: Маньяк"},
      // the hint tail follows the sentence; a line that is only a tail is the tail
      {"Вася%99 хинт", "Вася\n хинт"},
      {"-  НОЧЬ 2", "НОЧЬ 2"},
      // a grave that does not follow a name and a role is not a departure
      {"%19", "— выбыл из игры"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(U(guide::EventSentence(C(c.line))), c.sentence);
  }
}

TEST(Guide, ButtonTipsSayWhatAClickSendsNowWithTheKey) {
  struct Case {
    bool inGame;
    uint8_t phase;
    Button button;
    const char* part;
  };
  const Case cases[] = {
      {true, PhaseStopped, Button::SB2, "«!unreg»"},
      {false, PhaseStopped, Button::SB2, "«!!»"},
      {false, PhaseRegistration, Button::SB2, "«!reg»"},
      {true, PhaseDealing, Button::SBYEs, "принять роль"},
      {true, PhaseVote, Button::SBYEs, "за казнь"},
      {true, PhaseDealing, Button::SBNo, "отказаться"},
      {true, PhaseFinalVote, Button::SBNo, "против казни"},
      {true, PhaseNight, Button::SBCh, "«!замена»"},
      {false, PhaseNight, Button::SBCh, "«!заменю»"},
      {true, PhaseMyMove, Button::SBFr, "«!фраза текст»"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    ClientState s;
    s.Game.InGame = c.inGame;
    s.Game.Phase = c.phase;
    const std::string tip = guide::ButtonTip(s, c.button);
    EXPECT_TRUE(Has(tip, c.part)) << U(tip);
    EXPECT_TRUE(tip.ends_with(" [" + std::string(guide::ButtonKey(c.button)) + "]")) << U(tip);
  }
  ClientState s;
  EXPECT_TRUE(Has(guide::ButtonTip(s, Button::SB1), "Подключиться"));
  s.Btn(Button::SB1).Image = 1;
  EXPECT_TRUE(Has(guide::ButtonTip(s, Button::SB1), "Отключиться"));
}

TEST(Guide, TheOwnRoleTipSaysWhatToDoTonightAndWhichClickDoesIt) {
  TGame g;
  g.MyRole = -1;
  EXPECT_TRUE(Has(guide::OwnRoleTip(g), "запишитесь")) << U(guide::OwnRoleTip(g));

  g.InGame = true;
  g.MyRole = RoleKatani;
  g.Phase = PhaseMyMove;
  const std::string katani = guide::OwnRoleTip(g);
  for (const char* part : {"Катани", "Сейчас ваш ход", "левой кнопкой", "проверить",
                           "правой кнопкой", "убить", "Shift+Enter"})
    EXPECT_TRUE(Has(katani, part)) << part << "\n" << U(katani);

  g.MyRole = RoleDoctor;
  g.Phase = PhaseNight;
  const std::string doctor = guide::OwnRoleTip(g);
  EXPECT_TRUE(Has(doctor, "лечить")) << U(doctor);
  EXPECT_FALSE(Has(doctor, "Сейчас ваш ход"));
  EXPECT_FALSE(Has(doctor, "правой кнопкой"));  // one move only
}

TEST(Guide, CardTipsFollowThePhase) {
  ClientState s;
  TPL ann, night;
  ann.Name = "Ann";
  ann.Number = 3;
  ann.RoleIcon = RoleManiac;
  night.Name = std::string(kNightCardName);
  s.Game.InGame = true;

  s.Game.Phase = PhaseDay;
  EXPECT_TRUE(Has(guide::CardTip(s, ann), "номер 3, роль: Маньяк"));
  EXPECT_TRUE(Has(guide::CardTip(s, ann), "предложить на казнь"));
  EXPECT_TRUE(Has(guide::CardTip(s, night), "предложить ночь"));

  s.Game.Phase = PhaseVote;
  EXPECT_FALSE(Has(guide::CardTip(s, ann), "Обвиняемый"));
  s.AccusedCard = &ann;
  EXPECT_TRUE(Has(guide::CardTip(s, ann), "ДА (казнить), правой кнопкой — НЕТ"));

  s.Game.Phase = PhaseMyMove;
  s.Game.MyRole = RoleHacker;
  EXPECT_TRUE(Has(guide::CardTip(s, ann), "пустить утку"));
  // Out of the game nothing a double-click could do is promised.
  s.Game.InGame = false;
  EXPECT_FALSE(Has(guide::CardTip(s, ann), "Двойной щелчок"));
}

// One text: the rules page holds every role's summary and move as the tips say them,
// each beside the role's own picture.
TEST(Guide, TheRulesPageCarriesTheTipsTexts) {
  const std::vector<guide::Section> page = guide::RulesPage();
  for (int r = 0; r < kRoleNumbers; ++r) {
    SCOPED_TRACE(r);
    bool found = false;
    for (const guide::Section& s : page)
      for (const guide::Paragraph& p : s.paragraphs)
        if (p.picture == r && p.text.find(guide::RoleSummary(r)) != std::string::npos &&
            p.text.find(guide::RoleHowTo(r)) != std::string::npos)
          found = true;
    EXPECT_TRUE(found);
    EXPECT_FALSE(guide::RoleHowTo(r).empty());
  }
  std::string all;
  for (const guide::Section& s : page)
    for (const guide::Paragraph& p : s.paragraphs) all += p.text;
  // The keys the page names are the keys the window uses.
  for (Button b : {Button::SB1, Button::SB2, Button::SBYEs, Button::SBNo, Button::SBAll,
                   Button::SBCh, Button::SBFr})
    EXPECT_TRUE(Has(all, U(guide::ButtonKey(b)))) << U(guide::ButtonKey(b));
  for (guide::Control c : {guide::Control::MyRole, guide::Control::Rules, guide::Control::Settings,
                           guide::Control::Debug})
    EXPECT_TRUE(Has(all, U(guide::ControlKey(c)))) << U(guide::ControlKey(c));
}

}  // namespace
