// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sim_player.h"

#include <QTimer>

#include "host/mode_changes.h"

namespace host {

SimPlayer::SimPlayer(std::string server, int port, std::string channel, std::string botNick,
                     std::string nick, uint64_t seed, Speed speed)
    : channel_(std::move(channel)), bot_(std::move(botNick)), brain_(nick, seed, speed) {
  IrcPeer::Hooks hooks;
  hooks.Registered = [this] { peer_->Send("JOIN " + channel_); };
  hooks.Line = [this](const IrcLine& l) { OnLine(l); };
  // Back on the network after a drop: join again (the registration hook does that).
  peer_ =
      std::make_unique<IrcPeer>(std::move(server), port, std::move(nick), std::move(hooks), 2500);
}

void SimPlayer::OnLine(const IrcLine& l) {
  const bool onChannel = Lower(l.Param) == Lower(channel_);
  if (l.Command == "366" || (l.Command == "353")) {
    // A channel without the game master is not a table: leave and come back later, so
    // that the game master creates the channel and holds its operator status.
    if (l.Command == "353" && l.Trailing.find(channel_) != std::string::npos &&
        l.Trailing.find("@" + bot_) == std::string::npos) {
      peer_->Send("PART " + channel_);
      QTimer::singleShot(1500, &context_, [this] { peer_->Send("JOIN " + channel_); });
    }
    return;
  }
  if (l.Sender != bot_) {
    if (l.Command == "NICK") brain_.OnNick(l.Sender, l.Param);
    return;
  }
  if (l.Command == "PRIVMSG") {
    if (onChannel)
      Act(brain_.OnChannel(l.Trailing));
    else
      Act(brain_.OnPrivate(l.Trailing));
  } else if (l.Command == "MODE" && onChannel) {
    for (const auto& m : ModeChanges(l.Trailing)) {
      if (m.Letter == 'm') brain_.OnModerated(m.Plus);
      if (m.Letter == 'v' && !m.Param.empty()) brain_.OnVoice(m.Param, m.Plus);
    }
  } else if (l.Command == "NICK") {
    brain_.OnNick(l.Sender, l.Param);
  }
}

void SimPlayer::Act(const std::vector<SimAct>& acts) {
  for (const auto& a : acts) {
    const std::string line = "PRIVMSG " + (a.ToChannel ? channel_ : bot_) + " :" + a.Text;
    QTimer::singleShot(static_cast<int>(a.DelayMs), &context_, [this, line] { peer_->Send(line); });
  }
}

}  // namespace host
