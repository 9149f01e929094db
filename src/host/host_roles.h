// SPDX-License-Identifier: GPL-3.0-or-later
// The roles the game master deals, with the words by which it names each one in its
// sentences, the side each plays for and what each does at night.
#pragma once

#include <array>
#include <string_view>

namespace host {

// The same numbering as the client's role table, so an event's role digits are the number.
enum class Role : int {
  Civilian = 0,
  Katani = 1,
  Tramp = 2,
  Doctor = 3,
  Mobster = 4,
  Journalist = 5,
  Lawyer = 6,
  Maniac = 7,
  Killer = 8,
  Bodyguard = 9,
  Girl = 10,
  Hacker = 11,
};
inline constexpr int kDealtRoles = 12;

enum class Side { Town, Mafia, Maniac };

// What a night move "!Name" (and, for two-verb roles, "!!Name") does.
enum class Move {
  None,
  Check,
  CheckOrKill,
  Heal,
  Kill,
  MafiaCheck,
  Defend,
  Guard,
  Distract,
  HackOrDuck
};

struct RoleInfo {
  std::string_view Title;  // "Результат проверки", departures, the final role list
  std::string_view OfferWord;  // "Вам предлагается роль ..." (empty: offered by its own sentence)
  std::string_view AssignWord;  // "Вам назначена роль: ...", "Игру покинул ..."
  std::string_view CountKey;       // "В игре остались: ..."
  std::string_view MovedSentence;  // "... сделал свой ход" (empty: no night move)
  Side Team;
  Move Night;
};

// CP1251 text throughout; filled in host_roles.cpp.
const RoleInfo& Info(Role r);
inline int Num(Role r) {
  return static_cast<int>(r);
}

// Mobsters, the journalist and the lawyer know each other and win together.
inline bool MafiaSide(Role r) {
  return Info(r).Team == Side::Mafia;
}

// The roles in the order seats are filled: the first N go to a table of N players.
// Past the end of this list every fourth seat is a mobster and the others civilians.
Role SeatRole(int seat);

}  // namespace host
