// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated player on its own IRC connection: a SimBrain whose answers go out after
// their delays.
#pragma once

#include <QObject>
#include <memory>
#include <string>

#include "host/irc_peer.h"
#include "host/sim_brain.h"

namespace host {

class SimPlayer {
 public:
  SimPlayer(std::string server, int port, std::string channel, std::string botNick,
            std::string nick, uint64_t seed, Speed speed);
  void Start() { peer_->Open(); }
  void Stop() { peer_->Close("bye"); }

 private:
  void OnLine(const IrcLine& l);
  void Act(const std::vector<SimAct>& acts);

  std::string channel_, bot_;
  SimBrain brain_;
  std::unique_ptr<IrcPeer> peer_;
  QObject context_;  // owns the pending delayed answers
};

}  // namespace host
