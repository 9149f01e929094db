// SPDX-License-Identifier: GPL-3.0-or-later
// The night (moves, and the announcement of what they did) and the day (nomination,
// votes, defence).
#include <algorithm>
#include <map>

#include "host/game_engine.h"
#include "host/night.h"
#include "platform/cp1251.h"

namespace host {
namespace {

// Milliseconds to whole seconds, rounded up: 1 ms and 1000 ms both give 1, and 1001 ms gives 2.
int Seconds(int64_t ms) {
  return static_cast<int>((ms + 999) / 1000);
}

// The death line used when the killer left no phrase of their own. The mobster, maniac and killer
// each have their own line, and any other killing role falls to the default one.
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
  ++round_.Night;
  stage_ = Stage::Night;
  deadline_ = now + pace_.Night;
  // Moves, the set of roles already announced and the accused are reset. EndNight therefore
  // resolves only this night's picks.
  round_.Moves = {};
  round_.Announced.clear();
  round_.Accused.reset();
  Say(say::NightFalls());
  // Only living players whose role has a night move are prompted. These are the same seats
  // NightDone waits for.
  for (SeatNo i : Alive())
    if (Info(At(i).Plays).Night != Move::None) Tell(i, say::YourMove(At(i).Plays));
}

void GameEngine::NightMove(SeatNo who, std::string_view target, bool second, int64_t now) {
  Seat& s = At(who);
  const Move m = Info(s.Plays).Night;
  // A role with no night move is refused. The second form of a move (a command with two '!') is
  // accepted only for the two roles whose move has one.
  if (m == Move::None) return Refuse(s.Nick, refuse::Why::NotYourMove, now);
  if (second && m != Move::CheckOrKill && m != Move::HackOrDuck)
    return Refuse(s.Nick, refuse::Why::NoSecondMove, now);
  const auto t = FindAlive(target);
  if (!t) return Refuse(s.Nick, refuse::Why::NoSuchPlayer, now);
  // Picks is keyed by seat, so a later move by the same player replaces the earlier one until the
  // night ends.
  round_.Moves.Picks[who] = {*t, second};
  s.Idle = 0;
  // Each role's "has moved" line is said once per night. For mobsters it waits until every living
  // mobster has a pick, so the channel learns only that the mafia as a whole moved.
  if (!round_.Announced.count(s.Plays)) {
    bool all = true;  // the мафия has moved once every mobster has chosen
    if (s.Plays == Role::Mobster)
      for (SeatNo i : Alive())
        if (At(i).Plays == Role::Mobster && !round_.Moves.Picks.count(i)) all = false;
    if (all) {
      round_.Announced.insert(s.Plays);
      Say(say::RoleMoved(s.Plays));
    }
  }
  // The night closes as soon as the last awaited move arrives, without waiting for the deadline.
  if (NightDone()) EndNight(now);
}

// True when every living seat whose role has a night move has a pick. It is also true when no
// living seat has a move at all.
bool GameEngine::NightDone() const {
  for (SeatNo i : Alive())
    if (Info(round_.Seats[static_cast<size_t>(i)].Plays).Night != Move::None &&
        !round_.Moves.Picks.count(i))
      return false;
  return true;
}

// Tells what the night did: the checks privately, then the morning's news.
void GameEngine::EndNight(int64_t now) {
  std::set<SeatNo> acted;
  // The seats that moved are collected before resolution, for MarkIdle at the end.
  for (auto& [seat, pick] : round_.Moves.Picks) acted.insert(seat);
  const NightOutcome night = ResolveNight(round_.Seats, round_.Moves, round_.Bought);
  // Bought is consumed by this night's resolution and emptied so it can't carry into the next
  // night.
  round_.Bought = {};
  // Private check and lawyer reports go out before the public morning news.
  for (const NightReport& r : night.Reports)
    Tell(r.To, r.What == NightReport::Kind::Check ? say::CheckResult(Nick(r.About), r.Shown)
                                                  : say::LawyerReport(Nick(r.About)));
  Say(say::NightEnds());
  if (night.MafiaMissed) Say(say::MafiaMissed());
  for (const MorningNews& n : night.Morning) {
    const Seat& s = At(n.Who);
    switch (n.What) {
      // A heal uses continue to skip Depart, so the healed player stays at the table.
      case MorningNews::Kind::Healed:
        Say(say::Healed(s.Nick));
        continue;
      case MorningNews::Kind::Killed:
        Say(say::KilledAtNight(s.Plays, s.Nick,
                               n.Phrase.empty() ? DefaultDeath(n.By) : std::string_view(n.Phrase)));
        break;
      case MorningNews::Kind::DiedGuarding:
        // A guard who died protecting someone is announced as the bodyguard, with the ward's nick
        // appended to the fixed phrase.
        Say(say::KilledAtNight(Role::Bodyguard, s.Nick,
                               std::string("Закрыл собой "_cp) + Nick(n.Ward)));
        break;
    }
    Depart(n.Who, How::KilledAtNight);
  }
  MarkIdle(acted, true);
  // Day begins only if the night's deaths did not end the game.
  if (!CheckEnd(now)) BeginDay(now, false);
}

// ---- day

void GameEngine::BeginDay(int64_t now, bool sameDay) {
  // A same-day round follows a failed vote. It counts a renomination and skips the roll call of
  // the living.
  if (sameDay) {
    ++round_.Renominations;
    Say(say::OtherCandidate());
  } else {
    ++round_.Day;
    round_.Renominations = 0;
    Say(say::DayBegins());
    std::vector<std::string> names;
    // The std::map orders the role summary by Role value. The names list follows seating order.
    std::map<Role, int> counts;
    for (SeatNo i : Alive()) {
      names.push_back(Nick(i));
      ++counts[At(i).Plays];
    }
    Say(say::AliveList(names));
    Say(say::RoleSummary({counts.begin(), counts.end()}));
  }
  // Both paths count a nomination round and clear the previous nominations, votes and accused.
  ++round_.Nominations;
  stage_ = Stage::Nomination;
  deadline_ = now + pace_.Nomination;
  round_.Nominated.clear();
  round_.Votes.clear();
  round_.Accused.reset();
}

void GameEngine::Nominate(SeatNo who, std::string_view target, int64_t now) {
  std::optional<SeatNo> name;
  // An empty target is a vote for night. A non-empty one must name a living player, or it is
  // refused and nothing is recorded.
  if (!target.empty()) {
    name = FindAlive(target);
    if (!name) return Refuse(Nick(who), refuse::Why::NoSuchPlayer, now);
  }
  // Keyed by voter, so nominating again overwrites. The round closes early once there are as many
  // entries as living players.
  round_.Nominated[who] = name;
  At(who).Idle = 0;
  if (round_.Nominated.size() >= Alive().size()) EndNomination(now);
}

void GameEngine::EndNomination(int64_t now) {
  std::set<SeatNo> acted;
  std::map<SeatNo, int> counts;  // ordered by seat: the seating order
  int forNight = 0, forPlayers = 0;
  // Voters who have died since still count as having acted, but their entry is not tallied. A
  // nominee who has died since counts neither for a player nor for night.
  for (auto& [voter, target] : round_.Nominated) {
    acted.insert(voter);
    if (!IsAlive(voter)) continue;
    if (!target) {
      ++forNight;
    } else if (IsAlive(*target)) {
      ++counts[*target];
      ++forPlayers;
    }
  }
  // The tally in seating order of the most named first.
  std::vector<std::pair<std::string, int>> tally;
  for (auto& [seat, n] : counts) tally.emplace_back(Nick(seat), n);
  // The stable sort keeps seating order among equal counts. For example, seat1:2, seat3:3 and
  // seat4:3 become seat3:3, seat4:3, seat1:2.
  std::stable_sort(tally.begin(), tally.end(),
                   [](auto& a, auto& b) { return a.second > b.second; });
  Say(say::Tally(forPlayers, forNight, tally));
  MarkIdle(acted, false);
  if (CheckEnd(now)) return;
  // If no one was named, or night got at least the leader's count (3 for night against 3 for a
  // player), nobody is accused and night falls.
  if (tally.empty() || forNight >= tally[0].second) return AfterDay(now);
  // A tie at the top also yields no candidate. Because the tally is sorted, comparing the first
  // two entries is enough.
  if (tally.size() > 1 && tally[1].second == tally[0].second) {
    Say(say::Argue());
    return AfterDay(now);
  }
  round_.Accused = FindAlive(tally[0].first);
  round_.Votes.clear();
  Say(say::Candidate(tally[0].first));
  stage_ = Stage::Vote;
  deadline_ = now + pace_.Vote;
}

// A repeated vote replaces the earlier one, and the running count is recomputed from the whole map
// each time.
void GameEngine::CastVote(SeatNo who, bool yes, int64_t now) {
  round_.Votes[who] = yes;
  At(who).Idle = 0;
  int pro = 0, contra = 0;
  for (auto& [voter, v] : round_.Votes) (v ? pro : contra)++;
  Say(say::Vote(Nick(who), yes, pro, contra));
  // The accused is refused a ballot in OnChannel, so voting closes when all other living players
  // have voted. For example, with 6 alive, 5 votes close it.
  if (round_.Votes.size() + 1 >= Alive().size()) {
    // The same handler serves both rounds; the stage decides which ending runs.
    if (stage_ == Stage::Vote)
      EndVote(now);
    else
      EndFinalVote(now);
  }
}

// A strict majority of the votes cast. A tie, or no votes at all, fails.
static bool Carried(const std::map<SeatNo, bool>& votes) {
  int pro = 0, contra = 0;
  for (auto& [voter, v] : votes) (v ? pro : contra)++;
  return pro > contra;
}

void GameEngine::EndVote(int64_t now) {
  if (Carried(round_.Votes)) {
    // The defence length is announced in whole seconds, rounded up.
    Say(say::Defence(Nick(*round_.Accused), Seconds(pace_.Defence)));
    stage_ = Stage::Defence;
    deadline_ = now + pace_.Defence;
    return;
  }
  // A failed first vote allows one more nomination round the same day. Once Renominations reaches
  // 1, the day ends.
  if (round_.Renominations < 1) return BeginDay(now, true);
  AfterDay(now);
}

void GameEngine::EndDefence(int64_t now) {
  // Votes are cleared so the final vote counts afresh.
  round_.Votes.clear();
  Say(say::FinalVote(Nick(*round_.Accused)));
  stage_ = Stage::FinalVote;
  deadline_ = now + pace_.FinalVote;
}

void GameEngine::EndFinalVote(int64_t now) {
  const auto t = round_.Accused;
  // Execution needs an accused who is still alive and a strict majority. Otherwise, or if the game
  // goes on after the execution, night falls.
  if (t && IsAlive(*t) && Carried(round_.Votes)) {
    Say(say::Chosen(Nick(*t)));
    Say(say::Executed(At(*t).Plays, Nick(*t)));
    Depart(*t, How::Executed);
    if (CheckEnd(now)) return;
  }
  AfterDay(now);
}

void GameEngine::AfterDay(int64_t now) {
  round_.Accused.reset();
  BeginNight(now);
}

}  // namespace host
