// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/host_bot.h"

#include "host/mode_changes.h"

#include <QRandomGenerator>
#include <cstdio>

namespace host {
namespace {

// Whether a channel mode change ("+o :Nick", "+vo A Nick" ...) makes `nick` an operator.
bool GivesOperator(std::string_view trailing, const std::string& nick) {
  for (const auto& m : ModeChanges(trailing))
    if (m.Letter == 'o' && m.Plus && Lower(m.Param) == Lower(nick)) return true;
  return false;
}

}  // namespace

HostBot::HostBot(HostOptions o, std::function<void(const GameResult&)> ended,
                 std::function<void()> finished)
    : o_(std::move(o)),
      ended_(std::move(ended)),
      finished_(std::move(finished)),
      engine_(PaceOf(o_.Pacing), o_.Seed, o_.MinPlayers),
      members_(o_.Nick, o_.Simulated) {
  if (o_.Password.empty()) {
    static const char kChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    for (int i = 0; i < 20; ++i)
      o_.Password +=
          kChars[QRandomGenerator::system()->bounded(static_cast<int>(sizeof kChars) - 1)];
  }
  identifyWait_.setSingleShot(true);
  QObject::connect(&identifyWait_, &QTimer::timeout, [this] { peer_->Send("JOIN " + o_.Channel); });
  IrcPeer::Hooks hooks;
  hooks.Registered = [this] {
    if (nickRegistered_) {
      // Identified first, so that ChanServ ops the channel's founder on the join; the
      // join goes out anyway should services not answer.
      peer_->Send("PRIVMSG NickServ :IDENTIFY " + o_.Password);
      identifyWait_.start(3000);
    } else {
      peer_->Send("JOIN " + o_.Channel);
      peer_->Send("PRIVMSG NickServ :REGISTER " + o_.Password + " " + o_.Nick +
                  "@practice.invalid");
    }
  };
  hooks.Line = [this](const IrcLine& l) { OnLine(l); };
  hooks.Lost = [this] {
    // The game under way is over for everyone: what it said from here on would reach
    // nobody, and a result nobody heard is no game. The host says so, and the table it
    // gets back starts afresh.
    if (joined_ && engine_.Phase() != Stage::Idle)
      std::fprintf(stderr, "mafia-host: the link to the server ended (%s); the game is stopped\n",
                   peer_->EndReason().c_str());
    engine_.TakeOutput();
    engine_.TakeResults();
    results_ = played_;
    joined_ = opped_ = false;
    members_.Clear();
  };
  peer_ = std::make_unique<IrcPeer>(o_.Server, o_.Port, o_.Nick, std::move(hooks));
  tick_.setInterval(50);
  QObject::connect(&tick_, &QTimer::timeout, [this] {
    if (!joined_ || done_) return;
    engine_.Tick(Now());
    Flush();
  });
}

void HostBot::Start() {
  clock_.start();
  peer_->Open();
  tick_.start();
}

void HostBot::Stop() {
  tick_.stop();
  peer_->Close("the table is closed");
}

void HostBot::Operator() {
  if (opped_) return;
  opped_ = true;
  if (onTable_) onTable_();
  OpenWhenReady();
}

void HostBot::OpenWhenReady() {
  if (!opped_ || joined_ || (o_.WaitForPerson && !members_.PersonPresent())) return;
  // Every (re)gained table starts a fresh game: whatever ran before the link dropped is gone.
  joined_ = true;
  engine_.Start(Now());
  Flush();
}

void HostBot::Membership(const IrcLine& l, bool onChannel) {
  if (l.Command == "353" && Lower(l.Trailing).find(Lower(o_.Channel) + " :") != std::string::npos)
    members_.Names(l.Trailing.substr(l.Trailing.find(" :") + 2));
  else if (l.Command == "JOIN" && onChannel)
    members_.Join(l.Sender);
  else if ((l.Command == "PART" && onChannel) || l.Command == "QUIT")
    members_.Leave(l.Sender);
  else if (l.Command == "KICK" && onChannel)
    members_.Leave(l.Trailing.substr(0, l.Trailing.find(' ')));
  else if (l.Command == "NICK")
    members_.Rename(l.Sender, l.Param);
  OpenWhenReady();
}

void HostBot::OnServices(const IrcLine& l) {
  const std::string& text = l.Trailing;
  if (l.Sender == "NickServ" && !nickRegistered_ && text.find(" registered") != std::string::npos &&
      text.find("already") == std::string::npos && text.find("isn't") == std::string::npos) {
    nickRegistered_ = true;
    peer_->Send("PRIVMSG ChanServ :REGISTER " + o_.Channel);
  }
}

void HostBot::OnLine(const IrcLine& l) {
  const bool mine = l.Sender == o_.Nick;
  const bool onChannel = Lower(l.Param) == Lower(o_.Channel);
  Membership(l, onChannel);
  if (l.Command == "NOTICE" && (l.Sender == "NickServ" || l.Sender == "ChanServ")) {
    OnServices(l);
  } else if (l.Command == "MODE" && Lower(l.Param) == Lower(o_.Nick) &&
             l.Trailing.find('r') != std::string::npos && identifyWait_.isActive()) {
    identifyWait_.stop();
    peer_->Send("JOIN " + o_.Channel);
  } else if (l.Command == "353" &&
             Lower(l.Trailing).find(Lower(o_.Channel) + " :") != std::string::npos) {
    // The names of the channel just joined: an operator's mark on our name means a table.
    const std::string names = " " + l.Trailing.substr(l.Trailing.find(" :") + 2) + " ";
    if (names.find(" @" + o_.Nick + " ") != std::string::npos) Operator();
  } else if (l.Command == "366" && !opped_ && !nickRegistered_ &&
             Lower(l.Trailing).rfind(Lower(o_.Channel) + " ", 0) == 0) {
    // Without operator status there is no table: no voices, no moderation.
    std::fprintf(stderr,
                 "mafia-host: no operator status on %s (the channel was there before the game "
                 "master); waiting for it\n",
                 o_.Channel.c_str());
  } else if (l.Command == "MODE" && onChannel && GivesOperator(l.Trailing, o_.Nick)) {
    Operator();
  } else if (!joined_) {
    // No table yet: nothing for the engine.
  } else if (l.Command == "PRIVMSG" && !mine && !l.Trailing.empty() && l.Trailing[0] != '\x01') {
    if (onChannel)
      engine_.OnChannel(l.Sender, l.Trailing, Now());
    else if (Lower(l.Param) == Lower(o_.Nick))
      engine_.OnPrivate(l.Sender, l.Trailing, Now());
  } else if ((l.Command == "PART" && onChannel) || l.Command == "QUIT") {
    engine_.OnLeave(l.Sender, Now());
  } else if (l.Command == "KICK" && onChannel) {
    engine_.OnLeave(l.Trailing.substr(0, l.Trailing.find(' ')), Now());
  } else if (l.Command == "NICK" && !mine) {
    engine_.OnNick(l.Sender, l.Param, Now());
  }
  Flush();
}

void HostBot::Flush() {
  for (const Out& o : engine_.TakeOutput()) {
    switch (o.To) {
      case Out::Kind::Channel:
        peer_->Send("PRIVMSG " + o_.Channel + " :" + o.Text);
        break;
      case Out::Kind::Private:
        peer_->Send("PRIVMSG " + o.Target + " :" + o.Text);
        break;
      case Out::Kind::Mode:
        peer_->Send("MODE " + o_.Channel + " " + ModeText(o));
        break;
    }
  }
  // A game counts once its last sentence has reached the server; a link that ends
  // first takes it along (see Lost).
  for (const GameResult& r : engine_.TakeResults()) {
    if (o_.Games > 0 && ++results_ >= o_.Games) engine_.StopAfterThisGame();
    peer_->AfterSent([this, r] {
      ++played_;
      if (ended_) ended_(r);
      Finish();
    });
  }
  Finish();
}

void HostBot::Finish() {
  if (o_.Games > 0 && played_ >= o_.Games && engine_.Phase() == Stage::Idle && !done_) {
    done_ = true;
    if (finished_) finished_();
  }
}

std::string ResultLine(const GameResult& r) {
  static constexpr const char* kWinner[] = {"", "town", "mafia", "maniac", "draw"};
  return "game " + std::to_string(r.Number) + ": winner " + kWinner[static_cast<int>(r.Won)] +
         ", nights " + std::to_string(r.Nights) + ", days " + std::to_string(r.Days);
}

}  // namespace host
