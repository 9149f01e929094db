// SPDX-License-Identifier: GPL-3.0-or-later
// Registration for a game and the dealing of roles: "AR0" to "AR4", "AR?", "B0" to "B2".
#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"

namespace decoder {

namespace {

std::string_view TitleOf(int role) {
  return IsRoleNumber(role) ? RoleTitles[static_cast<size_t>(role)] : std::string_view{};
}

// The button shows what the player is: registered (U, a click leaves) or not yet (R).
// A reminder of the bot changes nothing of that.
void OpenRegistration(ClientState& s) {
  s.SetEnabled(Button::SB2, true);
  s.SetImage(Button::SB2, s.Game.InGame ? 4 : 3);
}

Decoded Offer(ClientState& s, std::string_view word) {
  TGame& g = s.Game;
  g.OfferedRole = -1;
  g.Phase = PhaseDealing;
  g.OfferedRole = FindRole(RoleOfferNames, word);
  if (g.OfferedRole < 0) {
    // A word that names no role is the number of a Мафиози.
    g.OfferedRole = RoleMobster;
    if (Decoded d = ReadInt(word, g.OfferedNumber); !d) return d;
  }
  const std::string offer = Cat({"&4Вам предлагается роль &9"_cp, TitleOf(g.OfferedRole)});
  const std::string number =
      g.OfferedRole == RoleMobster ? Cat({"&9 № "_cp, std::to_string(g.OfferedNumber)}) : "";
  Show(s, offer);
  if (!number.empty()) Append(s, number);
  Append(s, "&4. Принять предложение?"_cp);
  s.SetEnabled(Button::SBYEs, true);
  s.SetEnabled(Button::SBNo, true);
  Tell(s, Notification::RoleOffer, Cat({offer, number, "&4. Принять предложение?"_cp}));
  return {};
}

void TakeRole(ClientState& s, int role) {
  s.Game.MyRole = role;
  s.Game.TookPart = true;  // only a player at the table is dealt a role
  // The offer is answered (or ran out): nothing waits for yes or no any more.
  s.SetEnabled(Button::SBYEs, false);
  s.SetEnabled(Button::SBNo, false);
  MarkMyCard(s);
  Roles(s);
  Lay(s);
}

// "B": the player's own role, offered ("B0"), confirmed ("B1") or assigned ("B2").
Decoded DecodeOwnRole(ClientState& s, std::string_view ev) {
  switch (ev[1]) {
    case '0':
      return Offer(s, From(ev, 3));
    case '1':
      Show(s, "&4Роль подтверждена!"_cp);
      TakeRole(s, s.Game.OfferedRole);
      return {};
    case '2': {
      int role = FindRole(RoleAssignNames, From(ev, 3));
      if (role < 0) role = RoleCivilian;
      Show(s, Cat({"&4Вам назначили роль &9"_cp, TitleOf(role)}));
      TakeRole(s, role);
      return {};
    }
  }
  return {};
}

}  // namespace

Decoded DecodeRegistration(ClientState& s, std::string_view ev) {
  TGame& g = s.Game;
  if (ev[0] == 'B') return DecodeOwnRole(s, ev);
  if (ev.size() < 3) return {};
  // The final table of the last game stays until the bot speaks of the next one.
  if (g.FinalTable) ::GameClear(s);
  const std::string_view arg = From(ev, 4);
  switch (ev[2]) {
    case '0':
      Show(s, Cat({"&1ИГРА ОСТАНОВЛЕНА... Для начала игры не хватает человек: "_cp, arg, "."}));
      g.Phase = PhaseStopped;
      s.SetEnabled(Button::SB2, true);
      s.SetImage(Button::SB2, 0);
      break;
    case '1':
      Show(s, Cat({"&4Начинается регистрация в игру! Игра начнется через "_cp, arg, " секунд"_cp}));
      g.Phase = PhaseRegistration;
      g.InGame = false;  // a new registration: nobody is registered yet
      OpenRegistration(s);
      break;
    case '2':
      Show(s,
           Cat({"&4Продолжается регистрация в игру! Игра начнется через "_cp, arg, " секунд"_cp}));
      OpenRegistration(s);
      g.Phase = PhaseRegistration;
      break;
    case '3':
      Show(s, Cat({"&4Регистрация закончена! Идет раздача ролей. Всего игроков: &1"_cp, arg,
                   "&4. ВЫ - "_cp, g.InGame ? "&9в игре."_cp : "&9не в игре"_cp}));
      s.SetEnabled(Button::SB2, false);
      g.Phase = PhaseDealing;
      g.TookPart = g.InGame;
      // The game is seen from its start: its nights and days are counted from here.
      g.NightNo = g.DayNo = 0;
      g.CountsKnown = true;
      break;
    case '4':
      Show(s, "&4Роли распределены."_cp);
      if (g.InGame) {
        g.TookPart = true;
        Append(s, Cat({"&4 Вы - &9"_cp, TitleOf(g.MyRole), "&4."_cp}));
        MarkMyCard(s);
        Roles(s);
      }
      Append(s, "&4 Игра начинается..."_cp);
      s.SetEnabled(Button::SBYEs, false);
      s.SetEnabled(Button::SBNo, false);
      g.Phase = PhaseNight;
      if (!g.CountsKnown) g.NightNo = g.DayNo = 0;
      g.CountsKnown = true;
      break;
    case '?':
      // Said when anyone asks for a game while one is being gathered: it takes nobody's
      // registration away.
      Show(s, "&4Идет регистрация в игру!"_cp);
      g.Phase = PhaseRegistration;
      OpenRegistration(s);
      break;
  }
  return {};
}

}  // namespace decoder
