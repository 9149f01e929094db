// SPDX-License-Identifier: GPL-3.0-or-later
// The game master on the wire: one IRC link whose lines become engine inputs and whose
// engine outputs become lines. The engine's clock is the time since the bot started.
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/channel_members.h"
#include "host/game_engine.h"
#include "host/irc_peer.h"

namespace host {

struct HostOptions {
  std::string Server = "127.0.0.1";
  int Port = 6667;
  std::string Channel = "#veskzone";
  std::string Nick = "DoMiVex";  // the client's default BotName
  Speed Pacing = Speed::Normal;
  // The first registration opens once a person (neither the game master nor one of
  // `Simulated`) sits in the channel, so that a newcomer hears it from its start. Off,
  // the table opens as soon as the game master holds the channel.
  bool WaitForPerson = true;
  std::vector<std::string> Simulated;  // nicknames of the simulated players
  uint64_t Seed = 1;
  int Games = 0;  // 0: until stopped
  int MinPlayers = 4;
  // NickServ password of the game master's nickname: with it the host registers its
  // nickname and the channel, so that after a lost link ChanServ gives it operator
  // status back. Made at random for each run when not given; never printed.
  std::string Password;
};

class HostBot {
 public:
  // `finished` runs once the games asked for are played and the table is cleared.
  HostBot(HostOptions o, std::function<void(const GameResult&)> ended,
          std::function<void()> finished);
  void Start();
  void Stop();
  // Runs each time the game master holds the channel and opens a table.
  void OnTable(std::function<void()> f) { onTable_ = std::move(f); }
  // Drops the link as a network fault would (tests): the host comes back by itself.
  void DropLink() { peer_->Drop(); }
  const GameEngine& Engine() const { return engine_; }
  const ChannelMembers& Members() const { return members_; }

 private:
  void OnLine(const IrcLine& l);
  void OnServices(const IrcLine& l);
  void Operator();
  void Membership(const IrcLine& l, bool onChannel);
  // Opens the table once it is held and, if asked, a person has come.
  void OpenWhenReady();
  void Flush();
  void Finish();  // the games asked for are played: the table is cleared
  int64_t Now() const { return clock_.elapsed(); }

  HostOptions o_;
  std::function<void(const GameResult&)> ended_;
  std::function<void()> finished_;
  std::function<void()> onTable_;
  GameEngine engine_;
  std::unique_ptr<IrcPeer> peer_;
  QTimer tick_;
  QElapsedTimer clock_;
  int played_ = 0;   // games whose every sentence reached the server
  int results_ = 0;  // games the engine ended (their last sentences may still wait)
  bool joined_ = false, done_ = false;
  bool opped_ = false;  // holds channel operator: the table can be run
  ChannelMembers members_;
  bool nickRegistered_ = false;  // NickServ knows the password
  QTimer identifyWait_;
};

// One line per finished game for standard output.
std::string ResultLine(const GameResult& r);

}  // namespace host
