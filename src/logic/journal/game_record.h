// SPDX-License-Identifier: GPL-3.0-or-later
// One game as the client followed it, built from the bot's events: what the journal keeps
// and what the player's record is counted from. Text is CP1251, as everywhere in the logic.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The winner the bot announced at the end ("AE0"); the numbers are the bot's own.
enum class Winner : uint8_t { Unknown = 0, Town = 1, Mafia = 2, Maniac = 3, Draw = 4 };

// Why a player left the table.
enum class DepartureCause : uint8_t {
  Left = 0,           // "Игру покинул": left or was replaced
  Executed = 1,       // "Казнен": the residents' vote
  KilledAtNight = 2,  // "Ночью погиб"
  Idle = 3,           // removed for idleness
};

// How the record came to its end.
enum class GameEnd : uint8_t {
  Over = 0,             // the bot announced the result
  ChannelStopped = 1,   // the channel left its game mode without a result
  NewRegistration = 2,  // the bot opened or stopped registration without a result
  LinkLost = 3,         // the link to the server ended
  Closing = 4,          // the client was closed
};

// The game from the player's side.
enum class Outcome : uint8_t {
  Watched = 0,  // the player did not take part
  Won = 1,
  Lost = 2,
  Draw = 3,
  Unfinished = 4,  // cut short: never counted as won or lost
  Unknown = 5,     // the player's side was never learnt
};

struct Departure {
  std::string Name;
  int Role = -1;  // role number, -1 unknown
  DepartureCause Cause = DepartureCause::Left;
  int Night = 0;  // the night or day it happened in, as counted so far
  int Day = 0;
};

struct FinalRole {
  std::string Name;
  int Role = -1;
};

struct GameRecord {
  uint64_t Key = 0;  // unique across clients and sessions; the event page refers to it
  std::string Channel, GameMaster;
  int64_t Started = 0, Ended = 0;  // seconds since the epoch
  int Nights = 0, Days = 0;        // the bot's own count where it gave one
  std::vector<std::string> Players;
  std::vector<Departure> Departures;  // in order
  std::vector<FinalRole> FinalRoles;  // the bot's list at the end
  Winner Won = Winner::Unknown;
  GameEnd End = GameEnd::Over;
  bool TookPart = false;
  int MyRole = -1;
  bool Survived = false;
  std::vector<std::string> Page;  // the event list's lines of this game
};

// The side a role plays for: the мафия with its journalist and lawyer, the maniac alone,
// everyone else with the town.
Winner SideOf(int role);
// What the game was for the player.
Outcome OutcomeOf(const GameRecord& g);
