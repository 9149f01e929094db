// SPDX-License-Identifier: GPL-3.0-or-later
// The night's rules, one case per rule as the host's README states them, on a table of
// thirteen seats: who is told what, whether the мафия missed, and the morning's news.
#include <gtest/gtest.h>

#include "host/night.h"

namespace host {
namespace {

// Each name is the seat number of the role at the same place in Table()'s roles array, from Mob1
// at 0 to Hacker at 12, so in the expected strings "4" is Civ, "8" Guard and "9" Tramp.
enum : SeatNo {
  Mob1,
  Mob2,
  Katani,
  Doctor,
  Civ,
  Maniac,
  Girl,
  Journ,
  Guard,
  Tramp,
  Lawyer,
  Killer,
  Hacker
};

// Every seat is dealt and keeps its default Alive, and nicks run N0 to N12. Only the two mobsters
// get a MafiaNo, 1 and 2, which is what the tie case leans on when it expects Mob1's choice.
std::vector<Seat> Table() {
  const Role roles[] = {Role::Mobster,   Role::Mobster, Role::Katani, Role::Doctor,
                        Role::Civilian,  Role::Maniac,  Role::Girl,   Role::Journalist,
                        Role::Bodyguard, Role::Tramp,   Role::Lawyer, Role::Killer,
                        Role::Hacker};
  std::vector<Seat> seats;
  for (const Role r : roles) {
    Seat s;
    s.Nick = "N" + std::to_string(seats.size());
    s.Plays = r;
    s.Dealt = true;
    seats.push_back(s);
  }
  seats[Mob1].MafiaNo = 1;
  seats[Mob2].MafiaNo = 2;
  return seats;
}

// The outcome as one line: reports "to>about=role", "missed", then the news.
std::string Show(const NightOutcome& o) {
  // Reports come first as "to>about=shown", where shown is the role number of the check result.
  // For example, "2>0=4" means Katani (seat 2) was told about Mob1 (seat 0). Any other report kind
  // prints "=defended".
  std::string s;
  for (const auto& r : o.Reports)
    s += std::to_string(r.To) + ">" + std::to_string(r.About) +
         (r.What == NightReport::Kind::Check ? "=" + std::to_string(Num(r.Shown)) : "=defended") +
         " ";
  // "missed" always sits after every report and before the morning news, so the expected strings
  // must keep that order.
  if (o.MafiaMissed) s += "missed ";
  for (const auto& n : o.Morning) {
    switch (n.What) {
      case MorningNews::Kind::Healed:
        s += "healed " + std::to_string(n.Who);
        break;
      case MorningNews::Kind::Killed:
        // By is printed as a role number, not a seat: "killed 4 by 4" is Civ killed by the role
        // numbered 4.
        s += "killed " + std::to_string(n.Who) + " by " + std::to_string(Num(n.By));
        // A kill with no phrase prints nothing extra, so only the killer case carries a quoted
        // phrase.
        if (!n.Phrase.empty()) s += " '" + n.Phrase + "'";
        break;
      case MorningNews::Kind::DiedGuarding:
        s += "guard " + std::to_string(n.Who) + " for " + std::to_string(n.Ward);
        break;
    }
    s += "; ";
  }
  return s;
}

// Orders, phrases and dead default to empty, so most cases give only the rule, the picks and the
// expected line. In the orders the cases use, the first slot is the killer's paid order and the
// second the bodyguard's.
struct Case {
  const char* rule;
  std::vector<std::pair<SeatNo, Pick>> picks;
  std::string want;
  Orders orders = {};
  std::vector<std::pair<SeatNo, std::string>> phrases = {};
  std::vector<SeatNo> dead = {};
};

TEST(ResolveNight, EachRule) {
  // Both mobsters choose the same target, so there is no tie to settle.
  const auto mafiaOn = [](SeatNo t) {
    return std::vector<std::pair<SeatNo, Pick>>{{Mob1, {t}}, {Mob2, {t}}};
  };
  // Appends the second pick list to a copy of the first; a seat listed twice is overwritten later
  // in the loop.
  auto with = [](std::vector<std::pair<SeatNo, Pick>> a, std::vector<std::pair<SeatNo, Pick>> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A Pick written as {target, true} selects the role's other verb, as with Katani's shot or the
  // hacker's rumour.
  const std::vector<Case> cases = {
      {"the мафия kills the victim most mobsters chose", mafiaOn(Civ), "killed 4 by 4; "},
      {"a tie goes to the choice of the lowest-numbered mobster",
       {{Mob2, {Civ}}, {Mob1, {Tramp}}},
       "killed 9 by 4; "},
      {"living mobsters who choose nobody miss", {}, "missed "},
      {"without living mobsters nobody misses", {}, "", {}, {}, {Mob1, Mob2}},
      {"Katani checks with one verb and shoots with the other",
       {{Katani, {Mob1}}},
       "2>0=4 missed "},
      {"Katani's shot kills", {{Katani, {Maniac, true}}}, "missed killed 5 by 1; "},
      {"the tramp checks", {{Tramp, {Maniac}}}, "9>5=7 missed "},
      {"the journalist's check is told to the whole мафия",
       {{Journ, {Doctor}}},
       "0>3=3 1>3=3 7>3=3 10>3=3 missed "},
      {"the lawyer's ward shows as мирный and the мафия hears of it; a hack reads the truth",
       {{Lawyer, {Mob1}}, {Katani, {Mob1}}, {Hacker, {Mob1}}},
       "2>0=0 0>0=defended 1>0=defended 7>0=defended 10>0=defended 12>0=4 missed "},
      {"a rumour shows the other side", {{Hacker, {Civ, true}}, {Tramp, {Civ}}}, "9>4=4 missed "},
      {"a healed player survives every attack, told once",
       with(mafiaOn(Civ), {{Maniac, {Civ}}, {Doctor, {Civ}}}), "healed 4; "},
      {"the bodyguard dies in his ward's place", with(mafiaOn(Civ), {{Guard, {Civ}}}),
       "guard 8 for 4; "},
      {"a healed bodyguard survives the attack he took",
       with(mafiaOn(Civ), {{Guard, {Civ}}, {Doctor, {Guard}}}), "healed 8; "},
      {"the bodyguard shields once a night", with(mafiaOn(Civ), {{Guard, {Civ}}, {Maniac, {Civ}}}),
       "guard 8 for 4; killed 4 by 7; "},
      {"the girl's guest does nothing that night",
       with(mafiaOn(Civ), {{Girl, {Doctor}}, {Doctor, {Civ}}, {Maniac, {Tramp}}}),
       "killed 4 by 4; killed 9 by 7; "},
      {"a killer's phrase is his death notice",
       {{Killer, {Tramp}}},
       "missed killed 9 by 8 'Bye'; ",
       {},
       {{Killer, "Bye"}}},
      {"an idle killer works the best-paid order",
       {},
       "missed killed 9 by 8; ",
       {Bid{Tramp, 50}, std::nullopt}},
      {"a visited killer works no order",
       {{Girl, {Killer}}},
       "missed ",
       {Bid{Tramp, 50}, std::nullopt}},
      {"an idle bodyguard guards whom he is paid to",
       mafiaOn(Civ),
       "guard 8 for 4; ",
       {std::nullopt, Bid{Civ, 10}}},
      {"the dead do not move", {{Maniac, {Civ}}}, "missed ", {}, {}, {Maniac}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rule);
    // Each case gets a fresh table, so no death or pick carries over to the next rule.
    auto seats = Table();
    for (SeatNo d : c.dead) seats[static_cast<size_t>(d)].Alive = false;
    NightMoves moves;
    // Picks are keyed by seat, so a later pick for the same seat replaces an earlier one.
    for (const auto& [who, pick] : c.picks) moves.Picks[who] = pick;
    for (const auto& [who, words] : c.phrases) moves.Phrases[who] = words;
    EXPECT_EQ(Show(ResolveNight(seats, moves, c.orders)), c.want);
  }
}

}  // namespace
}  // namespace host
