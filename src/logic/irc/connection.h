// SPDX-License-Identifier: GPL-3.0-or-later
// Connection control: the connect/disconnect button SB1, the login lines, the entry
// into the game channel, the client's own keep-alive PING and the end of a link,
// whatever ends it.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/irc/link_control.h"
#include "logic/irc/link_state.h"
#include "platform/link_error.h"

struct ClientState;

class Connection {
 public:
  using Clock = std::chrono::steady_clock;
  // Every 120 s while the link is up the client sends its own PING (the session
  // driver's keep-alive timer runs on this period).
  static constexpr std::chrono::milliseconds kPingInterval{120000};
  // A link that answers nothing for this long after the client's PING is dead. With
  // a PING every two minutes a silent link is found at worst three minutes after it
  // went silent.
  static constexpr std::chrono::seconds kSilenceLimit{60};
  // A link the player did not end is made again after 2, 4, 8 ... seconds, at most
  // two minutes, each spread at random so that a table of clients cut off together
  // does not come back in one wave.
  static constexpr std::chrono::seconds kFirstRetry{2};
  static constexpr std::chrono::seconds kLastRetry{120};

  Connection(ClientState& s, LinkControl& link) : s_(s), link_(link) {}

  // SB1: refuse without nickname or password; otherwise what the state of the link
  // calls for: cancel a reconnect that counts down, force a quitting link closed, ask
  // the server to end an open link, or start a connect (never a second one at a time).
  void SB1Click();
  // The result of the connect that SB1Click started; main thread.
  void OnConnected(bool ok, const LinkError& error);
  // The network thread saw the socket close or fail; main thread. Lines the server sent
  // before the end that still wait for the dispatcher come first: the end is told once
  // they are handled (LinesDrained), so the server's own reason is what the player reads.
  void OnLinkEnded(const LinkError& why);
  // The dispatcher has emptied InQueue.
  void LinesDrained();
  // The server's closing line ("ERROR :Closing link ..."); `text` is what it says.
  void OnClosingLine(std::string_view text = {});
  // The server confirmed the nickname: enter the game channel and ask for its modes.
  void Join();
  // The keep-alive tick: the client's own PING while the link is up.
  void TimerPingTimer();
  // Declares the link dead when the client's PING has gone unanswered for a minute.
  // Called on every tick of the action timer.
  void CheckSilence();
  // Once a second while a reconnect counts down (the session's loop runs it while
  // ReconnectPending()): shows the seconds left, then connects.
  void ReconnectTick();
  LinkState State() const { return state_; }
  bool ReconnectPending() const { return state_ == LinkState::Reconnecting; }
  // The player asked the server to end the link and it has not ended yet.
  bool Quitting() const { return state_ == LinkState::Quitting; }
  // The link is waiting for the answer to the client's own PING.
  bool SilenceCheckPending() const { return Linked() && pingSentAt_.has_value(); }

  bool IsConnected() const { return link_.IsConnected(); }
  // The keep-alive runs from a successful connect to the end of the link.
  bool PingEnabled() const { return Linked(); }
  // The link is up from a successful connect until it ends.
  bool Linked() const { return LinkUp(state_); }

  // The clock the keep-alive and reconnect rules read: the session's.
  std::function<Clock::time_point()> Now = [] { return Clock::now(); };
  // The spread of a reconnect delay, a factor from 0.75 to 1.25; tests set their own.
  std::function<double()> Spread;

 private:
  void Show(std::string_view text);
  void SetPing();  // a link begins or ends: no PING of the client's waits
  void StartConnect();
  // Every way a link can end comes here: pause, stop pinging, close, reset SB1, tell
  // the player (`why`, info-bar markup) and note it in the log (`note`).
  void LinkDown(std::string_view why, const std::string& note);
  // Everything of a link that must not outlive it: the lines still queued for it and
  // the delayed actions that concern it.
  void ForgetLink(std::string_view why);
  // After a link the player did not end: count down, then connect again.
  void ScheduleReconnect();
  void CancelReconnect();
  void ShowCountdown();

  ClientState& s_;
  LinkControl& link_;
  LinkState state_ = LinkState::Idle;
  std::optional<Clock::time_point> pingSentAt_;  // the oldest PING not yet answered

  Clock::time_point reconnectAt_{};  // while Reconnecting: the countdown ends here
  // Reconnects since the last login that reached the channel; the player's own connect
  // starts from none, so a connect made while it is above zero is the countdown's.
  int retries_ = 0;
  std::string downText_;                 // what the info bar says of the lost link
  std::optional<LinkError> pendingEnd_;  // reported, waiting for the lines before it
};
