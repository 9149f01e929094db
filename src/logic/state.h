// SPDX-License-Identifier: GPL-3.0-or-later
// The shared state of the client: every object that more than one subsystem uses,
// created by the main window at start-up and alive until the process ends.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "logic/board/tpl.h"
#include "logic/bot/game.h"
#include "logic/chat/channel_users.h"
#include "logic/display/event_list.h"
#include "logic/display/personal_notice.h"
#include "logic/irc/line_queues.h"
#include "logic/irc/login.h"
#include "logic/journal/recorder.h"
#include "logic/view.h"

struct TCfg {
  std::string Server;
  std::string Port;
  std::string Chan;
  std::string Nick;  // at most 20 characters, as the player stored it
  std::string Pass;
  std::string BotName;
  bool Tls = false;     // speak TLS and verify the server's certificate
  bool Notify = true;   // tell the player of the game's calls while the window is in the background
  bool Journal = true;  // keep every finished game in the game journal
  LoginMethod Method = LoginMethod::NsShort;
};

struct ButtonState {
  bool Enabled = false;
  int Image = -1;  // picture index in IL2 (tool buttons only)
};

inline constexpr int kRoleCount = 13;

struct ClientState {
  ClientState() {
    Btn(Button::SB1) = {true, 0};
    Btn(Button::SB2) = {false, 2};
  }

  View* view = nullptr;  // never null once the owner is set up

  TCfg Cfg;
  LineQueues Queues;                      // OutQueue, InQueue, QueueLock
  std::vector<std::string> BotTemplates;  // plain template lines
  // Reads the template table when it is first needed (the window puts reading it off
  // until after its first paint); LoadPendingTemplates runs it once.
  std::function<void()> PendingTemplates;
  std::vector<std::string> TemplateArgs;  // captures of the last template / MODE parameters
  TGame Game;

  std::vector<std::unique_ptr<TPL>> Players;  // board order; Players[i]->Index == i
  TPL* SelectedCard = nullptr;
  TPL* AccusedCard = nullptr;  // may be RetiredCard until that record is freed
  int OwnMarkStage = -1;       // the part of the game the player's own marks belong to
  std::unique_ptr<TPL> RetiredCard;

  std::array<int32_t, kRoleCount> RoleCounts{};
  std::array<bool, kRoleCount> RoleMarks{};

  std::vector<std::string> ChannelNames;
  std::vector<std::string> VoicedNames;
  std::vector<std::string> DelayedActions;  // two bytes: ticks left, action letter
  EventList Events;
  PersonalNotice Personal;  // the notice line's lines told to the player alone
  ChannelUsers Users;
  GameRecorder Recorder;  // the record of the game being followed

  ::Login Login;  // the login of this link: its nickname, its progress, SASL
  bool CurrentUnread = false;
  bool OtherUnread = false;
  bool BlinkPhase = false;

  std::array<ButtonState, static_cast<size_t>(Button::Count)> Buttons{};

  // The nickname the link knows the player by: the stored one, unless the server or
  // the services renamed the player on this link.
  const std::string& Nick() const { return Login.Nick.empty() ? Cfg.Nick : Login.Nick; }
  // The server or the services renamed the player on the link (the only rename rule):
  // the link's name follows, the stored one stays.
  void NickOnLink(std::string_view nick) {
    if (nick == Cfg.Nick)
      Login.Nick.clear();
    else
      Login.Nick = std::string(nick);
  }

  ButtonState& Btn(Button b) { return Buttons[static_cast<size_t>(b)]; }
  void SetEnabled(Button b, bool on) {
    Btn(b).Enabled = on;
    if (view) view->ButtonChanged(b);
  }
  void SetImage(Button b, int image) {
    Btn(b).Image = image;
    if (view) view->ButtonChanged(b);
  }
  // Queueing a line to the server (under QueueLock). The password the line carries
  // now is hidden in every shown and logged copy from the moment it is queued.
  void QueueLine(std::string line) { Queues.Queue(std::move(line), Cfg.Pass); }
};
