// SPDX-License-Identifier: GPL-3.0-or-later
// The game master's rules, headless: registration, dealing, what night moves do, the
// day's votes, bad input, and whole games whose outcome must follow from who is left.
#include <gtest/gtest.h>

#include <set>

#include "sim_table.h"
#include "table_fixture.h"

namespace host {
namespace {

TEST(Registration, TooFewPlayersStopsTheGameAndRegistrationReopens) {
  Table t;
  t.e.Start(0);
  t.Chan("Ann", "!reg");
  t.Chan("Bob", "!reg");
  t.Chan("Bob", "!reg");  // twice: a plain refusal, no second seat
  t.Chan("Bob", "!unreg");
  ASSERT_TRUE(t.RunTo(Stage::Idle));
  EXPECT_TRUE(t.SaidEvent("AR03"));  // four needed, one left
  EXPECT_TRUE(t.Moded("+v Ann") && t.Moded("-v Ann") && t.Moded("-v Bob"));
  const size_t mark = t.all.size();
  t.Chan("Ann", "!reg");  // no registration now
  EXPECT_EQ(t.all.back().To, Out::Kind::Private);
  EXPECT_TRUE(t.all.back().Event.empty());
  ASSERT_TRUE(t.RunTo(Stage::Registration));
  EXPECT_TRUE(t.SaidEvent("AR13", mark));
}

TEST(Dealing, RefusedRoleGoesToAnotherAndSilenceEndsInAssignment) {
  Table t;
  t.e.Start(0);
  for (auto n : {"A", "B", "C", "D"}) t.Chan(n, "!reg");
  ASSERT_TRUE(t.RunTo(Stage::Dealing));
  EXPECT_TRUE(t.Moded("+m"));
  // Three roles (mobster, Katani, doctor) are offered at once to three players.
  std::vector<Out> offers;
  for (const auto& o : t.all)
    if (o.Event.rfind("B0", 0) == 0) offers.push_back(o);
  ASSERT_EQ(offers.size(), 3u);
  const size_t mark = t.all.size();
  t.Priv(offers[0].Target, "!нет");
  // The refused role is offered to the one player without an offer.
  ASSERT_EQ(t.all.size(), mark + 1);
  EXPECT_EQ(t.all.back().Event, offers[0].Event);
  EXPECT_NE(t.all.back().Target, offers[0].Target);
  t.Priv(offers[1].Target, "!да");
  EXPECT_EQ(t.all.back().Event, "B1");
  ASSERT_TRUE(t.RunTo(Stage::Night));  // the rest never answer
  std::set<Role> roles;
  for (const auto& s : t.e.Seats()) {
    EXPECT_TRUE(s.Dealt);
    roles.insert(s.Plays);
  }
  EXPECT_EQ(roles, (std::set<Role>{Role::Mobster, Role::Katani, Role::Doctor, Role::Civilian}));
  const std::string mobster = t.Who(Role::Mobster);
  bool told = false;
  for (const auto& o : t.all) told |= o.Target == mobster && o.Event == "BM1." + mobster;
  EXPECT_TRUE(told);
}

// Nine players: two mobsters, Katani, doctor, civilian, maniac, girl, journalist, bodyguard.
struct NightCase {
  const char* name;
  std::vector<std::pair<Role, Role>> moves;  // actor -> target (first seat of each role)
  Role secondMoveBy;                         // Katani with "!!" when it is Katani
  std::vector<Role> dead;
  std::vector<std::string> events;  // events that must appear, "%s" standing for a target
};

TEST(Night, MovesAndWhatTheyDo) {
  const std::vector<NightCase> cases = {
      {"the doctor saves the mafia's target",
       {{Role::Mobster, Role::Civilian}, {Role::Doctor, Role::Civilian}},
       Role::Civilian,
       {},
       {"+N%03 %17 "}},
      {"the bodyguard falls in the target's place",
       {{Role::Mobster, Role::Civilian}, {Role::Bodyguard, Role::Civilian}},
       Role::Civilian,
       {Role::Bodyguard},
       {}},
      {"the girl stops Katani's shot, the maniac kills",
       {{Role::Girl, Role::Katani}, {Role::Katani, Role::Doctor}, {Role::Maniac, Role::Journalist}},
       Role::Katani,
       {Role::Journalist},
       {"+N%04 %16"}},
      {"Katani checks a mobster",
       {{Role::Katani, Role::Mobster}},
       Role::Civilian,
       {},
       {"+N%04 %16"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table t(11);
    t.Seat(9);
    const size_t mark = t.all.size();
    for (auto [actor, target] : c.moves) {
      const bool second = actor == c.secondMoveBy;
      const std::string who = t.Who(actor);
      if (actor == Role::Mobster)
        for (int k = 0; k < 2; ++k) t.Priv(t.Who(actor, k), "!" + t.Who(target));
      else
        t.Priv(who, (second ? "!!" : "!") + t.Who(target));
    }
    ASSERT_TRUE(t.RunTo(Stage::Nomination));
    std::vector<std::string> deaths;
    for (const auto& ev : t.Events(mark))
      if (ev.rfind("O3", 0) == 0) deaths.push_back(ev);
    EXPECT_EQ(deaths.size(), c.dead.size());
    for (Role r : c.dead) {
      bool found = false;
      for (const auto& s : t.e.Seats()) found |= s.Plays == r && !s.Alive;
      EXPECT_TRUE(found) << Num(r);
    }
    for (const auto& ev : c.events) {
      bool found = false;
      for (const auto& e : t.Events(mark)) found |= e.rfind(ev, 0) == 0;
      EXPECT_TRUE(found) << ev;
    }
    if (c.moves.front().first == Role::Katani) {
      const auto want = "BI" + t.Who(Role::Mobster) + " " + std::string(Info(Role::Mobster).Title);
      bool told = false;
      for (const auto& o : t.Since(mark))
        told |= o.Target == t.Who(Role::Katani) && o.Event == want;
      EXPECT_TRUE(told);
    }
  }
}

TEST(Day, TieArguesFailedVoteRenominatesCarriedVoteExecutes) {
  Table t(5);
  t.Seat(6);                                // mobsters 2, Katani, doctor, civilian, maniac
  ASSERT_TRUE(t.RunTo(Stage::Nomination));  // nobody moved: nobody died
  auto seats = t.e.Seats();
  ASSERT_EQ(seats.size(), 6u);
  auto nick = [&](int i) { return seats[static_cast<size_t>(i)].Nick; };
  // A tie between two players.
  for (int i = 0; i < 6; ++i) t.Chan(nick(i), "!" + nick(i < 3 ? 0 : 1));
  EXPECT_TRUE(t.SaidEvent("+D%20 " + Table::Cp("спор")));
  ASSERT_TRUE(t.RunTo(Stage::Nomination));
  // A candidate who survives the first vote: the day names another once.
  const size_t mark = t.all.size();
  for (int i = 0; i < 6; ++i) t.Chan(nick(i), "!" + nick(0));
  EXPECT_EQ(t.e.Phase(), Stage::Vote);
  for (int i = 1; i < 6; ++i) t.Chan(nick(i), "!нет");
  EXPECT_TRUE(t.SaidEvent("AD-0 5 %16 " + nick(5), mark));
  EXPECT_EQ(t.e.Phase(), Stage::Nomination);
  // Now carried: defence, ended early by the accused, then the final vote.
  for (int i = 0; i < 6; ++i) t.Chan(nick(i), "!" + nick(0));
  for (int i = 1; i < 6; ++i) t.Chan(nick(i), "!да");
  EXPECT_EQ(t.e.Phase(), Stage::Defence);
  t.Chan(nick(1), "!все");  // not the accused: refused
  EXPECT_EQ(t.e.Phase(), Stage::Defence);
  t.Chan(nick(0), "!все");
  EXPECT_EQ(t.e.Phase(), Stage::FinalVote);
  for (int i = 1; i < 6; ++i) t.Chan(nick(i), i < 4 ? "!да" : "!нет");
  EXPECT_TRUE(t.SaidEvent("AD4" + nick(0), mark));
  EXPECT_TRUE(t.SaidEvent("O2" + std::string(Info(seats[0].Plays).Title) + " " + nick(0), mark));
  EXPECT_TRUE(t.Moded("-v " + nick(0), mark));
  EXPECT_EQ(t.e.Day(), 2);
}

TEST(Day, TallyCountsNominationsForPlayersForNightAndAll) {
  Table t(5);
  t.Seat(6);
  ASSERT_TRUE(t.RunTo(Stage::Nomination));
  const auto& seats = t.e.Seats();
  const std::string accused = seats[0].Nick;
  for (size_t i = 0; i < 6; ++i) t.Chan(seats[i].Nick, i < 4 ? "!" + accused : "!!ночь");
  EXPECT_TRUE(t.SaidEvent("ADV4 2 < " + accused + " 4 " + Table::Cp("(всего 6)")));
}

TEST(BadInput, RefusalsFloodLeaverNickChangeAndReplacement) {
  Table t(3);
  t.Seat(6);
  const size_t mark = t.all.size();
  // A flood of nonsense and out-of-turn commands: one answer a second, no event.
  for (int i = 0; i < 200; ++i) t.Priv("P1", i % 2 ? "!чепуха с пробелом" : "!reg");
  t.Chan("P1", "!да");
  size_t answers = 0;
  for (const auto& o : t.Since(mark)) {
    EXPECT_TRUE(o.Event.empty());
    answers += o.Target == "P1";
  }
  EXPECT_EQ(answers, 1u);
  // A nick change: the seat follows and the table hears of it.
  const std::string doctor = t.Who(Role::Doctor);
  t.e.OnNick(doctor, "Medic", t.now);
  t.Pull();
  EXPECT_TRUE(t.SaidEvent("Z" + doctor + " Medic", mark));
  EXPECT_EQ(t.Who(Role::Doctor), "Medic");
  // A replacement: an onlooker offers, a player asks.
  t.Priv("Guest", "!заменю");
  EXPECT_EQ(t.all.back().Event, "BC1");
  const std::string civilian = t.Who(Role::Civilian);
  t.Priv(civilian, "!замена");
  EXPECT_EQ(t.Who(Role::Civilian), "Guest");
  EXPECT_TRUE(t.Moded("-v " + civilian, mark) && t.Moded("+v Guest", mark));
  EXPECT_EQ(t.all.back().Target, "Guest");
  EXPECT_EQ(t.all.back().Event, "B2" + std::string(Info(Role::Civilian).AssignWord));
  t.Priv("Medic", "!замена");  // nobody left to step in
  EXPECT_EQ(t.all.back().Event, "BC0");
  // A player who leaves mid-game is gone with the role told; the game goes on.
  const std::string maniac = t.Who(Role::Maniac);
  t.e.OnLeave(maniac, t.now);
  t.Pull();
  EXPECT_TRUE(t.SaidEvent("O1" + std::string(Info(Role::Maniac).AssignWord) + " " + maniac, mark));
  EXPECT_NE(t.e.Phase(), Stage::GameOver);
  ASSERT_TRUE(t.RunTo(Stage::Nomination));
}

TEST(Orders, AmountsAreCheckedAndAnIdleKillerWorksTheBestPaidOrder) {
  Table t(2);
  t.Seat(14);  // the killer sits at fourteen
  ASSERT_FALSE(t.Who(Role::Killer).empty());
  ASSERT_TRUE(t.RunTo(Stage::Nomination));
  const std::string buyer = t.Who(Role::Civilian), victim = t.Who(Role::Tramp);
  for (auto bad : {" 0", " 00", " -5", " 1e3", ""}) {
    const size_t mark = t.all.size();
    t.now += 2000;
    t.Priv(buyer, "!киллер " + victim + bad);
    ASSERT_EQ(t.all.size(), mark + 1) << bad;
    EXPECT_EQ(t.all.back().Text, refuse::Text(refuse::Why::BadAmount)) << bad;
  }
  t.Priv(buyer, "!киллер " + victim + " 0500");
  EXPECT_EQ(t.all.back().Text, refuse::Text(refuse::Why::OrderTaken));
  // Nobody nominates: night; only the killer's order is carried out.
  ASSERT_TRUE(t.RunTo(Stage::Night));
  ASSERT_TRUE(t.RunTo(Stage::Nomination));
  bool dead = false;
  for (const auto& s : t.e.Seats()) dead |= s.Nick == victim && !s.Alive;
  EXPECT_TRUE(dead);
}

// Whole games among simulated players: the winner follows from who is left, and the
// counts the host reports match what it said.
TEST(WholeGames, OutcomeFollowsFromTheSurvivors) {
  for (int players = 4; players <= 13; players += 3) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE("players " + std::to_string(players) + ", seed " + std::to_string(seed));
      SimTable t(players, seed);
      ASSERT_TRUE(t.Play(1));
      ASSERT_EQ(t.results.size(), 1u);
      const GameResult& r = t.results[0];
      ASSERT_EQ(static_cast<int>(r.Roles.size()), players);
      std::set<std::string> gone;
      for (const auto& d : r.Departures) EXPECT_TRUE(gone.insert(d.Nick).second) << d.Nick;
      int mobsters = 0, mafia = 0, maniac = 0, alive = 0;
      for (const auto& [nick, role] : r.Roles) {
        if (gone.count(nick)) continue;
        ++alive;
        mobsters += role == Role::Mobster;
        mafia += MafiaSide(role);
        maniac += role == Role::Maniac;
      }
      switch (r.Won) {
        case Winner::Town:
          EXPECT_EQ(mobsters + maniac, 0);
          break;
        case Winner::Mafia:
          EXPECT_TRUE(mobsters > 0 && !maniac && mafia >= alive - mafia);
          break;
        case Winner::Maniac:
          EXPECT_TRUE(maniac && !mobsters && alive <= 2);
          break;
        case Winner::Draw:
          EXPECT_TRUE(alive == 0 || (maniac && mobsters) || r.Nights >= 30);
          break;
      }
      int nights = 0, nominations = 0;
      for (const auto& o : t.said) {
        nights += o.Event == "AN0";
        nominations += o.Event == "AD0";
      }
      EXPECT_EQ(nights, r.Nights);
      EXPECT_EQ(nominations, r.Nominations);
    }
  }
}

}  // namespace
}  // namespace host
