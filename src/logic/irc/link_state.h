// SPDX-License-Identifier: GPL-3.0-or-later
// Where the link to the server stands, as connection control sees it: one value in
// place of a flag for each question about it.
#pragma once

enum class LinkState {
  Idle,          // no link and nothing under way
  Connecting,    // a connect is under way (name lookup, TCP, TLS) or its result not handled yet
  Registering,   // the link is up; the login has not asked for the game channel yet
  InChannel,     // the login went all the way and the game channel was asked for
  Quitting,      // the player asked the server to end the link
  Reconnecting,  // a link the player did not end was lost: a reconnect counts down
};

// The link is up, or it was and its end has not been handled yet.
constexpr bool LinkUp(LinkState s) {
  return s == LinkState::Registering || s == LinkState::InChannel || s == LinkState::Quitting;
}
