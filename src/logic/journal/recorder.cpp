// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/journal/recorder.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "logic/board/players.h"
#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"

namespace {

using decoder::From;
using decoder::SplitBlank;

// A set Clock wins over the system clock, so a test gets fixed Started and Ended times.
int64_t Now(const GameRecorder& r) {
  if (r.Clock) return r.Clock();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Seeded once per process. The shift drops the top bit, and the loop turns away 0, the default Key
// of a GameRecord.
uint64_t NewKey() {
  static std::mt19937_64 gen{std::random_device{}()};
  uint64_t k = 0;
  while (k == 0) k = gen() >> 1;  // positive as a signed 64-bit number, for the database
  return k;
}

// Skips empty names, the night card and names already listed (a linear search). Past kMaxPlayers
// nothing more is added.
void AddName(GameRecord& g, std::string_view name) {
  if (name.empty() || name == kNightCardName) return;
  if (g.Players.size() >= GameRecorder::kMaxPlayers) return;
  if (std::find(g.Players.begin(), g.Players.end(), name) == g.Players.end())
    g.Players.emplace_back(name);
}

void TakeBoard(ClientState& s, GameRecord& g) {
  for (const auto& p : s.Players) AddName(g, p->Name);
}

// Any event that needs the game opens a record lazily. It takes the channel, the bot, the time and
// the names now on the board. Later calls return the same record until EndRecordedGame.
GameRecord& Begin(ClientState& s) {
  GameRecorder& r = s.Recorder;
  if (!r.Open) {
    GameRecord g;
    g.Key = NewKey();
    g.Channel = s.Cfg.Chan;
    g.GameMaster = s.Cfg.BotName;
    g.Started = Now(r);
    r.Open = std::move(g);
    r.InDay = false;
    TakeBoard(s, *r.Open);
  }
  return *r.Open;
}

// The name also joins Players. The departure is stamped with the nights and days counted so far.
void Depart(ClientState& s, std::string_view name, int role, DepartureCause cause) {
  GameRecord& g = Begin(s);
  AddName(g, name);
  if (g.Departures.size() >= GameRecorder::kMaxPlayers) return;
  g.Departures.push_back({std::string(name), role, cause, g.Nights, g.Days});
}

// "O1" to "O3": the role word and the name, as the decoder reads them.
void Departed(ClientState& s, std::string_view ev) {
  const decoder::Split word = SplitBlank(From(ev, 3));
  const char kind = ev[1];
  // The role is looked up before the kind is checked, but kCause is indexed only once kind is '1'
  // to '3'. For "O3" the name is only the first word after the role word.
  const int role = FindRole(kind == '1' ? RoleAssignNames : RoleTitles, word.head);
  if (role < 0 || kind < '1' || kind > '3') return;  // the decoder ignores it too
  const std::string_view name = kind == '3' ? SplitBlank(word.tail).head : word.tail;
  static constexpr DepartureCause kCause[] = {DepartureCause::Left, DepartureCause::Executed,
                                              DepartureCause::KilledAtNight};
  Depart(s, name, role, kCause[kind - '1']);
}

// "AE1": the bot's own count, "ночей N, дней M", when the summary says it.
void Summary(GameRecord& g, std::string_view text) {
  // "ночей 3, дней 2" sets 3 nights and 2 days. Any other shape, or a negative or unreadable
  // number, leaves the counts that NightDay made.
  static constexpr std::string_view kNights = "ночей "_cp, kDays = ", дней "_cp;
  if (text.substr(0, kNights.size()) != kNights) return;
  text.remove_prefix(kNights.size());
  const size_t at = text.find(kDays);
  if (at == std::string_view::npos) return;
  const auto nights = decoder::ParseDecimal(text.substr(0, at));
  const auto days = decoder::ParseDecimal(text.substr(at + kDays.size()));
  if (!nights || !days || *nights < 0 || *days < 0) return;
  g.Nights = *nights;
  g.Days = *days;
}

// "AE2": pairs "name(title)" from position 7, as the decoder lists them.
void FinalRoles(GameRecord& g, std::string_view ev) {
  // Each pair is followed by one separator: with '(' at 9 and ')' at 15, the next name starts at
  // 17. The loop stops when no '(' or ')' is left, or after kMaxPlayers pairs.
  size_t start = 6;
  while (start + 1 < ev.size() && g.FinalRoles.size() < GameRecorder::kMaxPlayers) {
    const size_t open = ev.find('(', start);
    if (open == std::string_view::npos) break;
    const size_t close = ev.find(')', open + 1);
    if (close == std::string_view::npos) break;
    const std::string_view name = ev.substr(start, open - start);
    g.FinalRoles.push_back(
        {std::string(name), FindRole(RoleTitles, ev.substr(open + 1, close - open - 1))});
    AddName(g, name);
    start = close + 2;
  }
}

// "Z old new": both the players and the departures follow the rename, so Survived can still find
// the player.
void Rename(GameRecord& g, std::string_view ev) {
  const decoder::Split names = SplitBlank(From(ev, 2));
  if (!names.hasBlank) return;
  for (auto& p : g.Players)
    if (p == names.head) p = names.tail;
  for (auto& d : g.Departures)
    if (d.Name == names.head) d.Name = names.tail;
}

// Ending the game as NewRegistration keeps Over when a winner is known, because EndRecordedGame
// sets End only without one. '3' opens a fresh record straight away; the other codes, except '4',
// leave none open.
void Registration(ClientState& s, char code) {
  switch (code) {
    case '3':  // registration closed: a new game is dealt
      EndRecordedGame(s, GameEnd::NewRegistration);
      Begin(s);
      break;
    case '4':
      TakeBoard(s, Begin(s));
      if (s.Game.InGame) s.Recorder.Open->MyRole = s.Game.MyRole;
      break;
    default:  // registration opens, goes on or the game is stopped
      EndRecordedGame(s, GameEnd::NewRegistration);
      break;
  }
}

void NightDay(ClientState& s, std::string_view ev) {
  GameRecorder& r = s.Recorder;
  GameRecord& g = Begin(s);
  const char code = ev[2];
  if (ev[1] == 'N') {
    // A night counts on '0'; on '1' it counts only while none has been counted. InDay is cleared
    // so that the next day counts.
    if (code == '0' || (code == '1' && g.Nights == 0)) ++g.Nights;
    r.InDay = false;
  } else if (ev[1] == 'D') {
    if (code == '0' && !r.InDay) {  // a new nomination on the same day is no new day
      ++g.Days;
      r.InDay = true;
    }
  } else if (code == '0') {
    // The digit maps straight onto Winner, whose numbers are the bot's: "AE02" gives Mafia. A
    // missing digit or one outside 1 to 4 gives Unknown.
    const char w = ev.size() > 3 ? ev[3] : '0';
    g.Won = w >= '1' && w <= '4' ? static_cast<Winner>(w - '0') : Winner::Unknown;
  } else if (code == '1') {
    Summary(g, From(ev, 4));
  } else if (code == '2') {
    FinalRoles(g, ev);
  }
}

void Personal(ClientState& s, std::string_view ev) {
  switch (ev[1]) {
    case '1':
    case '2':
      if (s.Recorder.Open && s.Game.InGame) s.Recorder.Open->MyRole = s.Game.MyRole;
      break;
    case 'Y':
      Begin(s).MyRole = s.Game.MyRole;
      break;
    case 'M':
      TakeBoard(s, Begin(s));
      break;
    case 'I':
    case 'Q':
      Begin(s);
      break;
  }
}

}  // namespace

void RecordEvent(ClientState& s, std::string_view ev) {
  if (ev.size() < 2) return;
  switch (ev[0]) {
    case 'A':
      if (ev[1] == 'R' && ev.size() >= 3) Registration(s, ev[2]);
      if ((ev[1] == 'N' || ev[1] == 'D' || ev[1] == 'E') && ev.size() >= 3) NightDay(s, ev);
      // Refreshes the names only if a record is open; it never opens one.
      if (ev[1] == 'S' && s.Recorder.Open) TakeBoard(s, *s.Recorder.Open);
      break;
    case 'B':
      Personal(s, ev);
      break;
    case 'O':
      Departed(s, ev);
      break;
    case 'M':  // from the bot directly only for a player removed for idleness
      if (ev.size() > 3)
        Depart(s, SplitBlank(From(ev, 4)).head, decoder::RoleDigits(ev, 2), DepartureCause::Idle);
      break;
    case 'Z':
      if (s.Recorder.Open) Rename(*s.Recorder.Open, ev);
      break;
  }
  // Checked after every event, so one event seen in the game marks TookPart, and nothing here
  // clears it.
  if (s.Recorder.Open && s.Game.InGame) s.Recorder.Open->TookPart = true;
}

// The record is moved out and Open is reset before GameFinished, so the view gets the finished
// game and the next event starts a new one.
void EndRecordedGame(ClientState& s, GameEnd why) {
  GameRecorder& r = s.Recorder;
  if (!r.Open) return;
  GameRecord g = std::move(*r.Open);
  r.Open.reset();
  if (g.Won == Winner::Unknown) g.End = why;
  g.Ended = Now(r);
  const std::string& me = s.Nick();
  // The bot's final list overrides MyRole under the link nickname; the last matching entry wins.
  for (const FinalRole& f : g.FinalRoles)
    if (f.Name == me && f.Role >= 0) g.MyRole = f.Role;
  // Survived needs TookPart and no departure under the current nickname.
  g.Survived = g.TookPart && std::none_of(g.Departures.begin(), g.Departures.end(),
                                          [&](const Departure& d) { return d.Name == me; });
  g.Page = s.Events.Ev;
  if (s.view) s.view->GameFinished(g);
}
