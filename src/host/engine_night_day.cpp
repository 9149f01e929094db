// The night (moves and what they do) and the day (nomination, votes, defence).
#include <algorithm>
#include <map>

#include "host/game_engine.h"
#include "platform/cp1251.h"

namespace host {
namespace {

int Seconds(int64_t ms) {
  return static_cast<int>((ms + 999) / 1000);
}

std::string_view DefaultDeath(Role killer) {
  switch (killer) {
    case Role::Mobster:
      return "Его нашли утром с пулей мафии."_cp;
    case Role::Maniac:
      return "Поработал маньяк."_cp;
    case Role::Killer:
      return "Заказ выполнен киллером."_cp;
    default:
      return "Катани не промахнулся."_cp;
  }
}

}  // namespace

// ---- night

void GameEngine::BeginNight(int64_t now) {
  ++night_;
  stage_ = Stage::Night;
  deadline_ = now + pace_.Night;
  moves_.clear();
  announced_.clear();
  phrases_.clear();
  accused_.clear();
  Say(say::NightFalls());
  for (auto* s : Alive())
    if (Info(s->Plays).Night != Move::None) Tell(s->Nick, say::YourMove(s->Plays));
}

void GameEngine::NightMove(Seat& who, std::string_view target, bool second, int64_t now) {
  const Move m = Info(who.Plays).Night;
  if (m == Move::None) return Refuse(who.Nick, refuse::Why::NotYourMove, now);
  if (second && m != Move::CheckOrKill && m != Move::HackOrDuck)
    return Refuse(who.Nick, refuse::Why::NoSecondMove, now);
  Seat* t = FindAlive(target);
  if (!t) return Refuse(who.Nick, refuse::Why::NoSuchPlayer, now);
  moves_[who.Nick] = {t->Nick, second};
  who.Idle = 0;
  if (!announced_.count(who.Plays)) {
    bool all = true;  // the мафия has moved once every mobster has chosen
    if (who.Plays == Role::Mobster)
      for (auto* s : Alive())
        if (s->Plays == Role::Mobster && !moves_.count(s->Nick)) all = false;
    if (all) {
      announced_.insert(who.Plays);
      Say(say::RoleMoved(who.Plays));
    }
  }
  if (NightDone()) EndNight(now);
}

bool GameEngine::NightDone() const {
  for (const auto& s : seats_)
    if (s.Alive && s.Dealt && Info(s.Plays).Night != Move::None && !moves_.count(s.Nick))
      return false;
  return true;
}

void GameEngine::EndNight(int64_t now) {
  std::set<std::string> acted;
  for (auto& [nick, pick] : moves_) acted.insert(nick);

  // The girl's visit cancels her guest's move.
  std::string distracted;
  for (auto* s : Alive())
    if (s->Plays == Role::Girl && moves_.count(s->Nick) && moves_[s->Nick].Target != s->Nick)
      distracted = moves_[s->Nick].Target;
  auto pickOf = [&](const Seat& s) -> const Pick* {
    if (s.Nick == distracted) return nullptr;
    auto it = moves_.find(s.Nick);
    return it == moves_.end() ? nullptr : &it->second;
  };
  const std::vector<Seat*> alive = Alive();
  auto mafiaSide = [&] {
    std::vector<Seat*> v;
    for (auto* s : alive)
      if (MafiaSide(s->Plays)) v.push_back(s);
    return v;
  }();

  // Rumours and defence change what checks show; a hack reads the truth.
  std::string ducked, defended;
  for (auto* s : alive) {
    const Pick* p = pickOf(*s);
    if (!p) continue;
    if (s->Plays == Role::Hacker && p->Second) ducked = p->Target;
    if (s->Plays == Role::Lawyer) defended = p->Target;
  }
  auto shown = [&](const Seat& t) {
    if (t.Nick == defended) return Role::Civilian;
    if (t.Nick == ducked) return MafiaSide(t.Plays) ? Role::Civilian : Role::Mobster;
    return t.Plays;
  };

  struct Kill {
    std::string Target;
    Role By;
    std::string Phrase;
  };
  std::vector<Kill> kills;
  std::string healed, guarded;
  std::map<std::string, int> mafiaVotes;
  std::map<std::string, int> firstChooser;  // lowest mafia number that chose a target
  for (auto* s : alive) {
    const Pick* p = pickOf(*s);
    if (!p) continue;
    Seat* t = Find(p->Target);
    auto phrase = [&] {
      auto it = phrases_.find(s->Nick);
      return it == phrases_.end() ? std::string() : it->second;
    };
    switch (s->Plays) {
      case Role::Katani:
        if (p->Second)
          kills.push_back({t->Nick, s->Plays, phrase()});
        else
          Tell(s->Nick, say::CheckResult(t->Nick, shown(*t)));
        break;
      case Role::Tramp:
        Tell(s->Nick, say::CheckResult(t->Nick, shown(*t)));
        break;
      case Role::Journalist:
        for (auto* m : mafiaSide) Tell(m->Nick, say::CheckResult(t->Nick, shown(*t)));
        break;
      case Role::Hacker:
        if (!p->Second) Tell(s->Nick, say::CheckResult(t->Nick, t->Plays));
        break;
      case Role::Lawyer:
        for (auto* m : mafiaSide) Tell(m->Nick, say::LawyerReport(t->Nick));
        break;
      case Role::Doctor:
        healed = t->Nick;
        break;
      case Role::Bodyguard:
        guarded = t->Nick;
        break;
      case Role::Mobster: {
        ++mafiaVotes[t->Nick];
        auto [it, fresh] = firstChooser.try_emplace(t->Nick, s->MafiaNo);
        if (!fresh) it->second = std::min(it->second, s->MafiaNo);
        break;
      }
      case Role::Maniac:
      case Role::Killer:
        kills.push_back({t->Nick, s->Plays, phrase()});
        break;
      default:
        break;
    }
  }
  // A killer or a bodyguard who did not choose works the best-paid order.
  for (auto* s : alive) {
    if (s->Nick == distracted || moves_.count(s->Nick)) continue;
    if (s->Plays == Role::Killer && killerOrder_ && FindAlive(killerOrder_->Target))
      kills.push_back({killerOrder_->Target, Role::Killer, {}});
    if (s->Plays == Role::Bodyguard && guardOrder_ && FindAlive(guardOrder_->Target))
      guarded = guardOrder_->Target;
  }
  killerOrder_.reset();
  guardOrder_.reset();

  bool mafiaMissed = false;
  if (CountAlive(Role::Mobster) > 0) {
    if (mafiaVotes.empty()) {
      mafiaMissed = true;
    } else {
      // Most votes; among equals the choice of the lowest-numbered mobster.
      auto best = mafiaVotes.begin();
      for (auto it = mafiaVotes.begin(); it != mafiaVotes.end(); ++it)
        if (it->second > best->second ||
            (it->second == best->second && firstChooser[it->first] < firstChooser[best->first]))
          best = it;
      std::string phrase;
      for (auto* s : alive)
        if (s->Plays == Role::Mobster && phrases_.count(s->Nick)) phrase = phrases_[s->Nick];
      kills.insert(kills.begin(), {best->first, Role::Mobster, phrase});
    }
  }

  Say(say::NightEnds());
  if (mafiaMissed) Say(say::MafiaMissed());
  bool guardFell = false;
  std::set<std::string> healedSaid;
  for (const auto& k : kills) {
    Seat* t = FindAlive(k.Target);
    if (!t) continue;
    if (!guardFell && t->Nick == guarded) {
      Seat* guard = nullptr;
      for (auto* s : Alive())
        if (s->Plays == Role::Bodyguard && s->Nick != t->Nick) guard = s;
      if (guard) {
        guardFell = true;
        Say(say::KilledAtNight(Role::Bodyguard, guard->Nick,
                               std::string("Закрыл собой "_cp) + t->Nick));
        Depart(*guard, How::KilledAtNight);
        continue;
      }
    }
    if (t->Nick == healed) {
      if (healedSaid.insert(t->Nick).second) Say(say::Healed(t->Nick));
      continue;
    }
    Say(say::KilledAtNight(t->Plays, t->Nick, k.Phrase.empty() ? DefaultDeath(k.By) : k.Phrase));
    Depart(*t, How::KilledAtNight);
  }
  MarkIdle(acted, true);
  if (!CheckEnd(now)) BeginDay(now, false);
}

// ---- day

void GameEngine::BeginDay(int64_t now, bool sameDay) {
  if (sameDay) {
    ++renominations_;
    Say(say::OtherCandidate());
  } else {
    ++day_;
    renominations_ = 0;
    Say(say::DayBegins());
    std::vector<std::string> names;
    std::map<Role, int> counts;
    for (auto* s : Alive()) {
      names.push_back(s->Nick);
      ++counts[s->Plays];
    }
    Say(say::AliveList(names));
    Say(say::RoleSummary({counts.begin(), counts.end()}));
  }
  ++nominations_;
  stage_ = Stage::Nomination;
  deadline_ = now + pace_.Nomination;
  nominated_.clear();
  votes_.clear();
  accused_.clear();
}

void GameEngine::Nominate(Seat& who, std::string_view target, int64_t now) {
  std::string name;
  if (!target.empty()) {
    Seat* t = FindAlive(target);
    if (!t) return Refuse(who.Nick, refuse::Why::NoSuchPlayer, now);
    name = t->Nick;
  }
  nominated_[who.Nick] = name;
  who.Idle = 0;
  if (nominated_.size() >= Alive().size()) EndNomination(now);
}

void GameEngine::EndNomination(int64_t now) {
  std::set<std::string> acted;
  std::map<std::string, int> counts;
  int forNight = 0, forPlayers = 0;
  for (auto& [voter, target] : nominated_) {
    acted.insert(voter);
    if (!FindAlive(voter)) continue;
    if (target.empty()) {
      ++forNight;
    } else if (FindAlive(target)) {
      ++counts[target];
      ++forPlayers;
    }
  }
  // The tally in seating order of the most named first.
  std::vector<std::pair<std::string, int>> tally;
  for (auto& s : seats_)
    if (counts.count(s.Nick)) tally.emplace_back(s.Nick, counts[s.Nick]);
  std::stable_sort(tally.begin(), tally.end(),
                   [](auto& a, auto& b) { return a.second > b.second; });
  Say(say::Tally(forPlayers, forNight, tally));
  MarkIdle(acted, false);
  if (CheckEnd(now)) return;
  if (tally.empty() || forNight >= tally[0].second) return AfterDay(now);
  if (tally.size() > 1 && tally[1].second == tally[0].second) {
    Say(say::Argue());
    return AfterDay(now);
  }
  accused_ = tally[0].first;
  votes_.clear();
  Say(say::Candidate(accused_));
  stage_ = Stage::Vote;
  deadline_ = now + pace_.Vote;
}

void GameEngine::CastVote(Seat& who, bool yes, int64_t now) {
  votes_[who.Nick] = yes;
  who.Idle = 0;
  int pro = 0, contra = 0;
  for (auto& [voter, v] : votes_) (v ? pro : contra)++;
  Say(say::Vote(who.Nick, yes, pro, contra));
  if (votes_.size() + 1 >= Alive().size()) {
    if (stage_ == Stage::Vote)
      EndVote(now);
    else
      EndFinalVote(now);
  }
}

static bool Carried(const std::map<std::string, bool>& votes) {
  int pro = 0, contra = 0;
  for (auto& [voter, v] : votes) (v ? pro : contra)++;
  return pro > contra;
}

void GameEngine::EndVote(int64_t now) {
  if (Carried(votes_)) {
    Say(say::Defence(accused_, Seconds(pace_.Defence)));
    stage_ = Stage::Defence;
    deadline_ = now + pace_.Defence;
    return;
  }
  if (renominations_ < 1) return BeginDay(now, true);
  AfterDay(now);
}

void GameEngine::EndDefence(int64_t now) {
  votes_.clear();
  Say(say::FinalVote(accused_));
  stage_ = Stage::FinalVote;
  deadline_ = now + pace_.FinalVote;
}

void GameEngine::EndFinalVote(int64_t now) {
  Seat* t = FindAlive(accused_);
  if (t && Carried(votes_)) {
    Say(say::Chosen(t->Nick));
    Say(say::Executed(t->Plays, t->Nick));
    Depart(*t, How::Executed);
    if (CheckEnd(now)) return;
  }
  AfterDay(now);
}

void GameEngine::AfterDay(int64_t now) {
  accused_.clear();
  BeginNight(now);
}

}  // namespace host
