// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/night.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace host {
namespace {

// One attack waiting to be resolved: By is the role credited with it and Phrase the killer's own
// words, empty for the usual ones.
struct Kill {
  SeatNo Target;
  Role By;
  std::string Phrase;
};

// What one night's moves amount to before anyone dies.
struct Intentions {
  std::vector<Kill> Kills;
  // A later doctor's or bodyguard's pick overwrites an earlier one, so only one ward of each kind
  // counts per night.
  std::optional<SeatNo> Healed, Guarded;
  std::map<SeatNo, int> MafiaVotes;
  std::map<SeatNo, int> FirstChooser;  // the lowest mafia number that chose a target
};

// A read-only view over the seats and moves that keeps references to both, so it must not outlive
// them; ResolveNight builds and drops it within one call.
class Night {
 public:
  // The girl loop uses Find because distracted_ is not set yet; a girl who picks herself distracts
  // no one, and with several girls the last one in seating order wins. The second loop uses
  // PickOf, so a distracted hacker or lawyer has no effect.
  Night(const std::vector<Seat>& seats, const NightMoves& moves) : seats_(seats), moves_(moves) {
    // The girl's visit cancels her guest's move.
    for (SeatNo i : Living())
      if (const Pick* p = Find(i); p && seats_[i].Plays == Role::Girl && p->Target != i)
        distracted_ = p->Target;
    for (SeatNo i : Living()) {
      const Pick* p = PickOf(i);
      if (!p) continue;
      // A hacker's second verb spreads a rumour that flips the target's apparent side, while the
      // first verb is a hack, handled in Act.
      if (seats_[i].Plays == Role::Hacker && p->Second) ducked_ = p->Target;
      if (seats_[i].Plays == Role::Lawyer) defended_ = p->Target;
    }
  }

  bool Alive(SeatNo n) const {
    // Out-of-range numbers, dead seats and seats never dealt a role all count as not alive, so a
    // pick naming them kills no one.
    return n >= 0 && n < static_cast<SeatNo>(seats_.size()) && seats_[n].Alive && seats_[n].Dealt;
  }
  std::vector<SeatNo> Living() const {
    std::vector<SeatNo> v;
    for (SeatNo i = 0; i < static_cast<SeatNo>(seats_.size()); ++i)
      if (Alive(i)) v.push_back(i);
    return v;
  }
  const Pick* Find(SeatNo i) const {
    auto it = moves_.Picks.find(i);
    return it == moves_.Picks.end() ? nullptr : &it->second;
  }
  // Hides a distracted player's pick from the moves, while Find still sees it.
  const Pick* PickOf(SeatNo i) const { return i == distracted_ ? nullptr : Find(i); }
  bool Distracted(SeatNo i) const { return i == distracted_; }
  std::string Phrase(SeatNo i) const {
    auto it = moves_.Phrases.find(i);
    return it == moves_.Phrases.end() ? std::string() : it->second;
  }
  // Rumours and defence change what checks show; a hack reads the truth.
  Role Shown(SeatNo t) const {
    // The defence is checked before the rumour, so a ward who was also rumoured still shows as a
    // civilian.
    if (t == defended_) return Role::Civilian;
    if (t == ducked_) return MafiaSide(seats_[t].Plays) ? Role::Civilian : Role::Mobster;
    return seats_[t].Plays;
  }
  const Seat& operator[](SeatNo i) const { return seats_[i]; }

 private:
  const std::vector<Seat>& seats_;
  const NightMoves& moves_;
  std::optional<SeatNo> distracted_, ducked_, defended_;
};

// Checks and reports go straight into out; kills, heals, guards and mafia votes only go into in,
// so nothing dies until every move is read. A girl or civilian reaches the default branch and does
// nothing here.
void Act(const Night& n, SeatNo i, const Pick& p, NightOutcome& out, Intentions& in) {
  const Seat& s = n[i];
  auto tellMafia = [&](NightReport::Kind k, Role shown) {
    for (SeatNo m : n.Living())
      if (MafiaSide(n[m].Plays)) out.Reports.push_back({m, k, p.Target, shown});
  };
  switch (s.Plays) {
    case Role::Katani:
      if (p.Second)
        in.Kills.push_back({p.Target, s.Plays, n.Phrase(i)});
      else
        out.Reports.push_back({i, NightReport::Kind::Check, p.Target, n.Shown(p.Target)});
      break;
    case Role::Tramp:
      out.Reports.push_back({i, NightReport::Kind::Check, p.Target, n.Shown(p.Target)});
      break;
    case Role::Journalist:
      // Every living mafia-side seat gets the result, the journalist included.
      tellMafia(NightReport::Kind::Check, n.Shown(p.Target));
      break;
    case Role::Hacker:
      if (!p.Second)
        out.Reports.push_back({i, NightReport::Kind::Check, p.Target, n[p.Target].Plays});
      break;
    case Role::Lawyer:
      tellMafia(NightReport::Kind::Defended, Role::Civilian);
      break;
    case Role::Doctor:
      in.Healed = p.Target;
      break;
    case Role::Bodyguard:
      in.Guarded = p.Target;
      break;
    case Role::Mobster: {
      ++in.MafiaVotes[p.Target];
      // Records the lowest MafiaNo that chose each target, which MafiaShot uses to break ties.
      auto [it, fresh] = in.FirstChooser.try_emplace(p.Target, s.MafiaNo);
      if (!fresh) it->second = std::min(it->second, s.MafiaNo);
      break;
    }
    case Role::Maniac:
    case Role::Killer:
      in.Kills.push_back({p.Target, s.Plays, n.Phrase(i)});
      break;
    default:
      break;
  }
}

// Most votes; among equals the choice of the lowest-numbered mobster. The words are
// the phrase of the last mobster in seating order who left one.
void MafiaShot(const Night& n, const Intentions& in, NightOutcome& out, std::vector<Kill>& kills) {
  bool mobsters = false;
  std::string phrase;
  for (SeatNo i : n.Living()) {
    if (n[i].Plays != Role::Mobster) continue;
    mobsters = true;
    if (std::string p = n.Phrase(i); !p.empty()) phrase = p;
  }
  // With no living mobster there is no shot and MafiaMissed stays false, even if a journalist or
  // lawyer lives.
  if (!mobsters) return;
  if (in.MafiaVotes.empty()) {
    out.MafiaMissed = true;
    return;
  }
  // With votes {3:2, 5:2} and first choosers {3:2, 5:1}, seat 5 wins because mobster 1 chose it.
  auto best = in.MafiaVotes.begin();
  for (auto it = in.MafiaVotes.begin(); it != in.MafiaVotes.end(); ++it)
    if (it->second > best->second ||
        (it->second == best->second &&
         in.FirstChooser.at(it->first) < in.FirstChooser.at(best->first)))
      best = it;
  // Put first, the mafia's shot is resolved before any other kill and so meets the bodyguard's one
  // shield first.
  kills.insert(kills.begin(), {best->first, Role::Mobster, phrase});
}

}  // namespace

NightOutcome ResolveNight(const std::vector<Seat>& seats, const NightMoves& moves,
                          const Orders& orders) {
  const Night n(seats, moves);
  NightOutcome out;
  Intentions in;
  // Kills are queued in seating order.
  for (SeatNo i : n.Living())
    if (const Pick* p = n.PickOf(i)) Act(n, i, *p, out, in);
  // A killer or a bodyguard who did not choose works the best-paid order.
  for (SeatNo i : n.Living()) {
    // Find rather than PickOf: a player who made a move, even a voided one, works no order, and a
    // distracted one works none either.
    if (n.Distracted(i) || n.Find(i)) continue;
    if (n[i].Plays == Role::Killer && orders.Killer && n.Alive(orders.Killer->Target))
      in.Kills.push_back({orders.Killer->Target, Role::Killer, {}});
    if (n[i].Plays == Role::Bodyguard && orders.Guard && n.Alive(orders.Guard->Target))
      in.Guarded = orders.Guard->Target;
  }
  MafiaShot(n, in, out, in.Kills);

  // dead stops a second attack on the same seat from making news twice; healedSaid gives one
  // Healed news per saved seat, however many attacks it survived.
  std::set<SeatNo> dead, healedSaid;
  auto alive = [&](SeatNo i) { return n.Alive(i) && !dead.count(i); };
  bool shielded = false;  // the bodyguard shields once a night
  for (const Kill& k : in.Kills) {
    if (!alive(k.Target)) continue;
    SeatNo victim = k.Target;
    std::optional<SeatNo> guard;
    // The shield goes to the last living bodyguard in seating order who is not the ward; once it
    // is used, later attacks on the ward hit the ward.
    if (!shielded && k.Target == in.Guarded)
      for (SeatNo i : n.Living())
        if (n[i].Plays == Role::Bodyguard && i != k.Target && alive(i)) guard = i;
    if (guard) {
      shielded = true;
      victim = *guard;
    }
    // The heal is tested on the victim after the swap, so a healed bodyguard who stepped in
    // survives as well.
    if (victim == in.Healed) {
      if (healedSaid.insert(victim).second)
        out.Morning.push_back({MorningNews::Kind::Healed, victim, Role::Civilian, {}, -1});
      continue;
    }
    dead.insert(victim);
    if (guard)
      out.Morning.push_back(
          {MorningNews::Kind::DiedGuarding, victim, Role::Bodyguard, {}, k.Target});
    else
      out.Morning.push_back({MorningNews::Kind::Killed, victim, k.By, k.Phrase});
  }
  return out;
}

}  // namespace host
