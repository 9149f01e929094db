// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games without a network: the game master and simulated players exchange their
// lines in memory, on a clock the test runs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/game_engine.h"
#include "host/sim_brain.h"

namespace host {

// Plays whole games in memory: each batch of engine output is handed to every simulated player,
// and the replies wait in pending_ keyed by the clock time they fall due. Play moves the clock in
// steps of 10, delivers each due reply to the engine as a channel or private line, then ticks the
// engine. Deliver must follow every engine call so that new output and results are collected.
class SimTable {
 public:
  SimTable(int players, uint64_t seed) : e_(kFastPace, seed) {
    for (int i = 0; i < players; ++i)
      brains_.push_back(
          std::make_unique<SimBrain>("S" + std::to_string(i + 1), seed * 100 + i, Speed::Fast));
  }

  // Plays until `games` games have ended and the table is cleared; false on a stall.
  bool Play(int games) {
    e_.Start(now_);
    Deliver();
    // The step cap turns a run that never reaches Idle into a false return instead of an endless
    // loop.
    for (int step = 0; step < 400000; ++step) {
      if (static_cast<int>(results.size()) >= games && e_.Phase() == Stage::Idle) return true;
      // Once enough results are in, the engine is told each step to stop after the current game,
      // and Play returns only when it reaches Idle.
      if (static_cast<int>(results.size()) >= games) e_.StopAfterThisGame();
      now_ += 10;
      while (!pending_.empty() && pending_.begin()->first <= now_) {
        // The entry is copied out first because the erase would invalidate a reference into the
        // map.
        auto [at, act] = *pending_.begin();
        pending_.erase(pending_.begin());
        if (act.second.ToChannel)
          e_.OnChannel(act.first, act.second.Text, now_);
        else
          e_.OnPrivate(act.first, act.second.Text, now_);
        // Replies caused by this line are queued at once; one due at or before now_ is handled in
        // this same loop.
        Deliver();
      }
      e_.Tick(now_);
      Deliver();
    }
    return false;
  }

  std::vector<Out> said;
  std::vector<GameResult> results;
  GameEngine& Engine() { return e_; }

 private:
  void Deliver() {
    for (auto& o : e_.TakeOutput()) {
      for (auto& b : brains_) {
        std::vector<SimAct> acts;
        if (o.To == Out::Kind::Channel)
          acts = b->OnChannel(o.Text);
        else if (o.To == Out::Kind::Private && o.Target == b->Nick())
          acts = b->OnPrivate(o.Text);
        else if (o.Change == ChannelMode::Moderate || o.Change == ChannelMode::Unmoderate)
          b->OnModerated(o.Change == ChannelMode::Moderate);
        else
          b->OnVoice(o.Target, o.Change == ChannelMode::Voice);
        for (auto& a : acts)
          pending_.emplace(now_ + a.DelayMs + (seq_++ % 7), std::make_pair(b->Nick(), a));
      }
      said.push_back(std::move(o));
    }
    for (auto& r : e_.TakeResults()) results.push_back(std::move(r));
  }

  GameEngine e_;
  std::vector<std::unique_ptr<SimBrain>> brains_;
  std::multimap<int64_t, std::pair<std::string, SimAct>> pending_;
  int64_t now_ = 0;
  int seq_ = 0;
};

}  // namespace host
