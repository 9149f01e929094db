// SPDX-License-Identifier: GPL-3.0-or-later
// The thirteen roles of the game: their numbers and the five columns of words by which
// the bot names them. The role number is also the index of the role's mark in IL.
#pragma once

#include <array>
#include <string_view>

#include "platform/cp1251.h"

enum Role : int {
  RoleCivilian = 0,
  RoleKatani = 1,
  RoleTramp = 2,
  RoleDoctor = 3,
  RoleMobster = 4,
  RoleJournalist = 5,
  RoleLawyer = 6,
  RoleManiac = 7,
  RoleKiller = 8,
  RoleBodyguard = 9,
  RoleGirl = 10,
  RoleHacker = 11,
  RoleGhost = 12,
};

inline constexpr int kRoleNumbers = 13;
// Every search of a column covers roles 0 to 11: no word ever names the ghost.
inline constexpr int kSearchedRoles = 12;

using RoleColumn = std::array<std::string_view, kRoleNumbers>;

// Words of the role summary, searched as substrings.
inline constexpr RoleColumn RoleCountKeys = {
    "жители"_cp,    "катан"_cp,   "бомж"_cp,   "доктор"_cp, "мафиози"_cp,
    "журналист"_cp, "адвокат"_cp, "маньяк"_cp, "киллер"_cp, "телохранитель"_cp,
    "девка"_cp,     "хакер"_cp,   "тень"_cp};
// Words of a role offer.
inline constexpr RoleColumn RoleOfferNames = {
    "Мирный"_cp,    "Катани"_cp, "Бомж"_cp,   "Доктор"_cp, "Мафиози"_cp,
    "Журналист"_cp, "мафии"_cp,  "Маньяк"_cp, "Киллер"_cp, "Телохранитель"_cp,
    "девушка"_cp,   "Хакер"_cp,  "Тень"_cp};
// What the client shows; also the words of reveals and departures.
inline constexpr RoleColumn RoleTitles = {
    "Мирный"_cp,    "Катани"_cp,  "Бомж"_cp,   "Доктор"_cp, "Мафиози"_cp,
    "Журналист"_cp, "Адвокат"_cp, "Маньяк"_cp, "Киллер"_cp, "Телохранитель"_cp,
    "Девка"_cp,     "Хакер"_cp,   "Призрак"_cp};
// Words of a role assignment and of one kind of departure.
inline constexpr RoleColumn RoleAssignNames = {
    "Мирный"_cp,    "катани"_cp,  "бомж"_cp,   "док"_cp,    "мафиози"_cp,
    "журналист"_cp, "Адвокат"_cp, "маньяк"_cp, "киллер"_cp, "Телохранитель"_cp,
    "Валютка"_cp,   "хакер"_cp,   "Призрак"_cp};
// The verb of the role's night move.
inline constexpr RoleColumn RoleActions = {""_cp,          "проверить или убить"_cp,
                                           "проверить"_cp, "лечить"_cp,
                                           "убить"_cp,     "проверить"_cp,
                                           "защитить"_cp,  "убить"_cp,
                                           "убить"_cp,     "защитить"_cp,
                                           "отвлечь"_cp,   "хакнуть или пустить утку"_cp,
                                           "навестить"_cp};

// Roles whose night move may kill: the bot leaves their phrase with the victim, and
// nobody else's.
inline constexpr std::array<bool, kRoleNumbers> RoleLeavesPhrase = {
    false, true, false, false, true, false, false, true, true, false, false, false, false};

// The role whose entry of `column` (roles 0 to 11) equals `word` exactly, or -1.
constexpr int FindRole(const RoleColumn& column, std::string_view word) {
  for (int r = 0; r < kSearchedRoles; ++r)
    if (column[r] == word) return r;
  return -1;
}

constexpr bool IsRoleNumber(int r) {
  return r >= 0 && r < kRoleNumbers;
}
