// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder's frame, registration and role dealing, and the reset of a game.
#include "test_decoder_fixture.h"

namespace {

using Frame = DecoderTest;

// Empty, cut-short or unknown sub-events inside a known group are ignored silently. Only an
// unknown leading letter, Q here, posts "UNKNOWN Action" to the chat.
TEST_F(Frame, ShortUnknownAndNoActionEventsChangeNothing) {
  // The game is copied so that the phase afterwards can be compared with the phase before.
  const TGame before = s.Game;
  for (const char* ev : {"", "A", "AX", "B5", "-anything", "N", "AR", "AD"}) Act(ev);
  EXPECT_EQ(s.Game.Phase, before.Phase);
  EXPECT_TRUE(s.Events.Ev.empty());
  EXPECT_TRUE(view.InfoCalls.empty());
  EXPECT_TRUE(view.Chat.empty());
  Act("Qwhat");
  EXPECT_EQ(view.Chat, Lines{"UNKNOWN Action"});
}

// "+?" only logs its text. "+N" while the phase is unknown first opens night one and its header.
// Once a phase is known, "+D" adds only its line.
TEST_F(Frame, GenericLinePicksUpNightOrDayOnlyWhenThePhaseIsUnknown) {
  Act("+?just a line");
  Act("+Nnight talk");
  EXPECT_EQ(s.Game.Phase, PhaseNight);
  Act("+Dday talk");  // phase known now: only the line
  EXPECT_EQ(s.Game.Phase, PhaseNight);
  EXPECT_EQ(Events(), (Lines{"just a line", "-  НОЧЬ 1", "night talk", "day talk"}));
  // Making the phase unknown again lets "+D" open day 1, and its header comes before the line.
  s.Game.Phase = PhaseUnknown;
  Act("+Dday");
  EXPECT_EQ(s.Game.DayNo, 1);
  EXPECT_EQ(Events().back(), "day");
  EXPECT_EQ(Events()[Events().size() - 2], "-  ДЕНЬ 1");
}

using Registration = DecoderTest;

TEST_F(Registration, AnnouncementsSetPhaseTextAndRegisterButton) {
  struct Row {
    const char* ev;
    bool registered;  // the player is registered when the event comes
    uint8_t phase;
    const char* info;
    int image;  // 3: register, 4: registered
    bool stillIn;
  } rows[] = {
      {"AR03", false, PhaseStopped, "&1ИГРА ОСТАНОВЛЕНА... Для начала игры не хватает человек: 3.",
       0, false},
      {"AR0", false, PhaseStopped, "&1ИГРА ОСТАНОВЛЕНА... Для начала игры не хватает человек: .", 0,
       false},
      // a new registration forgets that the player was in a game
      {"AR190", true, PhaseRegistration,
       "&4Начинается регистрация в игру! Игра начнется через 90 секунд", 3, false},
      // reminders and a "!!" of someone else leave a registered player registered, and the
      // button says so
      {"AR260", true, PhaseRegistration,
       "&4Продолжается регистрация в игру! Игра начнется через 60 секунд", 4, true},
      {"AR260", false, PhaseRegistration,
       "&4Продолжается регистрация в игру! Игра начнется через 60 секунд", 3, false},
      {"AR?", true, PhaseRegistration, "&4Идет регистрация в игру!", 4, true},
      {"AR?", false, PhaseRegistration, "&4Идет регистрация в игру!", 3, false},
  };
  // Disabling SB2 before each event shows that every announcement turns it back on. Image 4
  // appears only when a registered player stays in.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.ev) + (r.registered ? " registered" : " not registered"));
    s.Game.InGame = r.registered;
    s.SetEnabled(Button::SB2, false);
    Act(r.ev);
    EXPECT_EQ(s.Game.Phase, r.phase);
    EXPECT_EQ(Info(), r.info);
    EXPECT_TRUE(s.Btn(Button::SB2).Enabled);
    EXPECT_EQ(s.Btn(Button::SB2).Image, r.image);
    EXPECT_EQ(s.Game.InGame, r.stillIn);
  }
}

// AR3 with 7 players names the count, turns off the register button and starts dealing. The ending
// of the text depends on InGame.
TEST_F(Registration, DealingTellsWhetherThePlayerIsInTheGame) {
  Act("AR37");
  EXPECT_EQ(Info(),
            "&4Регистрация закончена! Идет раздача ролей. Всего игроков: &17&4. ВЫ - &9не в игре");
  EXPECT_FALSE(s.Btn(Button::SB2).Enabled);
  EXPECT_EQ(s.Game.Phase, PhaseDealing);
  s.Game.InGame = true;
  Act("AR37");
  EXPECT_TRUE(Info().ends_with(". ВЫ - &9в игре."));
}

// A title or an assignment word picks the role: "мафии" gives 6. A bare number, even a negative
// one, means Мафиози, 4, with that number.
TEST_F(Registration, OffersByWordAndByNumber) {
  struct Row {
    const char* ev;
    int role;
    int number;
    const char* info;
  } rows[] = {
      {"B0Доктор", 3, 0, "&4Вам предлагается роль &9Доктор&4. Принять предложение?"},
      {"B0мафии", 6, 0, "&4Вам предлагается роль &9Адвокат&4. Принять предложение?"},
      {"B03", 4, 3, "&4Вам предлагается роль &9Мафиози&9 № 3&4. Принять предложение?"},
      // named Мафиози: the number left by the earlier offer is shown again
      {"B0Мафиози", 4, 3, "&4Вам предлагается роль &9Мафиози&9 № 3&4. Принять предложение?"},
      {"B0-12", 4, -12, "&4Вам предлагается роль &9Мафиози&9 № -12&4. Принять предложение?"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.ev);
    Act(r.ev);
    EXPECT_EQ(s.Game.OfferedRole, r.role);
    EXPECT_EQ(s.Game.OfferedNumber, r.number);
    EXPECT_EQ(Info(), r.info);
    EXPECT_EQ(s.Game.Phase, PhaseDealing);
    EXPECT_TRUE(s.Btn(Button::SBYEs).Enabled && s.Btn(Button::SBNo).Enabled);
  }
}

// The phase and role 4 are set before the number is read. A failed number, including one too large
// for an integer, leaves 7 in place and shows no info.
TEST_F(Registration, OfferOfNoRoleAndNoNumberIsAConversionErrorThatEndsTheEvent) {
  s.Game.OfferedNumber = 7;
  for (const char* bad : {"B0Тень", "B0abc", "B0", "B0$1F", "B0 3", "B099999999999"}) {
    SCOPED_TRACE(bad);
    view.Reset();
    Act(bad);
    ASSERT_EQ(view.Errors.size(), 1u);
    EXPECT_EQ(view.Errors[0],
              cp1251::FromUtf8(std::string("'") + (bad + 2) + "' is not a valid integer value"));
    EXPECT_EQ(s.Game.Phase, PhaseDealing);  // done before the number was read
    EXPECT_EQ(s.Game.OfferedRole, 4);
    EXPECT_EQ(s.Game.OfferedNumber, 7);
    EXPECT_TRUE(view.InfoCalls.empty());
  }
  // A conversion error leaves nothing stuck: Бомж maps to role 2.
  Act("B0Бомж");  // the next event decodes normally
  EXPECT_EQ(s.Game.OfferedRole, 2);
}

// B1 copies the offered Катани, role 1, onto the card named by Cfg.Nick and leaves Alice's card at
// -1.
TEST_F(Registration, ConfirmedAndAssignedRolesMarkTheOwnCard) {
  Board({"Alice", "Me"});
  Act("B0Катани");
  Act("B1");
  EXPECT_EQ(Info(), "&4Роль подтверждена!");
  EXPECT_EQ(s.Game.MyRole, 1);
  EXPECT_EQ(Card("Me")->RoleIcon, 1);
  EXPECT_EQ(Card("Alice")->RoleIcon, -1);
  Act("B2док");
  EXPECT_EQ(Info(), "&4Вам назначили роль &9Доктор");
  EXPECT_EQ(Card("Me")->RoleIcon, 3);
  // Only an assignment word such as "док" maps to a role. The full title falls back to role 0,
  // Мирный.
  Act("B2Доктор");  // a title, not an assignment word
  EXPECT_EQ(s.Game.MyRole, 0);
  EXPECT_EQ(Info(), "&4Вам назначили роль &9Мирный");
}

// Outside the game, AR4 keeps role 7 off the player's card. It still turns off the yes button and
// begins the night.
TEST_F(Registration, RolesDealtShowsTheOwnRoleOnlyInTheGame) {
  Board({"Me"});
  s.Game.MyRole = 7;
  s.SetEnabled(Button::SBYEs, true);
  Act("AR4");
  EXPECT_EQ(Info(), "&4Роли распределены.&4 Игра начинается...");
  EXPECT_EQ(Card("Me")->RoleIcon, -1);
  EXPECT_FALSE(s.Btn(Button::SBYEs).Enabled);
  EXPECT_EQ(s.Game.Phase, PhaseNight);
  s.Game.InGame = true;
  Act("AR4");
  EXPECT_EQ(Info(), "&4Роли распределены.&4 Вы - &9Маньяк&4.&4 Игра начинается...");
  EXPECT_EQ(Card("Me")->RoleIcon, 7);
}

// The values are assigned in the order MyRole, OfferedRole, OfferedNumber, InGame, Phase and the
// two counts, as the checks below show.
TEST_F(Registration, GameClearResetsAllButPhaseAndOffer) {
  Board({"A", "B"});
  s.SelectedCard = s.Players[0].get();
  s.AccusedCard = s.Players[1].get();
  s.Game = {5, 6, 7, true, PhaseVote, 3, 4};
  s.RoleCounts.fill(2);
  s.RoleMarks.fill(true);
  GameClear(s);
  EXPECT_EQ(s.Game.MyRole, -1);
  EXPECT_EQ(s.Game.OfferedRole, 6);
  EXPECT_EQ(s.Game.OfferedNumber, 7);
  EXPECT_FALSE(s.Game.InGame);
  EXPECT_EQ(s.Game.Phase, PhaseVote);
  EXPECT_EQ(s.Game.NightNo + s.Game.DayNo, 0);
  EXPECT_TRUE(s.Players.empty());
  EXPECT_EQ(s.RetiredCard, nullptr);
  EXPECT_EQ(s.SelectedCard, nullptr);
  EXPECT_EQ(s.AccusedCard, nullptr);
  // No card object is left, including the retired one.
  EXPECT_EQ(view.CardsAlive, 0);
  for (int r = 0; r < kRoleCount; ++r) EXPECT_TRUE(s.RoleCounts[r] == 0 && !s.RoleMarks[r]);
  EXPECT_TRUE(s.Btn(Button::SB2).Enabled);
  EXPECT_EQ(s.Btn(Button::SB2).Image, 2);
  // with an empty board it still redraws
  view.Reset();
  GameClear(s);
  EXPECT_EQ(view.ArImagesCalls, 1);
  // Each clear redraws the role panel twice, so the counts stay the same even with no players.
  EXPECT_EQ(view.ShowRolesCalls, 2);
}

}  // namespace
