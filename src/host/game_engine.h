// SPDX-License-Identifier: GPL-3.0-or-later
// The game master's rules as a pure state machine: nicknames and command texts in,
// sentences, private answers and channel modes out. No sockets, no clock of its own:
// the caller passes the time of every input and calls Tick, so a whole game runs in a
// unit test in microseconds and a seed replays it exactly.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_roles.h"
#include "host/pace.h"
#include "host/round.h"
#include "host/sentences.h"

namespace host {

// What the game master does to the channel's modes: moderation (+m) for a game, and a
// voice (+v) for each player at the table.
enum class ChannelMode { Moderate, Unmoderate, Voice, Devoice };

struct Out {
  enum class Kind { Channel, Private, Mode };
  Kind To;
  std::string Target;  // the nick of a private answer or of a voice; empty otherwise
  std::string Text;    // a sentence or an answer
  std::string Event;   // for a sentence: the event it means; empty otherwise
  ChannelMode Change = ChannelMode::Moderate;  // for a mode
};

// The mode line's text after the channel: "+m", "-v Nick" ...
std::string ModeText(const Out& o);

enum class Stage {
  Idle,
  Registration,
  Dealing,
  Night,
  Nomination,
  Vote,
  Defence,
  FinalVote,
  GameOver
};
// The stages of a game being played, from the deal to the last vote.
inline bool GameStage(Stage s) {
  return s == Stage::Dealing || s == Stage::Night || s == Stage::Nomination || s == Stage::Vote ||
         s == Stage::Defence || s == Stage::FinalVote;
}

// One finished game as the host saw it.
struct GameResult {
  int Number = 0;
  Winner Won = Winner::Draw;
  int Nights = 0;
  int Days = 0;         // days that began
  int Nominations = 0;  // nomination rounds, the repeated ones of a day included
  std::vector<std::pair<std::string, Role>> Roles;  // every seat, in seating order
  std::vector<Departure> Departures;
};

class GameEngine {
 public:
  GameEngine(Pace pace, uint64_t seed, int minPlayers = 4, int maxPlayers = 20);

  // Opens the first registration (and, after a lost link, a fresh one: the game that
  // was running is dropped without a result).
  void Start(int64_t now);
  void OnChannel(std::string_view nick, std::string_view text, int64_t now);
  void OnPrivate(std::string_view nick, std::string_view text, int64_t now);
  // A user left the channel or the network.
  void OnLeave(std::string_view nick, int64_t now);
  void OnNick(std::string_view from, std::string_view to, int64_t now);
  // Ends phases whose time has come.
  void Tick(int64_t now);

  std::vector<Out> TakeOutput();
  std::vector<GameResult> TakeResults();

  Stage Phase() const { return stage_; }
  int64_t Deadline() const { return deadline_; }
  // After the last game asked for the engine opens no new registration.
  void StopAfterThisGame() { lastGame_ = true; }

  const std::vector<Seat>& Seats() const { return round_.Seats; }
  int Night() const { return round_.Night; }
  int Day() const { return round_.Day; }

 private:
  // Output.
  void Say(const Sentence& s);
  void Tell(SeatNo seat, const Sentence& s);
  void Tell(std::string_view nick, const Sentence& s);
  void Refuse(std::string_view nick, refuse::Why why, int64_t now);
  void Mode(ChannelMode m, std::string_view nick = {});

  Seat& At(SeatNo n) { return round_.Seats[static_cast<size_t>(n)]; }
  const std::string& Nick(SeatNo n) { return At(n).Nick; }
  std::optional<SeatNo> Find(std::string_view nick) const;
  std::optional<SeatNo> FindAlive(std::string_view nick) const;
  bool IsAlive(SeatNo n) const;
  std::vector<SeatNo> Alive() const;
  int CountAlive(Role r) const;
  void EraseSeat(SeatNo n);  // before the deal is done: later seats move up

  // Registration and dealing.
  void OpenRegistration(int64_t now);
  void CloseRegistration(int64_t now);
  void Register(std::string_view nick, int64_t now);
  void Unregister(std::string_view nick, int64_t now);
  void OfferNext(int64_t now);
  void Answer(std::string_view nick, bool yes, int64_t now);
  void FinishDeal(int64_t now);
  void TellMafia(const std::vector<SeatNo>& to);
  void OnPrivateGame(std::string_view nick, std::string_view text, int64_t now);

  // Night.
  void BeginNight(int64_t now);
  void NightMove(SeatNo who, std::string_view target, bool second, int64_t now);
  bool NightDone() const;
  void EndNight(int64_t now);

  // Day.
  void BeginDay(int64_t now, bool sameDay);
  void Nominate(SeatNo who, std::string_view target, int64_t now);
  void EndNomination(int64_t now);
  void CastVote(SeatNo who, bool yes, int64_t now);
  void EndVote(int64_t now);
  void EndDefence(int64_t now);
  void EndFinalVote(int64_t now);
  void AfterDay(int64_t now);

  // Departures and the end.
  void Depart(SeatNo s, How how);
  bool CheckEnd(int64_t now);
  void EndGame(Winner w, int64_t now);
  void ClearTable(int64_t now);
  void Order(SeatNo who, std::string_view args, bool killer, int64_t now);
  void Replace(SeatNo who, int64_t now);
  void MarkIdle(const std::set<SeatNo>& acted, bool night);

  Pace pace_;
  Rng rng_;
  int minPlayers_, maxPlayers_;
  Stage stage_ = Stage::Idle;
  int64_t deadline_ = 0, reminder_ = 0;
  bool lastGame_ = false;
  int games_ = 0;

  Round round_;
  // Onlookers who offered to take a seat ("!заменю"), in the order they offered.
  std::vector<std::string> volunteers_;
  std::map<std::string, int64_t> lastRefusal_;  // flood control, by folded nickname

  std::vector<Out> out_;
  std::vector<GameResult> results_;
};

}  // namespace host
