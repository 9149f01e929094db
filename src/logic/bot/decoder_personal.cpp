// SPDX-License-Identifier: GPL-3.0-or-later
// Role reveals, the list of the мафия, players leaving the game, nickname changes, the
// request for the night move, and NickServ's answers.
#include "logic/board/players.h"
#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"
#include "logic/display/event_list.h"
#include "logic/irc/login_retry.h"
#include "logic/irc/refusal.h"

namespace decoder {

namespace {

TPL* CardFor(ClientState& s, std::string_view name) {
  if (TPL* card = FindPlayer(s, name)) return card;
  return AddPlayer(s, name);
}

// "BI": a player's role revealed. The sub-event goes first, so a chain of reveals logs
// from the last player to the first.
Decoded Reveal(ClientState& s, std::string_view ev) {
  const Split name = SplitBlank(From(ev, 3));
  const Split title = SplitBlank(name.tail);
  if (title.hasBlank) {
    if (Decoded d = Decode(s, title.tail); !d) return d;
  }
  int r = FindRole(RoleTitles, title.head);
  if (r < 0) r = RoleCivilian;
  if (TPL* card = FindPlayer(s, name.head)) card->RoleIcon = r;
  AddEv(s, Cat({"%24 ", name.head, " = %", Dd(r)}));
  Lay(s);
  return {};
}

Decoded RevealMine(ClientState& s, std::string_view ev) {
  if (Decoded d = Decode(s, Cat({"BI", s.Nick(), " ", From(ev, 3)})); !d) return d;
  if (TPL* me = MyCard(s)) s.Game.MyRole = me->RoleIcon;
  Roles(s);
  return {};
}

// The name that starts at `at`, running to the next blank or the end; `end` receives
// the index where it stopped.
std::string_view NameAt(std::string_view ev, size_t at, size_t& end) {
  end = ev.find(' ', at);
  if (end == std::string_view::npos) end = ev.size();
  return ev.substr(at, end - at);
}

// "BM": the members of the мафия, numbered in the order of the list, then perhaps the
// мафия's journalist and lawyer.
void Mafia(ClientState& s, std::string_view ev) {
  int32_t k = 1;
  size_t searchFrom = 0;
  size_t dot = ev.find('.', 2);
  while (dot != std::string_view::npos) {
    size_t end = 0;
    std::string_view name = NameAt(ev, dot + 1, end);
    if (!name.empty() && name.back() == ';') name.remove_suffix(1);
    TPL* card = CardFor(s, name);
    card->RoleIcon = RoleMobster;
    card->Number = k++;
    searchFrom = end;
    dot = end < ev.size() ? ev.find('.', end + 1) : std::string_view::npos;
  }
  static constexpr struct {
    std::string_view marker;
    int role;
  } kAllies[] = {{"Журналист мафии - "_cp, RoleJournalist}, {"Адвокат мафии - "_cp, RoleLawyer}};
  for (const auto& ally : kAllies) {
    const size_t at = ev.find(ally.marker, searchFrom);
    if (at == std::string_view::npos) continue;
    size_t end = 0;
    CardFor(s, NameAt(ev, at + ally.marker.size(), end))->RoleIcon = ally.role;
  }
  Roles(s);
  Lay(s);
}

void MyMove(ClientState& s) {
  const int role = s.Game.MyRole;
  std::string ask;
  if (role == RoleGhost) {
    ask = "&4Вы - призрак! Кого навестить?"_cp;
  } else {
    const std::string_view verb =
        IsRoleNumber(role) ? RoleActions[static_cast<size_t>(role)] : std::string_view{};
    ask = Cat({"&4Ваш ход. Ваш выбор: "_cp, verb, "?"});
  }
  Show(s, ask);
  s.Game.Phase = PhaseMyMove;
  // A phrase only where the bot uses it: left by a role whose move may kill.
  s.SetEnabled(Button::SBFr, IsRoleNumber(role) && RoleLeavesPhrase[static_cast<size_t>(role)]);
  Tell(s, Notification::NightMove, ask);
}

Decoded Personal(ClientState& s, std::string_view ev) {
  switch (ev[1]) {
    case 'I':
      return Reveal(s, ev);
    case 'Y':
      return RevealMine(s, ev);
    case 'M':
      Mafia(s, ev);
      return {};
    case 'A':
      AddEv(s, Cat({"%24 %06", From(ev, 3)}));
      return {};
    case 'Q':
      MyMove(s);
      return {};
    case 'C':
      if (ev.size() >= 3 && ev[2] == '0') Append(s, "&4отказано."_cp);
      if (ev.size() >= 3 && ev[2] == '1') Append(s, "&4подтверждено."_cp);
      return {};
    case 'Z':
      s.QueueLine(Cat({"PRIVMSG ", s.Cfg.BotName, " :!заменить"_cp}));
      return {};
  }
  return {};
}

// "M": a player leaves the game. The card stays, greyed, with the role the bot named;
// the player's own departure makes the client a spectator.
Decoded Leave(ClientState& s, std::string_view ev, Departure how, std::string_view words) {
  Roles(s);
  const int r = RoleDigits(ev, 2);
  const Split rest = SplitBlank(From(ev, 4));
  if (rest.hasBlank) {
    TPL* card = FindPlayer(s, rest.head);
    if (card && !card->Departed) {
      LeaveTable(s, *card, r);
      if (r >= 0 && s.RoleCounts[static_cast<size_t>(r)] > 0)
        --s.RoleCounts[static_cast<size_t>(r)];
    }
    if (Decoded d = Decode(s, rest.tail); !d) return d;
    if (rest.head == s.Nick() && !s.Game.Departed) OwnDeparture(s, how, words);
  }
  Lay(s);
  Roles(s);
  return {};
}

// "O1" to "O3" find the role of a departing player and hand the work to "M". The line
// names the player first: the list is narrow, and the bot's words may be long.
Decoded Departing(ClientState& s, std::string_view ev) {
  const Split word = SplitBlank(From(ev, 3));
  const int r = FindRole(ev[1] == '1' ? RoleAssignNames : RoleTitles, word.head);
  if (r < 0 || (ev[1] != '1' && ev[1] != '2' && ev[1] != '3')) return {};
  const std::string dd = Dd(r);
  if (ev[1] == '3') {
    const Split name = SplitBlank(word.tail);
    return Leave(s, Cat({"M", dd, name.head, " +N%12%21", name.head, "%", dd, "%19 ", name.tail}),
                 Departure::KilledAtNight, name.tail);
  }
  const std::string_view name = word.tail;
  return Leave(s, Cat({"M", dd, name, " +?%16", name, "%", dd, "%19"}),
               ev[1] == '1' ? Departure::Left : Departure::Executed, {});
}

void Rename(ClientState& s, std::string_view ev) {
  const Split names = SplitBlank(From(ev, 2));
  if (TPL* card = FindPlayer(s, names.head)) {
    card->Name = std::string(names.tail.substr(0, 20));
    // A nick belongs to one user at a time, so another card that still holds the new
    // name is stale: one player keeps one card.
    for (size_t i = 0; i < s.Players.size();) {
      TPL* other = s.Players[i].get();
      if (other != card && SameNick(other->Name, card->Name))
        DelPlayer(s, other);
      else
        ++i;
    }
  }
  Lay(s);
  AddEv(s, Cat({"%24 ", names.head, " %21 ", names.tail}));
}

void NickServ(ClientState& s, std::string_view ev) {
  // NickServ answered: it is there. Asked to identify by services that were away, the
  // client repeats what they did not get.
  if (ev[1] == 'W') return login_retry::ServicesBack(s);
  login_retry::ServicesAnswered(s);
  // Answers to the request to free the own nickname read differently.
  if (login_retry::RecoveryAnswer(s, ev[1])) return;
  switch (ev[1]) {
    case '0':
      // In the form of the chosen login method; NickServ wants an address, the client
      // has none to give (a placeholder).
      s.Login.Asked = NickServRequest::Register;
      s.QueueLine(RegisterLine(s.Login.Method, s.Cfg.Pass));
      break;
    case 'I':
      // NickServ does not know a command the client sent. Stock services lack the short
      // identify ("Unknown command I <pass>.", Atheme's "Invalid command."); any other
      // unknown command is not the login's.
      if (s.Login.Asked != NickServRequest::Identify || s.Login.Method != LoginMethod::NsShort)
        break;
      RefuseLogin(
          s,
          "&9NickServ не знает команду I. Выберите в настройках способ входа «NickServ IDENTIFY»."_cp);
      break;
    case 'N':
      RefuseLogin(s, "&9Неверный пароль. Задайте правильный пароль в настройках."_cp);
      break;
    case 'P':
      RefuseLogin(s, "&9Некорректный пароль для регистрации."_cp);
      break;
    case 'R':
      Show(s, "&9Имя успешно зарегистрировано."_cp);
      break;
  }
}

}  // namespace

Decoded DecodePersonal(ClientState& s, std::string_view ev) {
  switch (ev[0]) {
    case 'B':
      return Personal(s, ev);
    case 'O':
      return Departing(s, ev);
    case 'M':
      return Leave(s, ev, Departure::Removed, {});
    case 'Z':
      Rename(s, ev);
      return {};
    case 'N':
      NickServ(s, ev);
      return {};
  }
  return {};
}

}  // namespace decoder
