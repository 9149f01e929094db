// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/channel_events.h"

#include <algorithm>

#include "logic/actions/delayed_actions.h"
#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/irc/connection.h"
#include "logic/irc/irc_names.h"
#include "logic/irc/login_retry.h"
#include "logic/state.h"

namespace {

// How long the client waits for the game master after a join to a channel without a
// game: longer than the pause between its reminders of an open registration.
constexpr char kGameMasterWait = 30;

// Splits on single spaces; empty words are kept out.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> out;
  size_t p = 0;
  while (p <= text.size()) {
    size_t e = text.find(' ', p);
    if (e == std::string_view::npos) e = text.size();
    if (e > p) out.emplace_back(text.substr(p, e - p));
    p = e + 1;
  }
  return out;
}

std::string_view FirstWord(std::string_view text) {
  return text.substr(0, text.find(' '));
}

// A source without "!" is a server; the services announce a user's "+r" themselves.
bool MayAnnounceUserModes(const IrcLineView& l, const std::string& nick) {
  return l.Sender == nick || l.Sender == "NickServ" || l.Prefix.find('!') == std::string_view::npos;
}

}  // namespace

void ChannelEvents::Show(std::string_view text) {
  if (s_.view) s_.view->SetInfo(text, false);
}

void ChannelEvents::Chat(std::string line) {
  if (s_.view) s_.view->AddChatLine(line);
}

void ChannelEvents::Mode(const IrcLineView& l) {
  if (SameIrcName(l.Param, s_.Cfg.Chan))
    ChannelMode(l);
  else
    UserMode(l);
}

void ChannelEvents::UserMode(const IrcLineView& l) {
  // Only modes set on the player's own nickname, by the player, a server or NickServ
  // (Anope sets "+r" as NickServ) count. Servers differ in what they set at connect
  // ("+i", "+iw", nothing) and in the letter of an identified nick ("+r", ngIRCd's "+R").
  if (l.Param != s_.Nick() || !MayAnnounceUserModes(l, s_.Nick())) return;
  bool plus = true, invisible = false, identified = false;
  for (char c : FirstWord(l.Trailing)) {
    if (c == '+' || c == '-')
      plus = c == '+';
    else if (plus && c == 'i')
      invisible = true;
    else if (plus && (c == 'r' || c == 'R'))
      identified = true;
  }
  if (identified) MarkIdentified();
  if (invisible) IdentifyDue();
}

void ChannelEvents::ChannelMode(const IrcLineView& l) {
  const std::string_view modes = FirstWord(l.Trailing);
  auto& args = s_.TemplateArgs;
  args.clear();
  if (modes.size() < l.Trailing.size()) args = Words(l.Trailing.substr(modes.size() + 1));
  // InspIRCd marks the last parameter with a colon: "+v :Dasha".
  for (auto& a : args)
    if (!a.empty() && a.front() == ':') a.erase(0, 1);

  size_t next = 0;  // the first remaining parameter
  bool plus = true;
  for (char c : modes) {
    switch (c) {
      case '+':
        plus = true;
        break;
      case '-':
        plus = false;
        break;
      case 'b':
      case 'k':
      case 'l':
      case 'o':
        if (next < args.size()) ++next;
        break;
      case 'm':
        s_.Game.ChannelModerated = plus;
        if (plus) {
          LogEv(s_);  // a game starts: the events so far become a page
          s_.SetEnabled(Button::SB2, false);
        } else if (s_.Game.FinalTable) {
          Pause();
        } else {
          Show("&1ИГРА ОСТАНОВЛЕНА..."_cp);
          EndRecordedGame(s_, GameEnd::ChannelStopped);
          GameClear(s_);
          s_.Game.Phase = PhaseStopped;
        }
        break;
      case 'v':
        if (next < args.size()) {
          // Copy: the decoder may reuse TemplateArgs.
          const std::string nick = args[next++];
          if (plus)
            VoiceGiven(nick);
          else
            VoiceTaken(nick);
        }
        break;
      default:
        break;
    }
  }
}

void ChannelEvents::Pause() {
  // The game ended: its result and final table stay; "!!" may start the next one. The
  // journal keeps the game now, not only when the next one opens.
  EndRecordedGame(s_, GameEnd::ChannelStopped);
  if (s_.view) s_.view->SetInfo("&1 Следующая игра скоро…"_cp, true);
  s_.Game.Phase = PhaseStopped;
  s_.SetImage(Button::SB2, 2);
  s_.SetEnabled(Button::SB2, true);
}

void ChannelEvents::VoiceGiven(const std::string& nick) {
  if (nick == s_.Nick() && !s_.Game.InGame) {
    if (s_.Game.Phase == PhaseRegistration) {
      Show("&4Вы зарегистрированы!"_cp);
      s_.SetImage(Button::SB2, 4);
    } else {
      Show("&4Вы теперь в игре!"_cp);
      s_.Game.TookPart = s_.Game.Phase != PhaseStopped && s_.Game.Phase != PhaseUnknown;
    }
    s_.Game.InGame = true;
    s_.Game.MyRole = 0;
  }
  if (!FindPlayer(s_, nick)) AddPlayer(s_, nick);
  if (s_.view) s_.view->ArImages(1);
}

void ChannelEvents::VoiceTaken(const std::string& nick) {
  if (nick == s_.Nick()) {
    s_.Game.InGame = false;
    if (s_.Game.Phase == PhaseRegistration) s_.SetImage(Button::SB2, 3);
  }
  // The departed, and everyone at the table of a game that is over, keep their places.
  TPL* card = FindPlayer(s_, nick);
  if (card && !card->Departed && !s_.Game.FinalTable) DelPlayer(s_, card);
  if (s_.view) s_.view->ArImages(1);
}

void ChannelEvents::JoinLine(const IrcLineView& l) {
  if (l.Sender == s_.Nick() && SameIrcName(l.Param, s_.Cfg.Chan)) {
    s_.ChannelNames.clear();
    s_.VoicedNames.clear();
    s_.Game.ChannelModerated = false;  // until the channel's modes say
    // Back on the channel after a lost link the game may go on: its list goes on too
    // (the next game's start makes it a page), and the nights and days missed meanwhile
    // are not known, so the headers carry no number.
    s_.Game.CountsKnown = false;
    ClearUsers(s_);
    s_.Game.Phase = PhaseUnknown;
    return;
  }
  Chat("*** " + std::string(l.Sender) + std::string(" приходит"_cp));
  AddUser(s_, l.Sender);
}

void ChannelEvents::Part(const IrcLineView& l) {
  Chat("*** " + std::string(l.Sender) + std::string(" уходит"_cp));
  RemoveUser(s_, l.Sender);
}

void ChannelEvents::Quit(const IrcLineView& l) {
  Chat("*** " + std::string(l.Sender) + std::string(" уходит совсем"_cp));
  RemoveUser(s_, l.Sender);
}

void ChannelEvents::Kick(const IrcLineView& l) {
  const std::string_view victim = FirstWord(l.Trailing);
  // After the victim come a space and, as servers send it, a colon.
  const size_t reasonAt = victim.size() + 2;
  const std::string_view reason =
      reasonAt < l.Trailing.size() ? l.Trailing.substr(reasonAt) : std::string_view{};
  std::string line = "*** ";
  line += victim;
  line += " удаляется из игры оператором "_cp;
  line += l.Sender;
  line += ". причина: "_cp;
  line += reason;
  Chat(std::move(line));
  RemoveUser(s_, victim);
}

void ChannelEvents::Nick(const IrcLineView& l) {
  std::string line = "*** ";
  line += l.Sender;
  line += " меняет имя на "_cp;
  line += l.Param;
  Chat(std::move(line));
  RenameUser(s_, l.Sender, l.Param);
  if (l.Sender == s_.Nick() && !l.Param.empty()) {
    OwnNickChanged(l.Param);
    OwnNickBack();
  }
}

void ChannelEvents::OwnNickChanged(std::string_view nick) {
  // The client never changes its nickname itself: the server or the services did (a
  // nick that was not identified in time becomes "Guest..."). The runtime nickname
  // follows, so that the player's own lines are still known; the stored one stays.
  s_.NickOnLink(nick);
  std::string text("&9Сервер сменил ваше имя на &4"_cp);
  text += nick;
  text += "&9."_cp;
  Show(text);
}

void ChannelEvents::Names(const IrcLineView& l) {
  // "= #chan :@bot +player other": a channel type, the channel, then the names.
  if (l.Trailing.size() < 3) return;
  const std::string_view rest = l.Trailing.substr(2);
  const size_t space = rest.find(' ');
  if (!SameIrcName(rest.substr(0, space), s_.Cfg.Chan)) return;
  if (space == std::string_view::npos) return;
  // Skip the space and the colon after the channel.
  const std::string_view names = space + 2 <= rest.size() ? rest.substr(space + 2) : "";
  for (std::string& name : Words(names)) {
    s_.ChannelNames.push_back(name);
    if (name.front() == '+' || name.front() == '@') name.erase(0, 1);
    AddUser(s_, name);
  }
}

void ChannelEvents::NamesEnd(const IrcLineView& l) {
  if (!SameIrcName(FirstWord(l.Trailing), s_.Cfg.Chan)) return;
  for (const std::string& entry : s_.ChannelNames)
    if (!entry.empty() && entry.front() == '+') s_.VoicedNames.push_back(entry.substr(1));
  if (!s_.Game.InGame) {
    GameClear(s_);
    InitPLFromVNames(s_);
  }
}

void ChannelEvents::ChannelModes(const IrcLineView& l) {
  const std::string_view channel = FirstWord(l.Trailing);
  if (!SameIrcName(channel, s_.Cfg.Chan)) return;
  const std::string_view modes = l.Trailing.substr(channel.size());
  s_.Game.ChannelModerated = modes.find('m') != std::string_view::npos;
  if (modes.find('m') != std::string_view::npos) {
    s_.SetEnabled(Button::SB2, false);  // no "!!" or "!reg" while a game runs
    if (s_.Game.InGame) return;
    Show("&4Игра уже идет. Можно предложить заменить игрока."_cp);
    s_.SetEnabled(Button::SBCh, true);
    s_.Game.Phase = PhaseUnknown;
    return;
  }
  if (s_.Game.Phase != PhaseUnknown) return;
  // No game runs, but a registration may be open: until the game master speaks (or
  // stays silent long enough), nothing is offered that may be wrong.
  s_.Game.InGame = false;
  GameClear(s_);
  s_.SetEnabled(Button::SB2, false);
  Show("&1Ждём слова ведущего…"_cp);
  s_.DelayedActions.push_back({kGameMasterWait, DelayedActions::kGameMasterSilent});
}

void GameMasterSilent(ClientState& s) {
  // The bot said nothing since the join and no game runs: it waits for "!!".
  if (s.Game.Phase != PhaseUnknown || s.Game.ChannelModerated) return;
  if (s.view) s.view->SetInfo("&1ИГРА ОСТАНОВЛЕНА..."_cp, false);
  s.Game.Phase = PhaseStopped;
  s.SetImage(Button::SB2, 2);
  s.SetEnabled(Button::SB2, true);
}

bool AwaitingGameMaster(const ClientState& s) {
  if (s.Game.Phase != PhaseUnknown || s.Game.ChannelModerated) return false;
  return std::any_of(s.DelayedActions.begin(), s.DelayedActions.end(), [](const std::string& a) {
    return a.size() == 2 && a[1] == DelayedActions::kGameMasterSilent;
  });
}

void ChannelEvents::CannotSend() {
  Chat(std::string("*** Вы не в игре и не можете говорить здесь."_cp));
}

void ChannelEvents::ServicesDown() {
  login_retry::ServicesAway(s_);
}

void ChannelEvents::Closing(std::string_view text) {
  conn_.OnClosingLine(text);
}
