// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/login_retry.h"

#include <algorithm>
#include <array>
#include <string>

#include "logic/irc/refusal.h"
#include "logic/state.h"

namespace login_retry {
namespace {

// The ways services free a nickname for its owner, asked in turn until one is known:
// Anope's RECOVER, Atheme's REGAIN (with its enforcement module) and GHOST.
constexpr std::array<std::string_view, 3> kFreeCommands = {"RECOVER", "REGAIN", "GHOST"};

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

void Show(ClientState& s, std::string_view text) {
  if (s.view) s.view->SetInfo(text, false);
}

std::string Seconds(int seconds) {
  return Cat({std::to_string(seconds), " с."_cp});
}

// The delays of a reconnect, 2, 4, 8 ... seconds and at most two minutes, counted in
// ticks of the action timer (700 ms). One entry per action: a new one replaces the old.
int Schedule(ClientState& s, char action, int& tries, int cap = 120) {
  const int seconds = std::min(2 << std::min(tries, 6), cap);
  ++tries;
  auto& list = s.DelayedActions;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::string& e) { return e.size() > 1 && e[1] == action; }),
             list.end());
  const int ticks = std::min(255, seconds * 10 / 7 + 1);
  list.push_back({static_cast<char>(static_cast<unsigned char>(ticks)), action});
  return seconds;
}

void Unschedule(ClientState& s, char action) {
  auto& list = s.DelayedActions;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const std::string& e) { return e.size() > 1 && e[1] == action; }),
             list.end());
}

// A stand-in name while the own one is taken: the name and "_", within nine characters
// (the shortest limit of common servers); when that is taken too, a digit after it.
std::string StandIn(std::string_view own, int tries) {
  if (tries == 0) return std::string(own.substr(0, 8)) + "_";
  return std::string(own.substr(0, 7)) + "_" + static_cast<char>('0' + tries % 10);
}

// A NickServ command in the form of the login method, the password after it.
std::string NickServLine(LoginMethod method, std::string_view command) {
  std::string line = method == LoginMethod::NsShort ? "NS " : "PRIVMSG NickServ :";
  line += command;
  return line;
}

constexpr int kServicesCap = 16;

int RetryNickLater(ClientState& s) {
  return Schedule(s, kRetryNick, s.Login.NickTries);
}

void AskToFree(ClientState& s) {
  s.Login.Asked = NickServRequest::Recover;
  std::string command(kFreeCommands[static_cast<size_t>(s.Login.FreeCommand)]);
  command += ' ';
  command += s.Login.Reclaim;
  command += ' ';
  command += s.Cfg.Pass;
  s.QueueLine(NickServLine(s.Login.Method, command));
}

}  // namespace

std::string_view OwnNick(const ClientState& s) {
  return s.Cfg.Nick;
}

void NickInUse(ClientState& s, std::string_view nick, bool registered) {
  const std::string own(OwnNick(s));
  if (registered) {
    // The own nickname tried again is still held: later once more.
    if (nick != own || s.Login.Reclaim.empty()) return;
    const int seconds = RetryNickLater(s);
    Show(s,
         Cat({"&9Имя &4"_cp, own, " &9ещё занято. Повторная попытка через "_cp, Seconds(seconds)}));
    return;
  }
  // The server waits for another NICK before it lets the client in.
  s.Login.Reclaim = own;
  const std::string standIn = StandIn(own, s.Login.StandIns++);
  s.NickOnLink(standIn);
  s.QueueLine("NICK " + standIn);
  Show(s,
       Cat({"&9Имя &4"_cp, own, " &9занято (возможно, прежним соединением). Вход под именем &4"_cp,
            standIn, "&9, затем имя будет возвращено."_cp}));
}

bool StartRecovery(ClientState& s) {
  if (s.Login.Reclaim.empty()) return false;
  s.Login.FreeCommand = 0;
  AskToFree(s);
  // Services that never answer must not hold the login: the server drops a ghost by
  // itself, so the nickname is tried again on the growing delays in any case.
  RetryNickLater(s);
  return true;
}

bool RecoveryAnswer(ClientState& s, char event) {
  if (s.Login.Asked != NickServRequest::Recover) return false;
  const std::string& own = s.Login.Reclaim;
  switch (event) {
    case 'G':  // freed (Anope and Atheme's REGAIN have already renamed the client)
      s.Login.Asked = NickServRequest::None;
      if (s.Nick() != own) s.QueueLine("NICK " + own);
      return true;
    case 'I':  // these services lack the command: the next one
      if (++s.Login.FreeCommand < static_cast<int>(kFreeCommands.size())) {
        AskToFree(s);
        return true;
      }
      s.Login.Asked = NickServRequest::None;
      Show(s, Cat({"&9Имя &4"_cp, own,
                   " &9занято; NickServ не может его освободить. Имя будет проверено снова."_cp}));
      return true;
    case 'N':  // the password is not the nickname's: it belongs to someone else
      s.Login.Asked = NickServRequest::None;
      Unschedule(s, kRetryNick);
      RefuseLogin(s, Cat({"&9Имя &4"_cp, own,
                          " &9уже используется, и NickServ не принял пароль к нему. Выберите "
                          "другое имя или задайте правильный пароль."_cp}));
      return true;
    case '0':  // nobody registered it: whoever holds it may leave; tried again later
      s.Login.Asked = NickServRequest::None;
      Show(s, Cat({"&9Имя &4"_cp, own,
                   " &9занято и не зарегистрировано. Имя будет проверено снова."_cp}));
      return true;
    default:
      return false;
  }
}

void OwnNickBack(ClientState& s) {
  if (s.Login.Reclaim.empty() || s.Nick() != s.Login.Reclaim) return;
  s.Login.Reclaim.clear();
  s.Login.Asked = NickServRequest::None;
  Unschedule(s, kRetryNick);
  Show(s, Cat({"&9Имя &4"_cp, s.Nick(), " &9возвращено."_cp}));
  // Taken back by GHOST or by waiting, the nickname is not identified yet (RECOVER and
  // REGAIN identify it themselves; a second identify is then only answered).
  if (s.Login.IdentifyDue && !s.Login.Identified) {
    s.Login.Asked = NickServRequest::Identify;
    s.QueueLine(IdentifyLine(s.Login.Method, s.Cfg.Pass));
  }
}

void ServicesAway(ClientState& s) {
  const bool first = s.Login.ServiceTries == 0;
  s.Login.ServicesAway = true;
  // Capped lower than a reconnect: a request costs one line, and services that come
  // back greet only the nicknames they know.
  const int seconds = Schedule(s, kRetryServices, s.Login.ServiceTries, kServicesCap);
  const std::string text =
      Cat({"&9Сервисы временно недоступны. Повторная попытка через "_cp, Seconds(seconds)});
  if (first)
    TellLinkTrouble(s, text);
  else
    Show(s, text);
}

void ServicesAnswered(ClientState& s) {
  s.Login.ServicesAway = false;
  Unschedule(s, kRetryServices);
}

void ServicesBack(ClientState& s) {
  if (!s.Login.ServicesAway) return;
  Unschedule(s, kRetryServices);
  Run(s, kRetryServices);
}

void Run(ClientState& s, char action) {
  if (action == kRetryNick) {
    if (!s.Login.Reclaim.empty() && s.Nick() != s.Login.Reclaim)
      s.QueueLine("NICK " + s.Login.Reclaim);
    return;
  }
  if (action != kRetryServices || !s.Login.ServicesAway) return;
  s.Login.ServicesAway = false;  // set again by the next refusal
  switch (s.Login.Asked) {
    case NickServRequest::Identify:
      if (!s.Login.Identified) s.QueueLine(IdentifyLine(s.Login.Method, s.Cfg.Pass));
      break;
    case NickServRequest::Register:
      s.QueueLine(RegisterLine(s.Login.Method, s.Cfg.Pass));
      break;
    case NickServRequest::Recover:
      AskToFree(s);
      break;
    case NickServRequest::None:
      break;
  }
}

}  // namespace login_retry
