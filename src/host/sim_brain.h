// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated player's mind: reads what the game master says (in the channel, privately
// and by voice modes) and decides, by a seeded strategy, what to answer and after how
// long. Pure: no sockets, so its choices are tested headless.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/host_roles.h"
#include "host/pace.h"

namespace host {

struct SimAct {
  int64_t DelayMs;
  bool ToChannel;    // else privately to the game master
  std::string Text;  // CP1251
};

class SimBrain {
 public:
  SimBrain(std::string nick, uint64_t seed, Speed speed);

  std::vector<SimAct> OnChannel(std::string_view text);
  std::vector<SimAct> OnPrivate(std::string_view text);
  // A voice given or taken by the game master: who is at the table.
  void OnVoice(std::string_view nick, bool given);
  void OnModerated(bool on);
  void OnNick(std::string_view from, std::string_view to);

  const std::string& Nick() const { return nick_; }
  int RoleNo() const { return role_; }

 private:
  int64_t Delay();
  bool Chance(int percent) { return rng_.Below(100) < percent; }
  // A living player other than me and, for the мафия, not one of us.
  std::string Pick(bool sparePartners);
  bool Alive() const { return table_.count(nick_) > 0; }

  std::string nick_;
  Rng rng_;
  Speed speed_;
  bool registered_ = false, moderated_ = false;
  int role_ = -1;
  std::set<std::string> table_;     // voiced players: registered, then alive
  std::set<std::string> partners_;  // the мафия as told
};

}  // namespace host
