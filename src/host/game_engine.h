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
#include "host/sentences.h"

namespace host {

struct Out {
  enum class Kind { Channel, Private, Mode };
  Kind To;
  std::string Target;  // the nick of a private answer; empty for the channel
  std::string Text;    // a sentence, an answer, or a channel mode such as "+v Nick"
  std::string Event;   // for a sentence: the event it means; empty otherwise
};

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

enum class How { Executed, KilledAtNight, Left, Removed };
struct Departure {
  std::string Nick;
  Role Seat;
  How Way;
  int Night;  // the number of the night or day on which it happened
  int Day;
};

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

  struct Seat {
    std::string Nick;
    Role Plays = Role::Civilian;
    bool Dealt = false;
    bool Alive = true;
    int MafiaNo = 0;
    int Idle = 0;  // phases in a row in which the player was asked to act and did not
    bool Warned = false;
  };
  const std::vector<Seat>& Seats() const { return seats_; }
  int Night() const { return night_; }
  int Day() const { return day_; }

 private:
  // Output.
  void Say(const Sentence& s);
  void Tell(std::string_view nick, const Sentence& s);
  void Refuse(std::string_view nick, refuse::Why why, int64_t now);
  void Mode(std::string text);

  Seat* Find(std::string_view nick);
  Seat* FindAlive(std::string_view nick);
  std::vector<Seat*> Alive();
  int CountAlive(Role r);

  // Registration and dealing.
  void OpenRegistration(int64_t now);
  void CloseRegistration(int64_t now);
  void Register(std::string_view nick, int64_t now);
  void Unregister(std::string_view nick, int64_t now);
  void OfferNext(int64_t now);
  void Answer(std::string_view nick, bool yes, int64_t now);
  void FinishDeal(int64_t now);

  // Night.
  void BeginNight(int64_t now);
  void NightMove(Seat& who, std::string_view target, bool second, int64_t now);
  bool NightDone() const;
  void EndNight(int64_t now);

  // Day.
  void BeginDay(int64_t now, bool sameDay);
  void Nominate(Seat& who, std::string_view target, int64_t now);
  void EndNomination(int64_t now);
  void CastVote(Seat& who, bool yes, int64_t now);
  void EndVote(int64_t now);
  void EndDefence(int64_t now);
  void EndFinalVote(int64_t now);
  void AfterDay(int64_t now);

  // Departures and the end.
  void Depart(Seat& s, How how);
  bool CheckEnd(int64_t now);
  void EndGame(Winner w, int64_t now);
  void ClearTable(int64_t now);
  void Order(Seat& who, std::string_view args, bool killer, int64_t now);
  void Replace(Seat& who, int64_t now);
  void MarkIdle(const std::set<std::string>& acted, bool night);

  Pace pace_;
  Rng rng_;
  int minPlayers_, maxPlayers_;
  Stage stage_ = Stage::Idle;
  int64_t deadline_ = 0, reminder_ = 0;
  bool lastGame_ = false;
  int games_ = 0;

  std::vector<Seat> seats_;
  int night_ = 0, day_ = 0, nominations_ = 0, renominations_ = 0;
  std::vector<Departure> departures_;

  // Dealing: the roles still to hand out, open offers and refusals.
  struct Slot {
    Role Plays;
    int MafiaNo;
    std::set<std::string> Declined;
  };
  std::vector<Slot> slots_;
  std::map<std::string, Slot> offers_;  // nick -> the role offered and not yet answered

  // Night moves: who acted on whom ("!!" moves kept apart).
  struct Pick {
    std::string Target;
    bool Second = false;
  };
  std::map<std::string, Pick> moves_;
  std::set<Role> announced_;
  std::map<std::string, std::string> phrases_;
  struct Bid {
    std::string Target;
    uint64_t Amount = 0;
  };
  std::optional<Bid> killerOrder_, guardOrder_;

  // Day: nominations (voter -> nick, or empty for night) and votes on the accused.
  std::map<std::string, std::string> nominated_;
  std::string accused_;
  std::map<std::string, bool> votes_;

  std::set<std::string> volunteers_;
  std::map<std::string, int64_t> lastRefusal_;

  std::vector<Out> out_;
  std::vector<GameResult> results_;
};

}  // namespace host
