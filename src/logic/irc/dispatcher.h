// SPDX-License-Identifier: GPL-3.0-or-later
// The dispatcher: takes received lines from InQueue on the main thread, splits them
// and routes them: the bot's sentences and NickServ's notices through the template
// table into events, chat into CL or a private conversation, and membership, modes,
// replies and the closing line to the channel handlers.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "logic/irc/irc_line.h"

struct ClientState;
class ChannelEvents;

class Dispatcher {
 public:
  using Clock = std::chrono::steady_clock;
  // The work one slice may do before it yields to painting and input. A burst is
  // worked off in slices of this length, in arrival order, as fast as the lines can be
  // handled.
  static constexpr std::chrono::milliseconds kTickBudget{20};

  Dispatcher(ClientState& s, ChannelEvents& events, std::string log2Path = "log2.txt")
      : s_(s), events_(events), log2Path_(std::move(log2Path)) {}

  // One slice of received lines: handles them for at most `budget` (at least one line
  // per slice); returns how many were taken. Lines still waiting are left for the next
  // slice: Pending() says so.
  int Timer1Timer(Clock::duration budget = kTickBudget);
  bool Pending() const;

  // Called when a tick leaves InQueue empty: whatever waited for the lines before it
  // (the report of a link's end) may go on.
  std::function<void()> Drained;
  // The clock the budget is measured with: the session's.
  std::function<Clock::time_point()> Now = [] { return Clock::now(); };
  // Splits and handles one line. Lines of any shape are handled or ignored.
  void Dispatch(std::string_view line);

 private:
  void Route(std::string_view line);
  void RouteMessage(const IrcLineView& l);
  // `alone`: the bot said it to the player, not in the channel.
  void BotSentence(std::string_view text, bool alone);
  void Decode();

  ClientState& s_;
  ChannelEvents& events_;
  std::string log2Path_;
  std::string event_;  // reused for every ParseMsg result
  // What the line told the clock: a part of the game began, the seconds it has.
  struct ClockCue {
    bool began = false;
    std::optional<int> seconds;
  } cue_;
};
