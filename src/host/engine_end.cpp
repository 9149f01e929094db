// SPDX-License-Identifier: GPL-3.0-or-later
// Departures, the end of a game, orders and replacements.
#include <algorithm>

#include "host/game_engine.h"

namespace host {

// The departure is recorded with the round's current night and day counts before the player is
// devoiced.
void GameEngine::Depart(SeatNo n, How how) {
  Seat& s = At(n);
  s.Alive = false;
  round_.Departures.push_back({s.Nick, s.Plays, how, round_.Night, round_.Day});
  Mode(ChannelMode::Devoice, s.Nick);
}

// The checks run in order and the first that holds decides. For example, with a maniac and a
// mobster both alive among two players, the game is a draw. With four alive, mobsters but no
// maniac, and two of them on the mafia side, 2 >= 4 - 2 holds and the mafia wins. The night-30
// check ends any game that runs too long.
bool GameEngine::CheckEnd(int64_t now) {
  int alive = 0, mobsters = 0, mafia = 0, maniac = 0;
  for (SeatNo i : Alive()) {
    const Role r = At(i).Plays;
    ++alive;
    mobsters += r == Role::Mobster;
    mafia += MafiaSide(r);
    maniac += r == Role::Maniac;
  }
  std::optional<Winner> w;
  if (alive == 0)
    w = Winner::Draw;
  else if (mobsters == 0 && maniac == 0)
    w = Winner::Town;
  else if (maniac && mobsters == 0 && alive <= 2)
    w = Winner::Maniac;
  else if (maniac && mobsters && alive <= 2)
    w = Winner::Draw;
  else if (mobsters && maniac == 0 && mafia >= alive - mafia)
    w = Winner::Mafia;
  else if (round_.Night >= 30)
    w = Winner::Draw;
  // With no winner, play goes on and the caller gets false.
  if (!w) return false;
  EndGame(*w, now);
  return true;
}

void GameEngine::EndGame(Winner w, int64_t now) {
  Say(say::GameOver(w));
  Say(say::Summary(round_.Night, round_.Day));
  GameResult r;
  // games_ is incremented before it is used, so the first game is number 1.
  r.Number = ++games_;
  r.Won = w;
  r.Nights = round_.Night;
  r.Days = round_.Day;
  r.Nominations = round_.Nominations;
  for (auto& s : round_.Seats) r.Roles.emplace_back(s.Nick, s.Plays);
  r.Departures = round_.Departures;
  Say(say::RolesOfPlayers(r.Roles));
  results_.push_back(std::move(r));
  stage_ = Stage::GameOver;
  deadline_ = now + pace_.EndPause;
}

void GameEngine::ClearTable(int64_t now) {
  Mode(ChannelMode::Unmoderate);
  for (auto& s : round_.Seats)
    if (s.Alive) Mode(ChannelMode::Devoice, s.Nick);
  round_ = Round{};
  stage_ = Stage::Idle;
  deadline_ = lastGame_ ? 0 : now + pace_.BetweenGames;
}

// The last space in `args` separates the target's name from the amount, so "Bob 500" targets Bob
// with 500. An amount must be 1 to 12 decimal digits and not zero; 12 digits at most stays far
// below uint64_t's limit. A bid replaces the slot only if it is strictly higher. Even so, the
// acceptance message is sent whether or not the bid was kept.
void GameEngine::Order(SeatNo who, std::string_view args, bool killer, int64_t now) {
  const std::string nick = Nick(who);
  if (!GameStage(stage_) || stage_ == Stage::Dealing) return Refuse(nick, refuse::Why::NotNow, now);
  const auto blank = args.rfind(' ');
  if (blank == std::string_view::npos) return Refuse(nick, refuse::Why::BadAmount, now);
  const auto amount = args.substr(blank + 1);
  const auto target = FindAlive(args.substr(0, blank));
  if (!target) return Refuse(nick, refuse::Why::NoSuchPlayer, now);
  uint64_t sum = 0;
  if (amount.empty() || amount.size() > 12) return Refuse(nick, refuse::Why::BadAmount, now);
  for (char c : amount) {
    if (c < '0' || c > '9') return Refuse(nick, refuse::Why::BadAmount, now);
    sum = sum * 10 + static_cast<uint64_t>(c - '0');
  }
  if (sum == 0) return Refuse(nick, refuse::Why::BadAmount, now);
  if (CountAlive(killer ? Role::Killer : Role::Bodyguard) == 0)
    return Refuse(nick, refuse::Why::NoSuchRole, now);
  auto& slot = killer ? round_.Bought.Killer : round_.Bought.Guard;
  if (!slot || sum > slot->Amount) slot = Bid{*target, sum};
  out_.push_back({Out::Kind::Private, nick, refuse::Text(refuse::Why::OrderTaken), {}});
}

// Volunteers are taken first come, first served. The seat is renamed through OnNick before the
// modes change, and the new player learns a role only if roles have already been dealt.
void GameEngine::Replace(SeatNo who, int64_t now) {
  if (volunteers_.empty()) return Tell(who, say::ReplaceRefused());
  const std::string old = Nick(who), fresh = volunteers_.front();
  volunteers_.erase(volunteers_.begin());
  Tell(old, say::ReplaceAccepted());
  // To everyone at the table the seat simply changes its name.
  OnNick(old, fresh, now);
  Seat& s = At(who);
  if (s.Dealt) Mode(ChannelMode::Devoice, old);
  Mode(ChannelMode::Voice, fresh);
  s.Idle = 0;
  s.Warned = false;
  if (!s.Dealt) return;
  Tell(who, say::Assigned(s.Plays));
  if (MafiaSide(s.Plays)) TellMafia({who});
}

// Idle counts turns a seat missed. A seat that acted is skipped, and at night so is a role with no
// night move. At 4 the player is warned once, and at 8 the seat is announced and removed as a
// departure.
void GameEngine::MarkIdle(const std::set<SeatNo>& acted, bool night) {
  for (SeatNo i : Alive()) {
    Seat& s = At(i);
    if (night && Info(s.Plays).Night == Move::None) continue;
    if (acted.count(i)) continue;
    if (++s.Idle >= 4 && !s.Warned) {
      s.Warned = true;
      Tell(i, say::Idle());
    }
    if (s.Idle >= 8) {
      Say(s.Plays == Role::Civilian ? say::RemovedIdle(s.Nick) : say::Left(s.Plays, s.Nick));
      Depart(i, How::Removed);
    }
  }
}

}  // namespace host
