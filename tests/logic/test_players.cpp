// SPDX-License-Identifier: GPL-3.0-or-later
// The player records: board order, the retired record's life, lookups by name.
#include "test_decoder_fixture.h"

namespace {

using Players = DecoderTest;

TEST_F(Players, RemovalRetiresThenFreesAndKeepsIndexes) {
  Board({"A", "B", "C"});
  TPL* b = Card("B");
  s.SelectedCard = Card("C");
  DelPlayer(s, b);
  EXPECT_EQ(Names(), (Lines{"A", "C"}));
  EXPECT_EQ(s.Players[1]->Index, 1);
  EXPECT_EQ(s.RetiredCard.get(), b);
  EXPECT_EQ(b->Name, "B");  // still readable
  EXPECT_EQ(view.CardsHidden, 1);
  EXPECT_EQ(view.CardsAlive, 3);
  EXPECT_EQ(s.SelectedCard, Card("C"));

  s.SelectedCard = Card("A");
  DelPlayer(s, Card("A"));  // frees B and its card
  EXPECT_EQ(view.CardsAlive, 2);
  EXPECT_EQ(s.RetiredCard->Name, "A");
  EXPECT_EQ(s.SelectedCard, nullptr);
  EXPECT_EQ(s.Players[0]->Index, 0);

  DelPlayer(s, nullptr);
  DelPlayer(s, s.RetiredCard.get());  // already off the board: ignored
  EXPECT_EQ(s.RetiredCard->Name, "A");
  ClearPL(s);
  EXPECT_TRUE(s.Players.empty());
  EXPECT_EQ(s.RetiredCard, nullptr);
  EXPECT_EQ(view.CardsAlive, 0);
}

TEST_F(Players, TheAccusedIsForgottenWhenItsRetiredRecordIsFreed) {
  Board({"A", "B"});
  s.AccusedCard = Card("A");
  DelPlayer(s, Card("A"));
  EXPECT_EQ(s.AccusedCard, s.RetiredCard.get());  // readable while retired
  DelPlayer(s, Card("B"));
  EXPECT_EQ(s.AccusedCard, nullptr);
  Board({"C"});
  s.AccusedCard = Card("C");
  DelPlayer(s, Card("C"));
  ClearPL(s);
  EXPECT_EQ(s.AccusedCard, nullptr);
}

TEST_F(Players, NamesAreCutFoldedOnlyInLatinAndMarkedAsMine) {
  const std::string longName = "abcdefghijklmnopqrstuvwxy";
  Board({"alex", "Me", "me"});
  AddPlayer(s, longName);
  AddPlayer(s, "Иван"_cp);
  AddPlayer(s, "alex");
  EXPECT_EQ(FindPlayer(s, "ALEX"), s.Players[0].get());  // the first of two
  EXPECT_EQ(FindPlayer(s, "иван"_cp), nullptr);
  EXPECT_EQ(FindPlayer(s, "Иван"_cp), s.Players[4].get());
  EXPECT_EQ(FindPlayer(s, longName), s.Players[3].get());  // found by its first 20 bytes
  EXPECT_EQ(FindPlayer(s, longName.substr(0, 20)), s.Players[3].get());
  EXPECT_TRUE(s.Players[1]->IsMe);
  EXPECT_FALSE(s.Players[2]->IsMe);
  EXPECT_EQ(MyCard(s), s.Players[1].get());
  EXPECT_EQ(s.Players[0]->RoleIcon, -1);
  EXPECT_EQ(s.Players[0]->Number, -1);
  EXPECT_EQ(view.CardsCreated, 6);
}

TEST_F(Players, BoardFromVoicedNames) {
  Board({"old"});
  InitPLFromVNames(s);
  EXPECT_TRUE(s.Players.empty());
  EXPECT_EQ(view.ArImagesCalls, 0);
  s.VoicedNames = {"x", "y"};
  InitPLFromVNames(s);
  EXPECT_EQ(Names(), (Lines{"x", "y"}));
  EXPECT_EQ(view.ArImagesCalls, 1);
  EXPECT_EQ(view.CardsAlive, 2);
  // A nick listed twice (a names reply repeated by the server) still has one card.
  s.VoicedNames = {"x", "y", "X", "x"};
  InitPLFromVNames(s);
  EXPECT_EQ(Names(), (Lines{"x", "y"}));
}

}  // namespace
