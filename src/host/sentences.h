// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the game master says, each sentence paired with the event that it means
// for a client that reads it through the shipped template table. Text is CP1251.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/host_roles.h"

namespace host {

struct Sentence {
  std::string Text;   // what goes on the wire
  std::string Event;  // the coded event the host means by it
};

enum class Winner { Town = 1, Mafia = 2, Maniac = 3, Draw = 4 };

namespace say {

// Registration and dealing.
Sentence Stopped(int missing);
Sentence RegistrationOpens(int seconds);
Sentence RegistrationGoesOn(int seconds);
Sentence RegistrationRunning();
Sentence Registered();
Sentence RegistrationClosed(int players);
Sentence Offer(Role role, int mafiaNumber);
Sentence RoleConfirmed();
Sentence Assigned(Role role);
Sentence RolesDealt();
// The mobsters in their numbering, then the journalist and the lawyer when dealt.
Sentence MafiaList(const std::vector<std::string>& mobsters, std::string_view journalist,
                   std::string_view lawyer);

// Night.
Sentence NightFalls();
Sentence YourMove(Role role);
Sentence RoleMoved(Role role);
Sentence NightEnds();
Sentence Healed(std::string_view nick);
Sentence MafiaMissed();
Sentence CheckResult(std::string_view nick, Role shown);
Sentence LawyerReport(std::string_view nick);
Sentence KilledAtNight(Role role, std::string_view nick, std::string_view how);

// Day.
Sentence DayBegins();
Sentence OtherCandidate();
Sentence Argue();
// Nominations for players (nick, count) in tally order and the count for night.
Sentence Tally(int forPlayers, int forNight, const std::vector<std::pair<std::string, int>>& votes);
Sentence Candidate(std::string_view nick);
Sentence Vote(std::string_view voter, bool yes, int votesFor, int votesAgainst);
Sentence Defence(std::string_view nick, int seconds);
Sentence FinalVote(std::string_view nick);
Sentence Chosen(std::string_view nick);
Sentence Executed(Role role, std::string_view nick);

// Lists, departures, replacements.
Sentence AliveList(const std::vector<std::string>& nicks);
Sentence RoleSummary(const std::vector<std::pair<Role, int>>& counts);
Sentence Left(Role role, std::string_view nick);
Sentence RemovedIdle(std::string_view nick);  // civilians only
Sentence Idle();
Sentence NickChanged(std::string_view from, std::string_view to);
Sentence ReplaceRefused();
Sentence ReplaceAccepted();

// The end.
Sentence GameOver(Winner w);
Sentence Summary(int nights, int days);
Sentence RolesOfPlayers(const std::vector<std::pair<std::string, Role>>& seats);

}  // namespace say

// Plain private answers for commands that do not fit the moment. The table has no
// template for them on purpose: a client shows them as text and keeps them in log2.txt.
namespace refuse {
enum class Why {
  Unknown,          // not a command of the game
  NotNow,           // a command of another phase
  NotRegistration,  // "!reg" / "!unreg" outside registration
  AlreadyIn,        // "!reg" twice
  NotIn,            // "!unreg" without registration, a move from someone outside the game
  GameRunning,      // "!!" during a game
  NoSuchPlayer,     // a target that is not alive at the table
  NotYourMove,      // a night move from a role without one, or already dead
  NoSecondMove,     // "!!Name" from a role with one verb
  BadAmount,        // an order without a whole positive amount
  NoSuchRole,       // an order to a role that is not at the table
  OrderTaken,       // an order accepted
  NotYourDefence,   // "!все" from someone who is not the accused
  Full,             // the table is full
};
std::string Text(Why why);
}  // namespace refuse

// Latin letters folded, as clients compare names.
bool SameNick(std::string_view a, std::string_view b);

}  // namespace host
