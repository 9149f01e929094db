// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs, registration, dealing, departures and the end of a game.
#include "host/game_engine.h"

#include <algorithm>
#include <limits>

#include "host/mode_changes.h"
#include "platform/cp1251.h"

namespace host {
namespace {

// A player who floods the host with misplaced commands gets one answer a second.
constexpr int64_t kRefusalGap = 1000;

// Milliseconds to whole seconds, rounded up: 1500 gives 2.
int Seconds(int64_t ms) {
  return static_cast<int>((ms + 999) / 1000);
}

// substr clamps to the text's length, so a text shorter than the prefix simply compares unequal.
bool Starts(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// Voice and devoice carry the target nick, while moderation changes take none. The final return is
// reached only for a value outside the enumeration.
std::string ModeText(const Out& o) {
  switch (o.Change) {
    case ChannelMode::Moderate:
      return "+m";
    case ChannelMode::Unmoderate:
      return "-m";
    case ChannelMode::Voice:
      return "+v " + o.Target;
    case ChannelMode::Devoice:
      return "-v " + o.Target;
  }
  return {};
}

GameEngine::GameEngine(Pace pace, uint64_t seed, int minPlayers, int maxPlayers)
    : pace_(pace), rng_(seed), minPlayers_(std::max(minPlayers, 2)), maxPlayers_(maxPlayers) {}

// ---- output

void GameEngine::Say(const Sentence& s) {
  out_.push_back({Out::Kind::Channel, {}, s.Text, s.Event});
}
void GameEngine::Tell(SeatNo seat, const Sentence& s) {
  Tell(Nick(seat), s);
}
void GameEngine::Tell(std::string_view nick, const Sentence& s) {
  out_.push_back({Out::Kind::Private, std::string(nick), s.Text, s.Event});
}
void GameEngine::Mode(ChannelMode m, std::string_view nick) {
  out_.push_back({Out::Kind::Mode, std::string(nick), {}, {}, m});
}
void GameEngine::Refuse(std::string_view nick, refuse::Why why, int64_t now) {
  // Refusals are throttled per folded nickname, so case variants share one slot. The first always
  // goes out. For refusals at 0, 400 and 1200 ms, the first and the third are sent.
  auto [it, fresh] = lastRefusal_.try_emplace(Lower(std::string(nick)), now);
  if (!fresh && now - it->second < kRefusalGap) return;
  it->second = now;
  out_.push_back({Out::Kind::Private, std::string(nick), refuse::Text(why), {}});
}

std::vector<Out> GameEngine::TakeOutput() {
  // The queue is moved out and left empty, so a second call returns only what was queued since.
  return std::exchange(out_, {});
}
std::vector<GameResult> GameEngine::TakeResults() {
  return std::exchange(results_, {});
}

// ---- the table

std::optional<SeatNo> GameEngine::Find(std::string_view nick) const {
  // A linear search by SameNick over every seat, living or dead, dealt or not. The index is the
  // seat number.
  for (size_t i = 0; i < round_.Seats.size(); ++i)
    if (SameNick(round_.Seats[i].Nick, nick)) return static_cast<SeatNo>(i);
  return std::nullopt;
}
bool GameEngine::IsAlive(SeatNo n) const {
  const Seat& s = round_.Seats[static_cast<size_t>(n)];
  // A seat counts as alive only once it is dealt, so during dealing Alive and FindAlive find
  // nobody.
  return s.Alive && s.Dealt;
}
std::optional<SeatNo> GameEngine::FindAlive(std::string_view nick) const {
  auto n = Find(nick);
  return n && IsAlive(*n) ? n : std::nullopt;
}
std::vector<SeatNo> GameEngine::Alive() const {
  std::vector<SeatNo> v;
  // Ascending seat numbers, that is, seating order.
  for (SeatNo i = 0; i < static_cast<SeatNo>(round_.Seats.size()); ++i)
    if (IsAlive(i)) v.push_back(i);
  return v;
}
int GameEngine::CountAlive(Role r) const {
  int n = 0;
  for (SeatNo i : Alive()) n += round_.Seats[static_cast<size_t>(i)].Plays == r;
  return n;
}

void GameEngine::EraseSeat(SeatNo n) {
  // Every later seat moves down one, so each stored seat number is remapped. Erasing seat 2 turns
  // 3 into 2 and 5 into 4, and drops 2 from every Declined set. An offer held by seat n must be
  // taken out first, as OnLeave does, since its key would stay n.
  round_.Seats.erase(round_.Seats.begin() + n);
  auto later = [n](SeatNo k) { return k > n ? k - 1 : k; };
  auto renumber = [&](Slot& slot) {
    std::set<SeatNo> declined;
    for (SeatNo k : slot.Declined)
      if (k != n) declined.insert(later(k));
    slot.Declined = std::move(declined);
  };
  std::map<SeatNo, Slot> offers;
  for (auto& [k, slot] : round_.Offers) {
    renumber(slot);
    offers.emplace(later(k), std::move(slot));
  }
  round_.Offers = std::move(offers);
  // Slots waiting to be offered get their Declined sets remapped too.
  for (auto& slot : round_.Slots) renumber(slot);
}

// ---- inputs

void GameEngine::Start(int64_t now) {
  // A game cut off by a lost link is closed on the channel before the new registration.
  if (GameStage(stage_) || stage_ == Stage::GameOver) Mode(ChannelMode::Unmoderate);
  // Seats still alive from a cut-off game lose their voice before OpenRegistration resets the
  // round.
  if (stage_ != Stage::Idle)
    for (const auto& s : round_.Seats)
      if (s.Alive) Mode(ChannelMode::Devoice, s.Nick);
  OpenRegistration(now);
}

void GameEngine::OnChannel(std::string_view nick, std::string_view text, int64_t now) {
  if (text.empty() || text[0] != '!') return;  // table talk
  // Registration commands are handled before the seat lookup and work for anyone.
  if (text == "!reg") return Register(nick, now);
  if (text == "!unreg") return Unregister(nick, now);
  if (text == "!!") {
    // The double-'!' command opens a registration only when idle.
    if (stage_ == Stage::Idle) return OpenRegistration(now);
    if (stage_ == Stage::Registration) return Say(say::RegistrationRunning());
    return Refuse(nick, refuse::Why::GameRunning, now);
  }
  const auto who = FindAlive(nick);
  const bool yes = text == "!да"_cp, no = text == "!нет"_cp;
  // During dealing, yes or no answers a role offer. During a vote it is a ballot, which needs a
  // living player who is not the accused.
  if (yes || no) {
    if (stage_ == Stage::Dealing) return Answer(nick, yes, now);
    if (stage_ != Stage::Vote && stage_ != Stage::FinalVote)
      return Refuse(nick, refuse::Why::NotNow, now);
    if (!who || who == round_.Accused) return Refuse(nick, refuse::Why::NotIn, now);
    return CastVote(*who, yes, now);
  }
  if (text == "!все"_cp) {
    // Only the accused can end their own defence before its deadline.
    if (stage_ != Stage::Defence) return Refuse(nick, refuse::Why::NotNow, now);
    if (!who || who != round_.Accused) return Refuse(nick, refuse::Why::NotYourDefence, now);
    return EndDefence(now);
  }
  // Anything else is a nomination and needs the nomination stage and a living player.
  if (stage_ != Stage::Nomination) return Refuse(nick, refuse::Why::NotNow, now);
  if (!who) return Refuse(nick, refuse::Why::NotIn, now);
  if (text == "!!ночь"_cp) return Nominate(*who, {}, now);
  // A single word after one '!' names the nominee: "!Bob" nominates Bob, while "!!x" or "!a b" is
  // refused as unknown.
  if (text.size() > 1 && text[1] != '!' && text.find(' ') == std::string_view::npos)
    return Nominate(*who, text.substr(1), now);
  Refuse(nick, refuse::Why::Unknown, now);
}

void GameEngine::OnPrivate(std::string_view nick, std::string_view text, int64_t now) {
  // Registration commands in private act exactly as in the channel.
  if (text == "!reg" || text == "!unreg" || text == "!!") return OnChannel(nick, text, now);
  if (text == "!да"_cp || text == "!нет"_cp) {
    // Answers to role offers may come privately, but only during dealing. Ballots are not accepted
    // here.
    if (stage_ != Stage::Dealing) return Refuse(nick, refuse::Why::NotNow, now);
    return Answer(nick, text == "!да"_cp, now);
  }
  const auto who = FindAlive(nick);
  if (text == "!замена"_cp || text == "!заменить"_cp) {
    if (!who || !GameStage(stage_)) return Tell(nick, say::ReplaceRefused());
    return Replace(*who, now);
  }
  if (text == "!заменю"_cp) {
    // A volunteer must hold no seat at all, living or dead. They are listed once whatever the case
    // of the nick.
    if (Find(nick) || !GameStage(stage_)) return Tell(nick, say::ReplaceRefused());
    if (std::none_of(volunteers_.begin(), volunteers_.end(),
                     [&](const std::string& v) { return SameNick(v, nick); }))
      volunteers_.emplace_back(nick);
    return Tell(nick, say::ReplaceAccepted());
  }
  OnPrivateGame(nick, text, now);
}

// Phrases, orders and night moves.
void GameEngine::OnPrivateGame(std::string_view nick, std::string_view text, int64_t now) {
  const auto who = FindAlive(nick);
  if (Starts(text, "!фраза"_cp)) {
    // A phrase is kept only at night, from a living player whose role has a night move. It is cut
    // to 200 bytes, and an empty one leaves any earlier phrase in place.
    if (stage_ != Stage::Night || !who || Info(At(*who).Plays).Night == Move::None)
      return Refuse(nick, refuse::Why::NotNow, now);
    // std::min covers the bare command with no space after it, which yields an empty phrase.
    const auto phrase = text.substr(std::min(text.size(), "!фраза "_cp.size()));
    if (!phrase.empty()) round_.Moves.Phrases[*who] = std::string(phrase.substr(0, 200));
    return;
  }
  const bool toKiller = Starts(text, "!киллер "_cp), toGuard = Starts(text, "!охрана "_cp);
  // Orders to the killer or the guard pass the text after the prefix to Order; the stage is not
  // checked here.
  if (toKiller || toGuard) {
    if (!who) return Refuse(nick, refuse::Why::NotIn, now);
    return Order(*who, text.substr(toKiller ? "!киллер "_cp.size() : "!охрана "_cp.size()),
                 toKiller, now);
  }
  // A night move is one word: "!Bob" picks Bob, and "!!Bob" is the second kind of move on Bob.
  if (text.size() < 2 || text[0] != '!' || text.find(' ') != std::string_view::npos)
    return Refuse(nick, refuse::Why::Unknown, now);
  if (stage_ != Stage::Night) return Refuse(nick, refuse::Why::NotNow, now);
  if (!who) return Refuse(nick, refuse::Why::NotIn, now);
  const bool second = text[1] == '!';
  NightMove(*who, text.substr(second ? 2 : 1), second, now);
}

void GameEngine::OnLeave(std::string_view nick, int64_t now) {
  // A leaver is dropped from the volunteers whether or not they held a seat.
  std::erase_if(volunteers_, [&](const std::string& v) { return SameNick(v, nick); });
  const auto n = Find(nick);
  if (!n) return;
  if (stage_ == Stage::Registration) return Unregister(nick, now);
  Seat& s = At(*n);
  if (stage_ == Stage::Dealing) {
    // A pending offer goes back as it is, with its Declined set. An accepted special role goes
    // back as a fresh slot with no refusals, and a civilian gives back nothing. The seat is then
    // erased and offers go out again.
    if (auto o = round_.Offers.find(*n); o != round_.Offers.end()) {
      round_.Slots.push_back(o->second);
      round_.Offers.erase(o);
    } else if (s.Dealt && s.Plays != Role::Civilian) {
      round_.Slots.push_back({s.Plays, s.MafiaNo, {}});
    }
    EraseSeat(*n);
    OfferNext(now);
    return;
  }
  // Dead players and stages outside a game need nothing more.
  if (!GameStage(stage_) || !s.Alive) return;
  const bool wasAccused = n == round_.Accused;
  Say(say::Left(s.Plays, s.Nick));
  Depart(*n, How::Left);
  if (CheckEnd(now)) return;
  // If the leaver was on trial in any voting or defence stage, the day ends at once and night
  // falls.
  if (wasAccused &&
      (stage_ == Stage::Vote || stage_ == Stage::Defence || stage_ == Stage::FinalVote))
    return AfterDay(now);
  // Whoever was still awaited may now be complete.
  if (stage_ == Stage::Night && NightDone()) return EndNight(now);
  if (stage_ == Stage::Nomination && round_.Nominated.size() >= Alive().size())
    return EndNomination(now);
}

void GameEngine::OnNick(std::string_view from, std::string_view to, int64_t now) {
  (void)now;
  for (auto& v : volunteers_)
    if (SameNick(v, from)) v = std::string(to);
  const auto n = Find(from);
  if (!n) return;
  // Everything of the game is keyed by seat: the seat's name is all that changes.
  At(*n).Nick = std::string(to);
  // The change is announced only for a seat marked alive, outside Idle and GameOver.
  if (At(*n).Alive && stage_ != Stage::Idle && stage_ != Stage::GameOver)
    Say(say::NickChanged(from, to));
}

void GameEngine::Tick(int64_t now) {
  // A zero deadline means nothing is timed. Before a deadline only the registration reminder can
  // fire, and only if at least half a reminder period remains. With a 30 s reminder and 10 s left,
  // the reminder is skipped.
  if (deadline_ == 0 || now < deadline_) {
    if (stage_ == Stage::Registration && now >= reminder_) {
      reminder_ = now + pace_.Reminder;
      if (deadline_ - now >= pace_.Reminder / 2)
        Say(say::RegistrationGoesOn(Seconds(deadline_ - now)));
    }
    return;
  }
  // Each stage's deadline hands over to that stage's ending. Idle with a deadline means the pause
  // between games has run out.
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
  // Everything of the last round, and every volunteer, is discarded.
  round_ = Round{};
  volunteers_.clear();
  stage_ = Stage::Registration;
  deadline_ = now + pace_.Registration;
  reminder_ = now + pace_.Reminder;
  Say(say::RegistrationOpens(Seconds(pace_.Registration)));
}

void GameEngine::Register(std::string_view nick, int64_t now) {
  if (stage_ != Stage::Registration)
    return Refuse(
        nick, stage_ == Stage::Idle ? refuse::Why::NotRegistration : refuse::Why::GameRunning, now);
  // A nick already seated, in any case, is refused. The table holds at most maxPlayers_ seats.
  if (Find(nick)) return Refuse(nick, refuse::Why::AlreadyIn, now);
  if (static_cast<int>(round_.Seats.size()) >= maxPlayers_)
    return Refuse(nick, refuse::Why::Full, now);
  round_.Seats.push_back({std::string(nick)});
  Mode(ChannelMode::Voice, nick);
  Tell(nick, say::Registered());
}

void GameEngine::Unregister(std::string_view nick, int64_t now) {
  const auto n = Find(nick);
  if (stage_ == Stage::Registration) {
    if (!n) return Refuse(nick, refuse::Why::NotIn, now);
    Mode(ChannelMode::Devoice, Nick(*n));
    EraseSeat(*n);
    return;
  }
  // Leaving a running game is leaving the table.
  if (n && At(*n).Alive && GameStage(stage_)) return OnLeave(nick, now);
  Refuse(nick, stage_ == Stage::Idle ? refuse::Why::NotRegistration : refuse::Why::NotIn, now);
}

void GameEngine::CloseRegistration(int64_t now) {
  const int n = static_cast<int>(round_.Seats.size());
  // With too few players, the number still needed is announced, voices are taken back and the
  // engine idles. It reopens after BetweenGames, unless this was the last game, in which case a
  // zero deadline keeps it idle.
  if (n < minPlayers_) {
    Say(say::Stopped(minPlayers_ - n));
    for (auto& s : round_.Seats) Mode(ChannelMode::Devoice, s.Nick);
    round_.Seats.clear();
    stage_ = Stage::Idle;
    deadline_ = lastGame_ ? 0 : now + pace_.BetweenGames;
    return;
  }
  Say(say::RegistrationClosed(n));
  Mode(ChannelMode::Moderate);
  // Every non-civilian role becomes a slot, and mobsters are numbered 1, 2, 3 in the order they
  // appear.
  int mafiaNo = 0;
  for (int i = 0; i < n; ++i) {
    const Role r = SeatRole(i);
    if (r != Role::Civilian) round_.Slots.push_back({r, r == Role::Mobster ? ++mafiaNo : 0, {}});
  }
  stage_ = Stage::Dealing;
  deadline_ = now + pace_.Deal;
  OfferNext(now);
}

// ---- dealing: each special role is offered to one free player at a time; a refused
// role goes to another, and what is left when time runs out is assigned.

void GameEngine::OfferNext(int64_t now) {
  // Each slot goes to a random seat that is undealt, holds no pending offer and has not declined
  // it; a slot with no such seat waits. Offers are recorded as the loop goes, so the next slot
  // can't land on a seat just offered one.
  std::vector<Slot> waiting;
  for (auto& slot : round_.Slots) {
    std::vector<SeatNo> free;
    for (SeatNo i = 0; i < static_cast<SeatNo>(round_.Seats.size()); ++i)
      if (!At(i).Dealt && !round_.Offers.count(i) && !slot.Declined.count(i)) free.push_back(i);
    if (free.empty()) {
      waiting.push_back(std::move(slot));
      continue;
    }
    const SeatNo to = free[static_cast<size_t>(rng_.Below(static_cast<int>(free.size())))];
    Tell(to, say::Offer(slot.Plays, slot.MafiaNo));
    round_.Offers.emplace(to, std::move(slot));
  }
  round_.Slots = std::move(waiting);
  // The deal is complete when nothing is on offer and nothing is waiting.
  if (round_.Offers.empty() && round_.Slots.empty()) FinishDeal(now);
}

void GameEngine::Answer(std::string_view nick, bool yes, int64_t now) {
  const auto n = Find(nick);
  auto it = n ? round_.Offers.find(*n) : round_.Offers.end();
  // Only a seat holding an offer can answer.
  if (it == round_.Offers.end()) return Refuse(nick, refuse::Why::NotNow, now);
  Slot slot = std::move(it->second);
  round_.Offers.erase(it);
  Seat& s = At(*n);
  // Accepting deals the role at once. Declining returns the slot with this seat excluded, for
  // OfferNext to try another seat.
  if (yes) {
    s.Plays = slot.Plays;
    s.MafiaNo = slot.MafiaNo;
    s.Dealt = true;
    Tell(s.Nick, say::RoleConfirmed());
  } else {
    slot.Declined.insert(*n);
    round_.Slots.push_back(std::move(slot));
  }
  OfferNext(now);
}

void GameEngine::FinishDeal(int64_t now) {
  // Unanswered offers stand; the roles nobody took go to whoever is left.
  for (auto& [seat, slot] : round_.Offers) round_.Slots.push_back(std::move(slot));
  round_.Offers.clear();
  auto assign = [&](Seat& s, Role r, int mafiaNo) {
    s.Plays = r;
    s.MafiaNo = mafiaNo;
    s.Dealt = true;
    Tell(s.Nick, say::Assigned(r));
  };
  // Leftover slots, refused ones included, are forced on random undealt seats regardless of
  // Declined. If roles outnumber undealt seats, the rest are dropped.
  for (auto& slot : round_.Slots) {
    std::vector<Seat*> free;
    for (auto& s : round_.Seats)
      if (!s.Dealt) free.push_back(&s);
    if (free.empty()) break;
    assign(*free[static_cast<size_t>(rng_.Below(static_cast<int>(free.size())))], slot.Plays,
           slot.MafiaNo);
  }
  round_.Slots.clear();
  // Every seat still undealt becomes a civilian.
  for (auto& s : round_.Seats)
    if (!s.Dealt) assign(s, Role::Civilian, 0);

  Say(say::RolesDealt());
  std::vector<SeatNo> mafia;
  // Every seat on the mafia side receives the same list.
  for (SeatNo i = 0; i < static_cast<SeatNo>(round_.Seats.size()); ++i)
    if (MafiaSide(At(i).Plays)) mafia.push_back(i);
  TellMafia(mafia);
  if (!CheckEnd(now)) BeginNight(now);
}

// The мафия in its numbering, then the journalist and the lawyer, told to `to`.
void GameEngine::TellMafia(const std::vector<SeatNo>& to) {
  std::vector<std::pair<int, std::string>> mob;
  std::string journalist, lawyer;
  // If several seats play journalist or lawyer, the last one in seating order is named.
  for (const auto& s : round_.Seats) {
    if (s.Plays == Role::Mobster) mob.emplace_back(s.MafiaNo, s.Nick);
    if (s.Plays == Role::Journalist) journalist = s.Nick;
    if (s.Plays == Role::Lawyer) lawyer = s.Nick;
  }
  // Mobsters are listed by their MafiaNo, not by seat.
  std::stable_sort(mob.begin(), mob.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto& m : mob) names.push_back(m.second);
  const Sentence list = say::MafiaList(names, journalist, lawyer);
  for (SeatNo n : to) Tell(n, list);
}

}  // namespace host
