// SPDX-License-Identifier: GPL-3.0-or-later
// One player record of the board, and the card handle that the window attaches to it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cp1251.h"

// The window's card for a record. The logic only hides it and frees it with the record.
class CardHandle {
 public:
  virtual ~CardHandle() = default;
  virtual void Hide() = 0;
};

// What the player's own latest act in this part of the game did to a card.
enum class OwnMark : uint8_t {
  None,
  Nominated,     // the player named this card in the nomination
  VotedFor,      // the player voted for the execution of this candidate
  VotedAgainst,  // ... against it
  NightTarget,   // the player's night move went to this card
};

struct TPL {
  int32_t Index = 0;  // position in Players, from 0
  bool Seen = false;  // scratch flag of the bot's player list sync
  std::unique_ptr<CardHandle> Card;
  int32_t RoleIcon = 0;  // image index of the role mark; -1 = none
  bool IsMe = false;     // made from exactly the own nickname
  int32_t Votes = 0;     // plain count, or for*100+against on the accused card
  std::string Name;      // at most 20 bytes
  int32_t Number = 0;    // number in the black circle; -1 = none
  // The player left the game: the card stays in its place, greyed, with the role the
  // bot named, until the game ends; gestures on it do nothing.
  bool Departed = false;
  OwnMark Mine = OwnMark::None;
};

// The bot's night card: a pseudo player the residents may nominate instead of a person.
inline constexpr std::string_view kNightCardName = "!ночь"_cp;
