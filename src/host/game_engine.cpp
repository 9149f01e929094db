// Inputs, registration, dealing, departures and the end of a game.
#include "host/game_engine.h"

#include <algorithm>
#include <limits>

#include "platform/cp1251.h"

namespace host {
namespace {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
// A player who floods the host with misplaced commands gets one answer a second.
constexpr int64_t kRefusalGap = 1000;

int Seconds(int64_t ms) {
  return static_cast<int>((ms + 999) / 1000);
}

bool Starts(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool GameStage(Stage s) {
  return s == Stage::Dealing || s == Stage::Night || s == Stage::Nomination || s == Stage::Vote ||
         s == Stage::Defence || s == Stage::FinalVote;
}

}  // namespace

GameEngine::GameEngine(Pace pace, uint64_t seed, int minPlayers, int maxPlayers)
    : pace_(pace), rng_(seed), minPlayers_(std::max(minPlayers, 2)), maxPlayers_(maxPlayers) {}

// ---- output

void GameEngine::Say(const Sentence& s) {
  out_.push_back({Out::Kind::Channel, {}, s.Text, s.Event});
}
void GameEngine::Tell(std::string_view nick, const Sentence& s) {
  out_.push_back({Out::Kind::Private, std::string(nick), s.Text, s.Event});
}
void GameEngine::Mode(std::string text) {
  out_.push_back({Out::Kind::Mode, {}, std::move(text), {}});
}
void GameEngine::Refuse(std::string_view nick, refuse::Why why, int64_t now) {
  auto [it, fresh] = lastRefusal_.try_emplace(std::string(nick), now);
  if (!fresh && now - it->second < kRefusalGap) return;
  it->second = now;
  out_.push_back({Out::Kind::Private, std::string(nick), refuse::Text(why), {}});
}

std::vector<Out> GameEngine::TakeOutput() {
  return std::exchange(out_, {});
}
std::vector<GameResult> GameEngine::TakeResults() {
  return std::exchange(results_, {});
}

// ---- the table

GameEngine::Seat* GameEngine::Find(std::string_view nick) {
  for (auto& s : seats_)
    if (SameNick(s.Nick, nick)) return &s;
  return nullptr;
}
GameEngine::Seat* GameEngine::FindAlive(std::string_view nick) {
  Seat* s = Find(nick);
  return s && s->Alive && s->Dealt ? s : nullptr;
}
std::vector<GameEngine::Seat*> GameEngine::Alive() {
  std::vector<Seat*> v;
  for (auto& s : seats_)
    if (s.Alive && s.Dealt) v.push_back(&s);
  return v;
}
int GameEngine::CountAlive(Role r) {
  int n = 0;
  for (auto* s : Alive()) n += s->Plays == r;
  return n;
}

// ---- inputs

void GameEngine::Start(int64_t now) {
  // A game cut off by a lost link is closed on the channel before the new registration.
  if (GameStage(stage_) || stage_ == Stage::GameOver) Mode("-m");
  if (stage_ != Stage::Idle)
    for (const auto& s : seats_)
      if (s.Alive) Mode("-v " + s.Nick);
  OpenRegistration(now);
}

void GameEngine::OnChannel(std::string_view nick, std::string_view text, int64_t now) {
  if (text.empty() || text[0] != '!') return;  // table talk
  if (text == "!reg") return Register(nick, now);
  if (text == "!unreg") return Unregister(nick, now);
  if (text == "!!") {
    if (stage_ == Stage::Idle) return OpenRegistration(now);
    if (stage_ == Stage::Registration) return Say(say::RegistrationRunning());
    return Refuse(nick, refuse::Why::GameRunning, now);
  }
  Seat* who = FindAlive(nick);
  const bool yes = text == "!да"_cp, no = text == "!нет"_cp;
  if (yes || no) {
    if (stage_ == Stage::Dealing) return Answer(nick, yes, now);
    if (stage_ != Stage::Vote && stage_ != Stage::FinalVote)
      return Refuse(nick, refuse::Why::NotNow, now);
    if (!who || SameNick(who->Nick, accused_)) return Refuse(nick, refuse::Why::NotIn, now);
    return CastVote(*who, yes, now);
  }
  if (text == "!все"_cp) {
    if (stage_ != Stage::Defence) return Refuse(nick, refuse::Why::NotNow, now);
    if (!SameNick(nick, accused_)) return Refuse(nick, refuse::Why::NotYourDefence, now);
    return EndDefence(now);
  }
  if (stage_ != Stage::Nomination) return Refuse(nick, refuse::Why::NotNow, now);
  if (!who) return Refuse(nick, refuse::Why::NotIn, now);
  if (text == "!!ночь"_cp) return Nominate(*who, {}, now);
  if (text.size() > 1 && text[1] != '!' && text.find(' ') == std::string_view::npos)
    return Nominate(*who, text.substr(1), now);
  Refuse(nick, refuse::Why::Unknown, now);
}

void GameEngine::OnPrivate(std::string_view nick, std::string_view text, int64_t now) {
  if (text == "!reg" || text == "!unreg" || text == "!!") return OnChannel(nick, text, now);
  if (text == "!да"_cp || text == "!нет"_cp) {
    if (stage_ != Stage::Dealing) return Refuse(nick, refuse::Why::NotNow, now);
    return Answer(nick, text == "!да"_cp, now);
  }
  Seat* who = FindAlive(nick);
  if (text == "!замена"_cp || text == "!заменить"_cp) {
    if (!who || !GameStage(stage_)) return Tell(nick, say::ReplaceRefused());
    return Replace(*who, now);
  }
  if (text == "!заменю"_cp) {
    if (Find(nick) || !GameStage(stage_)) return Tell(nick, say::ReplaceRefused());
    volunteers_.insert(std::string(nick));
    return Tell(nick, say::ReplaceAccepted());
  }
  if (Starts(text, "!фраза"_cp)) {
    if (stage_ != Stage::Night || !who || Info(who->Plays).Night == Move::None)
      return Refuse(nick, refuse::Why::NotNow, now);
    const auto phrase = text.substr(std::min(text.size(), "!фраза "_cp.size()));
    if (!phrase.empty()) phrases_[who->Nick] = std::string(phrase.substr(0, 200));
    return;
  }
  const bool toKiller = Starts(text, "!киллер "_cp), toGuard = Starts(text, "!охрана "_cp);
  if (toKiller || toGuard) {
    if (!who) return Refuse(nick, refuse::Why::NotIn, now);
    return Order(*who, text.substr(toKiller ? "!киллер "_cp.size() : "!охрана "_cp.size()),
                 toKiller, now);
  }
  if (text.size() < 2 || text[0] != '!' || text.find(' ') != std::string_view::npos)
    return Refuse(nick, refuse::Why::Unknown, now);
  if (stage_ != Stage::Night) return Refuse(nick, refuse::Why::NotNow, now);
  if (!who) return Refuse(nick, refuse::Why::NotIn, now);
  const bool second = text[1] == '!';
  NightMove(*who, text.substr(second ? 2 : 1), second, now);
}

void GameEngine::OnLeave(std::string_view nick, int64_t now) {
  volunteers_.erase(std::string(nick));
  Seat* s = Find(nick);
  if (!s) return;
  if (stage_ == Stage::Registration) return Unregister(nick, now);
  if (stage_ == Stage::Dealing) {
    if (auto o = offers_.find(s->Nick); o != offers_.end()) {
      slots_.push_back(o->second);
      offers_.erase(o);
    } else if (s->Dealt && s->Plays != Role::Civilian) {
      slots_.push_back({s->Plays, s->MafiaNo, {}});
    }
    seats_.erase(seats_.begin() + (s - seats_.data()));
    OfferNext(now);
    return;
  }
  if (!GameStage(stage_) || !s->Alive) return;
  const bool wasAccused = SameNick(s->Nick, accused_);
  Say(say::Left(s->Plays, s->Nick));
  Depart(*s, How::Left);
  if (CheckEnd(now)) return;
  if (wasAccused &&
      (stage_ == Stage::Vote || stage_ == Stage::Defence || stage_ == Stage::FinalVote))
    return AfterDay(now);
  // Whoever was still awaited may now be complete.
  if (stage_ == Stage::Night && NightDone()) return EndNight(now);
  if (stage_ == Stage::Nomination && nominated_.size() >= Alive().size()) return EndNomination(now);
}

void GameEngine::OnNick(std::string_view from, std::string_view to, int64_t now) {
  (void)now;
  const std::string a(from), b(to);
  if (volunteers_.erase(a)) volunteers_.insert(b);
  Seat* s = Find(from);
  if (!s) return;
  s->Nick = b;
  auto rename = [&](auto& map) {
    if (auto it = map.find(a); it != map.end()) {
      auto v = std::move(it->second);
      map.erase(it);
      map.emplace(b, std::move(v));
    }
  };
  rename(offers_), rename(moves_), rename(phrases_), rename(nominated_), rename(votes_);
  for (auto& [voter, target] : nominated_)
    if (target == a) target = b;
  for (auto& [actor, pick] : moves_)
    if (pick.Target == a) pick.Target = b;
  if (accused_ == a) accused_ = b;
  if (s->Alive && stage_ != Stage::Idle && stage_ != Stage::GameOver) Say(say::NickChanged(a, b));
}

void GameEngine::Tick(int64_t now) {
  if (deadline_ == 0 || now < deadline_) {
    if (stage_ == Stage::Registration && now >= reminder_) {
      reminder_ = now + pace_.Reminder;
      if (deadline_ - now >= pace_.Reminder / 2)
        Say(say::RegistrationGoesOn(Seconds(deadline_ - now)));
    }
    return;
  }
  switch (stage_) {
    case Stage::Idle:
      return OpenRegistration(now);
    case Stage::Registration:
      return CloseRegistration(now);
    case Stage::Dealing:
      return FinishDeal(now);
    case Stage::Night:
      return EndNight(now);
    case Stage::Nomination:
      return EndNomination(now);
    case Stage::Vote:
      return EndVote(now);
    case Stage::Defence:
      return EndDefence(now);
    case Stage::FinalVote:
      return EndFinalVote(now);
    case Stage::GameOver:
      return ClearTable(now);
  }
}

// ---- registration

void GameEngine::OpenRegistration(int64_t now) {
  seats_.clear();
  slots_.clear();
  offers_.clear();
  moves_.clear();
  nominated_.clear();
  votes_.clear();
  accused_.clear();
  departures_.clear();
  volunteers_.clear();
  killerOrder_.reset();
  guardOrder_.reset();
  night_ = day_ = nominations_ = renominations_ = 0;
  stage_ = Stage::Registration;
  deadline_ = now + pace_.Registration;
  reminder_ = now + pace_.Reminder;
  Say(say::RegistrationOpens(Seconds(pace_.Registration)));
}

void GameEngine::Register(std::string_view nick, int64_t now) {
  if (stage_ != Stage::Registration)
    return Refuse(
        nick, stage_ == Stage::Idle ? refuse::Why::NotRegistration : refuse::Why::GameRunning, now);
  if (Find(nick)) return Refuse(nick, refuse::Why::AlreadyIn, now);
  if (static_cast<int>(seats_.size()) >= maxPlayers_) return Refuse(nick, refuse::Why::Full, now);
  seats_.push_back({std::string(nick)});
  Mode("+v " + std::string(nick));
  Tell(nick, say::Registered());
}

void GameEngine::Unregister(std::string_view nick, int64_t now) {
  Seat* s = Find(nick);
  if (stage_ == Stage::Registration) {
    if (!s) return Refuse(nick, refuse::Why::NotIn, now);
    Mode("-v " + s->Nick);
    seats_.erase(seats_.begin() + (s - seats_.data()));
    return;
  }
  // Leaving a running game is leaving the table.
  if (s && s->Alive && GameStage(stage_)) return OnLeave(nick, now);
  Refuse(nick, stage_ == Stage::Idle ? refuse::Why::NotRegistration : refuse::Why::NotIn, now);
}

void GameEngine::CloseRegistration(int64_t now) {
  const int n = static_cast<int>(seats_.size());
  if (n < minPlayers_) {
    Say(say::Stopped(minPlayers_ - n));
    for (auto& s : seats_) Mode("-v " + s.Nick);
    seats_.clear();
    stage_ = Stage::Idle;
    deadline_ = lastGame_ ? 0 : now + pace_.BetweenGames;
    return;
  }
  Say(say::RegistrationClosed(n));
  Mode("+m");
  int mafiaNo = 0;
  for (int i = 0; i < n; ++i) {
    const Role r = SeatRole(i);
    if (r != Role::Civilian) slots_.push_back({r, r == Role::Mobster ? ++mafiaNo : 0, {}});
  }
  stage_ = Stage::Dealing;
  deadline_ = now + pace_.Deal;
  OfferNext(now);
}

// ---- dealing: each special role is offered to one free player at a time; a refused
// role goes to another, and what is left when time runs out is assigned.

void GameEngine::OfferNext(int64_t now) {
  std::vector<Slot> waiting;
  for (auto& slot : slots_) {
    std::vector<Seat*> free;
    for (auto& s : seats_)
      if (!s.Dealt && !offers_.count(s.Nick) && !slot.Declined.count(s.Nick)) free.push_back(&s);
    if (free.empty()) {
      waiting.push_back(std::move(slot));
      continue;
    }
    Seat* to = free[static_cast<size_t>(rng_.Below(static_cast<int>(free.size())))];
    Tell(to->Nick, say::Offer(slot.Plays, slot.MafiaNo));
    offers_.emplace(to->Nick, std::move(slot));
  }
  slots_ = std::move(waiting);
  if (offers_.empty() && slots_.empty()) FinishDeal(now);
}

void GameEngine::Answer(std::string_view nick, bool yes, int64_t now) {
  auto it = offers_.find(std::string(nick));
  if (it == offers_.end()) return Refuse(nick, refuse::Why::NotNow, now);
  Slot slot = std::move(it->second);
  offers_.erase(it);
  Seat* s = Find(nick);
  if (yes) {
    s->Plays = slot.Plays;
    s->MafiaNo = slot.MafiaNo;
    s->Dealt = true;
    Tell(s->Nick, say::RoleConfirmed());
  } else {
    slot.Declined.insert(s->Nick);
    slots_.push_back(std::move(slot));
  }
  OfferNext(now);
}

void GameEngine::FinishDeal(int64_t now) {
  // Unanswered offers stand; the roles nobody took go to whoever is left.
  for (auto& [nick, slot] : offers_) slots_.push_back(std::move(slot));
  offers_.clear();
  auto assign = [&](Seat& s, Role r, int mafiaNo) {
    s.Plays = r;
    s.MafiaNo = mafiaNo;
    s.Dealt = true;
    Tell(s.Nick, say::Assigned(r));
  };
  for (auto& slot : slots_) {
    std::vector<Seat*> free;
    for (auto& s : seats_)
      if (!s.Dealt) free.push_back(&s);
    if (free.empty()) break;
    assign(*free[static_cast<size_t>(rng_.Below(static_cast<int>(free.size())))], slot.Plays,
           slot.MafiaNo);
  }
  slots_.clear();
  for (auto& s : seats_)
    if (!s.Dealt) assign(s, Role::Civilian, 0);

  Say(say::RolesDealt());
  std::vector<Seat*> mobsters;
  std::string journalist, lawyer;
  for (auto& s : seats_) {
    if (s.Plays == Role::Mobster) mobsters.push_back(&s);
    if (s.Plays == Role::Journalist) journalist = s.Nick;
    if (s.Plays == Role::Lawyer) lawyer = s.Nick;
  }
  std::sort(mobsters.begin(), mobsters.end(),
            [](Seat* a, Seat* b) { return a->MafiaNo < b->MafiaNo; });
  std::vector<std::string> names;
  for (auto* m : mobsters) names.push_back(m->Nick);
  const Sentence list = say::MafiaList(names, journalist, lawyer);
  for (auto& s : seats_)
    if (MafiaSide(s.Plays)) Tell(s.Nick, list);
  if (!CheckEnd(now)) BeginNight(now);
}

// ---- departures and the end

void GameEngine::Depart(Seat& s, How how) {
  s.Alive = false;
  departures_.push_back({s.Nick, s.Plays, how, night_, day_});
  Mode("-v " + s.Nick);
}

bool GameEngine::CheckEnd(int64_t now) {
  int alive = 0, mobsters = 0, mafia = 0, maniac = 0;
  for (auto* s : Alive()) {
    ++alive;
    mobsters += s->Plays == Role::Mobster;
    mafia += MafiaSide(s->Plays);
    maniac += s->Plays == Role::Maniac;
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
  else if (night_ >= 30)
    w = Winner::Draw;
  if (!w) return false;
  EndGame(*w, now);
  return true;
}

void GameEngine::EndGame(Winner w, int64_t now) {
  Say(say::GameOver(w));
  Say(say::Summary(night_, day_));
  GameResult r;
  r.Number = ++games_;
  r.Won = w;
  r.Nights = night_;
  r.Days = day_;
  r.Nominations = nominations_;
  for (auto& s : seats_) r.Roles.emplace_back(s.Nick, s.Plays);
  r.Departures = departures_;
  Say(say::RolesOfPlayers(r.Roles));
  results_.push_back(std::move(r));
  stage_ = Stage::GameOver;
  deadline_ = now + pace_.EndPause;
}

void GameEngine::ClearTable(int64_t now) {
  Mode("-m");
  for (auto& s : seats_)
    if (s.Alive) Mode("-v " + s.Nick);
  seats_.clear();
  stage_ = Stage::Idle;
  deadline_ = lastGame_ ? 0 : now + pace_.BetweenGames;
}

// ---- orders and replacements

void GameEngine::Order(Seat& who, std::string_view args, bool killer, int64_t now) {
  if (!GameStage(stage_) || stage_ == Stage::Dealing)
    return Refuse(who.Nick, refuse::Why::NotNow, now);
  const auto blank = args.rfind(' ');
  if (blank == std::string_view::npos) return Refuse(who.Nick, refuse::Why::BadAmount, now);
  const auto amount = args.substr(blank + 1);
  Seat* target = FindAlive(args.substr(0, blank));
  if (!target) return Refuse(who.Nick, refuse::Why::NoSuchPlayer, now);
  uint64_t sum = 0;
  if (amount.empty() || amount.size() > 12) return Refuse(who.Nick, refuse::Why::BadAmount, now);
  for (char c : amount) {
    if (c < '0' || c > '9') return Refuse(who.Nick, refuse::Why::BadAmount, now);
    sum = sum * 10 + static_cast<uint64_t>(c - '0');
  }
  if (sum == 0) return Refuse(who.Nick, refuse::Why::BadAmount, now);
  if (CountAlive(killer ? Role::Killer : Role::Bodyguard) == 0)
    return Refuse(who.Nick, refuse::Why::NoSuchRole, now);
  auto& slot = killer ? killerOrder_ : guardOrder_;
  if (!slot || sum > slot->Amount) slot = Bid{target->Nick, sum};
  out_.push_back({Out::Kind::Private, who.Nick, refuse::Text(refuse::Why::OrderTaken), {}});
}

void GameEngine::Replace(Seat& who, int64_t now) {
  (void)now;
  if (volunteers_.empty()) return Tell(who.Nick, say::ReplaceRefused());
  const std::string old = who.Nick, fresh = *volunteers_.begin();
  volunteers_.erase(volunteers_.begin());
  Tell(old, say::ReplaceAccepted());
  // To everyone at the table the seat simply changes its name.
  OnNick(old, fresh, now);
  if (who.Dealt) Mode("-v " + old);
  Mode("+v " + fresh);
  who.Idle = 0;
  who.Warned = false;
  if (!who.Dealt) return;
  Tell(fresh, say::Assigned(who.Plays));
  if (MafiaSide(who.Plays)) {
    std::vector<std::pair<int, std::string>> mob;
    std::string journalist, lawyer;
    for (auto& s : seats_) {
      if (s.Plays == Role::Mobster) mob.emplace_back(s.MafiaNo, s.Nick);
      if (s.Plays == Role::Journalist) journalist = s.Nick;
      if (s.Plays == Role::Lawyer) lawyer = s.Nick;
    }
    std::sort(mob.begin(), mob.end());
    std::vector<std::string> names;
    for (auto& m : mob) names.push_back(m.second);
    Tell(fresh, say::MafiaList(names, journalist, lawyer));
  }
}

void GameEngine::MarkIdle(const std::set<std::string>& acted, bool night) {
  for (auto* s : Alive()) {
    if (night && Info(s->Plays).Night == Move::None) continue;
    if (acted.count(s->Nick)) continue;
    if (++s->Idle >= 4 && !s->Warned) {
      s->Warned = true;
      Tell(s->Nick, say::Idle());
    }
    if (s->Idle >= 8) {
      Say(s->Plays == Role::Civilian ? say::RemovedIdle(s->Nick) : say::Left(s->Plays, s->Nick));
      Depart(*s, How::Removed);
    }
  }
}

}  // namespace host
