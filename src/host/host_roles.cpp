// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_roles.h"

#include "platform/cp1251.h"

namespace host {
namespace {

// Indexed by the numeric value of Role, so entries must stay in the enum's order; the fields are
// Title, OfferWord, AssignWord, CountKey, MovedSentence, Team and Night, in that order. The
// mafioso and the lawyer have an empty OfferWord, and the civilian has an empty MovedSentence
// because it makes no night move.
const std::array<RoleInfo, kDealtRoles> kRoles = {{
    {"Мирный"_cp, "Мирный"_cp, "Мирный"_cp, "жители"_cp, {}, Side::Town, Move::None},
    {"Катани"_cp, "Катани"_cp, "катани"_cp, "катани"_cp, "Катани сделал свой ход"_cp, Side::Town,
     Move::CheckOrKill},
    {"Бомж"_cp, "Бомж"_cp, "бомж"_cp, "бомж"_cp, "Бомж сделал свой ход"_cp, Side::Town,
     Move::Check},
    {"Доктор"_cp, "Доктор"_cp, "док"_cp, "доктор"_cp, "Доктор сделал свой ход"_cp, Side::Town,
     Move::Heal},
    {"Мафиози"_cp,
     {},
     "мафиози"_cp,
     "мафиози"_cp,
     "Мафия сделала свой ход"_cp,
     Side::Mafia,
     Move::Kill},
    {"Журналист"_cp, "Журналист"_cp, "журналист"_cp, "журналист"_cp, "Журналист сделал свой ход"_cp,
     Side::Mafia, Move::MafiaCheck},
    {"Адвокат"_cp,
     {},
     "Адвокат"_cp,
     "адвокат"_cp,
     "Адвокат сделал свой ход"_cp,
     Side::Mafia,
     Move::Defend},
    {"Маньяк"_cp, "Маньяк"_cp, "маньяк"_cp, "маньяк"_cp, "Маньяк сделал свой ход"_cp, Side::Maniac,
     Move::Kill},
    {"Киллер"_cp, "Киллер"_cp, "киллер"_cp, "киллер"_cp, "Киллер сделал свой ход"_cp, Side::Town,
     Move::Kill},
    {"Телохранитель"_cp, "Телохранитель"_cp, "Телохранитель"_cp, "телохранитель"_cp,
     "Телохранитель сделал свой ход"_cp, Side::Town, Move::Guard},
    {"Девка"_cp, "девушка"_cp, "Валютка"_cp, "девка"_cp, "Девка сделала свой ход"_cp, Side::Town,
     Move::Distract},
    {"Хакер"_cp, "Хакер"_cp, "хакер"_cp, "хакер"_cp, "Хакер сделал свой ход"_cp, Side::Town,
     Move::HackOrDuck},
}};

// A table of N players deals the first N of these, so a table of four gets a mobster, the Katani,
// the doctor and a civilian; sixteen entries cover up to sixteen seats.
constexpr std::array kSeats = {Role::Mobster,   Role::Katani,   Role::Doctor, Role::Civilian,
                               Role::Maniac,    Role::Mobster,  Role::Girl,   Role::Journalist,
                               Role::Bodyguard, Role::Civilian, Role::Tramp,  Role::Mobster,
                               Role::Lawyer,    Role::Killer,   Role::Hacker, Role::Civilian};

}  // namespace

const RoleInfo& Info(Role r) {
  // There is no range check, so r must be one of the kDealtRoles numbered roles.
  return kRoles[static_cast<size_t>(r)];
}

Role SeatRole(int seat) {
  if (seat < static_cast<int>(kSeats.size())) return kSeats[static_cast<size_t>(seat)];
  // Seats are counted past the list's end: seat 16 gives (16-16)%4 = 0, a civilian, and seat 19
  // gives 3, a mobster, so seats 19, 23, 27 and so on are mobsters.
  return (seat - static_cast<int>(kSeats.size())) % 4 == 3 ? Role::Mobster : Role::Civilian;
}

}  // namespace host
