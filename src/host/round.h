// SPDX-License-Identifier: GPL-3.0-or-later
// Everything one game holds, keyed by seat: a seat's number is its place in the seating
// order and stays its own from registration to the end, whatever its nickname becomes.
// A new game starts from a fresh Round, so nothing of the last one can linger.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/host_roles.h"

namespace host {

using SeatNo = int;

struct Seat {
  std::string Nick;
  Role Plays = Role::Civilian;
  bool Dealt = false;
  bool Alive = true;
  int MafiaNo = 0;
  int Idle = 0;  // phases in a row in which the player was asked to act and did not
  bool Warned = false;
};

enum class How { Executed, KilledAtNight, Left, Removed };
struct Departure {
  std::string Nick;
  Role Seat;
  How Way;
  int Night;  // the number of the night or day on which it happened
  int Day;
};

// A role still to hand out, and the seats that have refused it.
struct Slot {
  Role Plays;
  int MafiaNo;
  std::set<SeatNo> Declined;
};

// One night move: "!Name", or "!!Name" for a role's second verb.
struct Pick {
  SeatNo Target;
  bool Second = false;
};

// The best-paid order of the card menu for the killer or the bodyguard.
struct Bid {
  SeatNo Target;
  uint64_t Amount = 0;
};

struct NightMoves {
  std::map<SeatNo, Pick> Picks;
  std::map<SeatNo, std::string> Phrases;  // "!фраза": the words of a death notice
};
struct Orders {
  std::optional<Bid> Killer, Guard;
};

struct Round {
  std::vector<Seat> Seats;
  int Night = 0, Day = 0, Nominations = 0, Renominations = 0;
  std::vector<Departure> Departures;

  // Dealing: the roles still to hand out and the offers not yet answered.
  std::vector<Slot> Slots;
  std::map<SeatNo, Slot> Offers;

  // The night being played.
  NightMoves Moves;
  std::set<Role> Announced;  // roles whose move the channel has heard of
  Orders Bought;

  // The day: nominations (empty for night), the accused and the votes on them.
  std::map<SeatNo, std::optional<SeatNo>> Nominated;
  std::optional<SeatNo> Accused;
  std::map<SeatNo, bool> Votes;
};

}  // namespace host
