// SPDX-License-Identifier: GPL-3.0-or-later
// Role reveals, the мафия's list, departures, renames, the night move, NickServ, and the
// synchronisation of the board and the role counts with the bot's lists.
#include "test_decoder_fixture.h"

namespace {

using Reveal = DecoderTest;

TEST_F(Reveal, ChainsLogFromTheLastPlayerAndUnknownTitlesGiveRoleZero) {
  Board({"Bob", "Ann", "Me"});
  Act("BIBob Доктор BIAnn Маньяк BIZed Хакер");
  EXPECT_EQ(Card("Bob")->RoleIcon, 3);
  EXPECT_EQ(Card("Ann")->RoleIcon, 7);
  EXPECT_EQ(Events(), (Lines{"%24 Zed = %11", "%24 Ann = %07", "%24 Bob = %03"}));
  Act("BYКоролева");
  EXPECT_EQ(Card("Me")->RoleIcon, 0);
  EXPECT_EQ(s.Game.MyRole, 0);
  Act("BYХакер BIBob Призрак");
  EXPECT_EQ(s.Game.MyRole, 11);
  EXPECT_EQ(Card("Bob")->RoleIcon, 0);  // the ghost is never found by title
}

TEST_F(Reveal, MafiaListNumbersMembersAndMarksAllies) {
  Board({"Bob"});
  Act("BMМафия: 1.Bob; 2.Ann Журналист мафии - Jo Адвокат мафии - Lex");
  EXPECT_EQ(Names(), (Lines{"Bob", "Ann", "Jo", "Lex"}));
  EXPECT_EQ(Card("Bob")->Number, 1);
  EXPECT_EQ(Card("Ann")->Number, 2);
  EXPECT_EQ(Card("Ann")->RoleIcon, 4);
  EXPECT_EQ(Card("Jo")->RoleIcon, 5);
  EXPECT_EQ(Card("Jo")->Number, -1);
  EXPECT_EQ(Card("Lex")->RoleIcon, 6);
  Act("BM.Kim Журналист мафии - Last");
  EXPECT_EQ(Card("Last")->RoleIcon, 5);
  EXPECT_EQ(Card("Kim")->Number, 1);
}

TEST_F(Reveal, NightMoveAndReplacementAnswers) {
  s.Game.MyRole = 0;
  Act("BQ");
  EXPECT_EQ(Info(), "&4Ваш ход. Ваш выбор: ?");
  EXPECT_EQ(s.Game.Phase, PhaseMyMove);
  EXPECT_FALSE(s.Btn(Button::SBFr).Enabled);  // nobody's phrase is left by a civilian
  s.Game.MyRole = 12;
  Act("BQ");
  EXPECT_EQ(Info(), "&4Вы - призрак! Кого навестить?");
  s.Game.MyRole = -1;
  Act("BQ");
  EXPECT_EQ(Info(), "&4Ваш ход. Ваш выбор: ?");
  s.Game.MyRole = 1;
  Act("BQ");
  Act("BC0");
  EXPECT_EQ(Info(), "&4Ваш ход. Ваш выбор: проверить или убить?&4отказано.");
  Act("BABob чист");
  Act("BZ");
  EXPECT_EQ(Events(), Lines{"%24 %06Bob чист"});
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!заменить"});
}

using Departure = DecoderTest;

TEST_F(Departure, LeavingPlayersStayGreyedWithTheirRoleAndLoseTheirCount) {
  Board({"Bob", "Ann"});
  s.RoleCounts[3] = 1;
  Act("O2Доктор Bob");
  EXPECT_EQ(Names(), (Lines{"Bob", "Ann"}));
  EXPECT_TRUE(Card("Bob")->Departed);
  EXPECT_EQ(Card("Bob")->RoleIcon, 3);
  EXPECT_EQ(s.RoleCounts[3], 0);
  EXPECT_EQ(Events(), Lines{"%16Bob%03%19"});
  Act("O1Доктор Ann");  // a title is no assignment word: nothing at all
  Act("O1док Nobody");  // not on the board: the line, no count change
  EXPECT_EQ(s.RoleCounts[3], 0);
  EXPECT_EQ(Events(), (Lines{"%16Bob%03%19", "%16Nobody%03%19"}));
  EXPECT_FALSE(Card("Ann")->Departed);
}

TEST_F(Departure, NightDeathInAnUnknownPhaseMarksTheNight) {
  Board({"Ann"});
  Act("O3Маньяк Ann убита ночью");
  EXPECT_EQ(s.Game.Phase, PhaseNight);
  EXPECT_EQ(Events(), (Lines{"-  НОЧЬ 1", "%12%21Ann%07%19 убита ночью"}));
  EXPECT_TRUE(Card("Ann")->Departed);
}

TEST_F(Departure, LeaveEventEdges) {
  Board({"Bob"});
  Act("M03Bob");  // no blank: nobody leaves
  EXPECT_FALSE(Card("Bob")->Departed);
  s.RoleCounts[4] = 0;
  Act("M99Bob +?line");  // no role number: no count, no role shown, but gone
  EXPECT_TRUE(Card("Bob")->Departed);
  EXPECT_EQ(Card("Bob")->RoleIcon, -1);
  EXPECT_EQ(Events(), Lines{"line"});
  Act("M00Bob Qx");  // the sub-event is unknown: one chat line, the event goes on
  EXPECT_EQ(view.Chat, Lines{"UNKNOWN Action"});
}

TEST_F(Departure, ASubEventConversionErrorStopsTheCallingEvent) {
  Board({"Bob", "Ann"});
  Act("AD1Bob");
  view.Reset();
  Act("M03Ann AD+x 1 line");
  EXPECT_TRUE(Card("Ann")->Departed);  // the departure happened before the error
  EXPECT_EQ(view.ArImagesCalls, 0);    // the rest of "M" did not
  EXPECT_EQ(view.Errors.size(), 1u);   // shown once
}

TEST_F(Departure, RenameKeepsTwentyCharactersAndLogsAll) {
  Board({"Bob"});
  Act("ZBob ABCDEFGHIJKLMNOPQRSTUVWXY");
  EXPECT_EQ(Names(), Lines{"ABCDEFGHIJKLMNOPQRST"});
  Act("ZNobody Other");
  EXPECT_EQ(Events(), (Lines{"%24 Bob %21 ABCDEFGHIJKLMNOPQRSTUVWXY", "%24 Nobody %21 Other"}));
}

// A nick is one player's at a time: a card still holding the new name is stale.
TEST_F(Departure, RenameOntoAnotherCardsNameLeavesOneCard) {
  Board({"Me", "Bob", "ann", "Zed"});
  s.SelectedCard = s.Players[2].get();
  Act("ZBob Ann");
  EXPECT_EQ(Names(), (Lines{"Me", "Ann", "Zed"}));
  EXPECT_EQ(s.SelectedCard, nullptr);
  EXPECT_EQ(view.CardsAlive, 4);  // three on the board and the retired one
  Act("ZZed zed");                // the same player in other letters keeps the card
  EXPECT_EQ(Names(), (Lines{"Me", "Ann", "zed"}));
}

using NickServ = DecoderTest;

TEST_F(NickServ, RegisterRefuseAndConfirm) {
  Act("N0");
  EXPECT_EQ(Out(), Lines{"NS REGISTER secret mafia.player@example.com"});
  Act("NN");
  EXPECT_EQ(Info(), "&9Неверный пароль. Задайте правильный пароль в настройках.");
  Act("NP");
  EXPECT_EQ(Info(), "&9Некорректный пароль для регистрации.");
  EXPECT_EQ(s.DelayedActions, (Lines{"\x05"
                                     "D",
                                     "\x05"
                                     "D"}));
  Act("NR");
  EXPECT_EQ(Info(), "&9Имя успешно зарегистрировано.");
}

TEST_F(NickServ, RegistrationTakesTheFormOfTheLoginMethodAndAMissingShortCommandIsExplained) {
  const std::pair<LoginMethod, const char*> cases[] = {
      {LoginMethod::NsShort, "NS REGISTER secret mafia.player@example.com"},
      {LoginMethod::NickServIdentify, "PRIVMSG NickServ :REGISTER secret mafia.player@example.com"},
      {LoginMethod::SaslPlain, "PRIVMSG NickServ :REGISTER secret mafia.player@example.com"},
  };
  for (const auto& [method, line] : cases) {
    SCOPED_TRACE(line);
    s.Login.Method = method;  // the method of the login under way
    Act("N0");
    EXPECT_EQ(Out(), Lines{line});
  }
  // An unknown command is the login's concern only in answer to the short identify.
  view.Reset();
  Act("NI");
  EXPECT_EQ(view.InfoCalls.size(), 0u);
  s.Login.Method = LoginMethod::NickServIdentify;
  s.Login.Asked = NickServRequest::Identify;
  Act("NI");
  EXPECT_EQ(view.InfoCalls.size(), 0u);
  EXPECT_TRUE(s.DelayedActions.empty());
  s.Login.Method = LoginMethod::NsShort;
  Act("NI");
  EXPECT_EQ(
      Info(),
      "&9NickServ не знает команду I. Выберите в настройках способ входа «NickServ IDENTIFY».");
  EXPECT_EQ(s.DelayedActions, Lines{"\x05"
                                    "D"});
}

using Sync = DecoderTest;

TEST_F(Sync, BoardFollowsTheBotsList) {
  Board({"alice", "Gone"});
  AddPlayer(s, kNightCardName);
  s.SelectedCard = Card("Gone");
  Act(R"(ASИгроки: [.Alice] [.\}x\}] .y} .}] .Last])");
  EXPECT_EQ(Names(), (Lines{"alice", "!ночь", "}x}", "y", "}", "Last"}));
  EXPECT_EQ(s.SelectedCard, nullptr);
  for (size_t i = 0; i < s.Players.size(); ++i) EXPECT_EQ(s.Players[i]->Index, int(i));
  Act("ASnobody listed");
  EXPECT_EQ(Names(), Lines{"!ночь"});
  Act("AS.");  // a list that ends in its "." must not loop
  EXPECT_EQ(s.Players.size(), 2u);
}

TEST_F(Sync, RoleCountsFromTheSummary) {
  s.RoleCounts[12] = 1;
  s.RoleCounts[7] = 5;
  Act("APжители 3 катани 1 мафиози 2 .");
  EXPECT_EQ(s.RoleCounts[0], 3);
  EXPECT_EQ(s.RoleCounts[1], 1);
  EXPECT_EQ(s.RoleCounts[4], 2);
  EXPECT_EQ(s.RoleCounts[7], 0);
  EXPECT_EQ(s.RoleCounts[12], 1);
  EXPECT_EQ(view.ShowRolesCalls, 1);
  // a bad count: roles before it set, its own 0, the later ones untouched, no redraw
  s.RoleCounts.fill(9);
  view.Reset();
  Act("APжители 2 доктор x мафиози 1 ");
  EXPECT_EQ(s.RoleCounts[0], 2);
  EXPECT_EQ(s.RoleCounts[1], 0);
  EXPECT_EQ(s.RoleCounts[3], 0);
  EXPECT_EQ(s.RoleCounts[4], 9);
  EXPECT_EQ(view.ShowRolesCalls, 0);
  EXPECT_EQ(view.Errors, Lines{"'x' is not a valid integer value"});
  view.Reset();
  Act("APхакер 2");  // a count not closed by a blank is empty
  EXPECT_EQ(view.Errors, Lines{"'' is not a valid integer value"});
}

}  // namespace
