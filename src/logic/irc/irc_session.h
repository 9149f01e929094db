// SPDX-License-Identifier: GPL-3.0-or-later
// Everything of the IRC link that the main window drives, in one object: connection
// control, dispatch, channel events, the action timer, the replay tools. The window's
// handlers delegate here; the replay tool and the tests use the same object headless.
#pragma once

#include <string>

#include "logic/actions/delayed_actions.h"
#include "logic/irc/channel_events.h"
#include "logic/irc/connection.h"
#include "logic/irc/dispatcher.h"
#include "logic/irc/replay.h"

struct IrcSession {
  IrcSession(ClientState& s, LinkControl& link, std::string log2Path = "log2.txt",
             std::string replayPath = "log3.txt")
      : Conn(s, link),
        Events(s, Conn),
        Dispatch(s, Events, std::move(log2Path)),
        Actions(s, Conn),
        Tools(s, std::move(replayPath)) {
    // The end of a link is told after the lines the server sent before it.
    Dispatch.Drained = [this] { Conn.LinesDrained(); };
  }
  IrcSession(const IrcSession&) = delete;
  IrcSession& operator=(const IrcSession&) = delete;

  Connection Conn;
  ChannelEvents Events;
  Dispatcher Dispatch;
  DelayedActions Actions;
  Replay Tools;
};
