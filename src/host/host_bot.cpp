#include "host/host_bot.h"

namespace host {
namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

HostBot::HostBot(HostOptions o, std::function<void(const GameResult&)> ended,
                 std::function<void()> finished)
    : o_(std::move(o)),
      ended_(std::move(ended)),
      finished_(std::move(finished)),
      engine_(o_.Fast ? kFastPace : kRealPace, o_.Seed, o_.MinPlayers) {
  IrcPeer::Hooks hooks;
  hooks.Registered = [this] { peer_->Send("JOIN " + o_.Channel); };
  hooks.Line = [this](const IrcLine& l) { OnLine(l); };
  hooks.Lost = [this] { joined_ = false; };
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

void HostBot::OnLine(const IrcLine& l) {
  const bool mine = l.Sender == o_.Nick;
  const bool onChannel = Lower(l.Param) == Lower(o_.Channel);
  if (l.Command == "JOIN" && mine && onChannel) {
    // Every (re)join starts a fresh game: whatever ran before the link dropped is gone.
    joined_ = true;
    engine_.Start(Now());
  } else if (l.Command == "PRIVMSG" && !mine && !l.Trailing.empty() && l.Trailing[0] != '\x01') {
    if (onChannel) engine_.OnChannel(l.Sender, l.Trailing, Now());
    else if (Lower(l.Param) == Lower(o_.Nick)) engine_.OnPrivate(l.Sender, l.Trailing, Now());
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
      case Out::Kind::Channel: peer_->Send("PRIVMSG " + o_.Channel + " :" + o.Text); break;
      case Out::Kind::Private: peer_->Send("PRIVMSG " + o.Target + " :" + o.Text); break;
      case Out::Kind::Mode: peer_->Send("MODE " + o_.Channel + " " + o.Text); break;
    }
  }
  for (const GameResult& r : engine_.TakeResults()) {
    ++played_;
    if (ended_) ended_(r);
    if (o_.Games > 0 && played_ >= o_.Games) engine_.StopAfterThisGame();
  }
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

