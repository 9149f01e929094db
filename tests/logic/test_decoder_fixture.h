// SPDX-License-Identifier: GPL-3.0-or-later
// A client state wired to a RecordingView, with short ways to feed events and read back
// the board, for the decoder tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/recording_view.h"
#include "logic/state.h"

class DecoderTest : public ::testing::Test {
 protected:
  DecoderTest() {
    s.view = &view;
    s.Cfg.Nick = "Me";
    s.Cfg.BotName = "Bot";
    s.Cfg.Pass = "secret";
    s.Game.CountsKnown = true;  // a game followed from its start: its numbers are known
  }

  // Events written in UTF-8 in the tests are decoded as the CP1251 bytes the bot sends.
  void Act(std::string_view utf8Event) { GameAction(s, cp1251::FromUtf8(utf8Event)); }
  void Board(std::initializer_list<const char*> names) {
    for (const char* n : names) AddPlayer(s, n);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& p : s.Players) out.push_back(cp1251::ToUtf8(p->Name));
    return out;
  }
  TPL* Card(std::string_view name) { return FindPlayer(s, cp1251::FromUtf8(name)); }
  std::string Info() const { return cp1251::ToUtf8(view.Info); }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& e : s.Events.Ev) out.push_back(cp1251::ToUtf8(e));
    return out;
  }
  std::vector<std::string> Out() {
    std::vector<std::string> out;
    while (auto line = s.Queues.PeekOut()) {
      out.push_back(cp1251::ToUtf8(*line));
      s.Queues.PopOut();
    }
    return out;
  }

  RecordingView view;
  ClientState s;
};

using Lines = std::vector<std::string>;
