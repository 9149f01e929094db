// SPDX-License-Identifier: GPL-3.0-or-later
// The action timer: runs the delayed actions a few ticks after they were asked for
// (the disconnect after a refused login, the return of the replacement button) and
// makes the side panel's tabs blink while a conversation holds unread lines.
#pragma once

#include <functional>

struct ClientState;
class Connection;

class DelayedActions {
 public:
  // Entries: first byte the ticks left (1 to 255), second byte the action letter.
  static constexpr char kDisconnect = 'D';        // SB1 while the link is open
  static constexpr char kReplacement = 'Z';       // SBCh enabled again
  static constexpr char kGameMasterSilent = 'W';  // no word of the bot since the join

  DelayedActions(ClientState& s, Connection& conn) : s_(s), conn_(conn) {}

  // ActionTimer's tick, every 700 ms while Busy().
  void ActionTimerTimer();
  // Whether a tick would do anything: an action counts down, a tab blinks or must be
  // put back at rest, the link waits for the answer to its PING or a SASL exchange
  // for its deadline. The window runs
  // ActionTimer only then, so an idle client does not wake up for nothing.
  bool Busy() const;

 private:
  void Blink();
  void Run(char action);

  ClientState& s_;
  Connection& conn_;
};
