// SPDX-License-Identifier: GPL-3.0-or-later
// A client state on a recording view that also keeps what the card gestures ask of the
// window (card redraws, the CTimer, the popup menu, the caption), for the action tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/board/players.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"

struct ActionsView : RecordingView {
  struct Popup {
    const TPL* card;
    int x, y;
  };
  std::vector<std::pair<const TPL*, bool>> Draws;
  std::vector<bool> Timer;  // every start (true) and stop (false) of CTimer
  std::vector<Popup> Popups;
  std::vector<std::string> Captions;
  int UsersChangedCalls = 0;

  void ImageDraw(TPL& record, bool selected) override { Draws.emplace_back(&record, selected); }
  void CTimerChanged(bool running) override { Timer.push_back(running); }
  void PopupCardMenu(TPL& record, int x, int y) override { Popups.push_back({&record, x, y}); }
  void SetCaption(std::string_view text) override { Captions.emplace_back(text); }
  void UsersChanged() override { ++UsersChangedCalls; }
};

class ActionsTest : public ::testing::Test {
 protected:
  ActionsTest() {
    s.view = &view;
    s.Cfg.Nick = "Me";
    s.Cfg.Chan = "#mafia";
    s.Cfg.BotName = "Bot";
  }

  void Board(std::initializer_list<const char*> names) {
    for (const char* n : names) AddPlayer(s, cp1251::FromUtf8(n));
  }
  TPL* Card(std::string_view name) { return FindPlayer(s, cp1251::FromUtf8(name)); }
  void Game(bool inGame, int phase, int role = 0) {
    s.Game.InGame = inGame;
    s.Game.Phase = static_cast<uint8_t>(phase);
    s.Game.MyRole = role;
  }
  // The lines queued since the last call, in UTF-8.
  std::vector<std::string> Out() {
    std::vector<std::string> out;
    while (auto line = s.Queues.PeekOut()) {
      out.push_back(cp1251::ToUtf8(*line));
      s.Queues.PopOut();
    }
    return out;
  }
  std::string Info() const { return cp1251::ToUtf8(view.Info); }

  ActionsView view;
  ClientState s;
};

using Lines = std::vector<std::string>;
