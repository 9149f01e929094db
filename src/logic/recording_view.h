// SPDX-License-Identifier: GPL-3.0-or-later
// A View that draws nothing and records what the logic shows, for mafia-cli and tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "logic/view.h"

class RecordingView : public View {
 public:
  // The info bar's text since it was last cleared, the pieces joined.
  std::string Info;
  // Every SetInfo call in order, with its append flag.
  std::vector<std::pair<std::string, bool>> InfoCalls;
  std::string InfoTip;              // the info bar's tooltip
  std::vector<std::string> Chat;    // lines added to the chat memo
  std::vector<std::string> Errors;  // error boxes shown
  std::vector<Button> ButtonChanges;
  int ArImagesCalls = 0;  // calls with mode 1
  int ShowRolesCalls = 0;
  int EventsChangedCalls = 0;
  int CardsCreated = 0;
  int CardsAlive = 0;   // cards created and not yet freed
  int CardsHidden = 0;  // Hide() calls
  std::vector<std::pair<Notification, std::string>> Notifications;
  std::vector<std::string> Mentions;   // chat lines that named the player (also in Chat)
  std::vector<int> Countdowns;         // seconds of each countdown started
  std::vector<std::string> Questions;  // every Confirm asked
  bool ConfirmAnswer = true;           // what every Confirm answers
  std::vector<GameRecord> Games;       // records of the games that ended
  std::vector<std::pair<uint8_t, bool>> PhaseBegins;  // phase, seen from its start
  // What the notice line shows now per kind, and every SetNotice call in order.
  std::string Notice[static_cast<size_t>(NoticeKind::Count)];
  std::vector<std::pair<NoticeKind, std::string>> NoticeCalls;

  void SetInfo(std::string_view text, bool append) override;
  void EventsChanged() override { ++EventsChangedCalls; }
  void ArImages(int mode) override {
    if (mode == 1) ++ArImagesCalls;
  }
  void ShowRoles() override { ++ShowRolesCalls; }
  std::unique_ptr<CardHandle> InitImage(TPL& record) override;
  void ButtonChanged(Button b) override { ButtonChanges.push_back(b); }
  void AddChatLine(std::string_view line) override { Chat.emplace_back(line); }
  void ShowError(std::string_view message) override { Errors.emplace_back(message); }
  void Notify(Notification kind, std::string_view text) override {
    Notifications.emplace_back(kind, std::string(text));
  }
  void CountdownStarted(int seconds) override { Countdowns.push_back(seconds); }
  void PhaseBegan(uint8_t phase, bool fromStart) override {
    PhaseBegins.emplace_back(phase, fromStart);
  }
  void AddChatMention(std::string_view line) override {
    Chat.emplace_back(line);
    Mentions.emplace_back(line);
  }
  void SetInfoTip(std::string_view text) override { InfoTip = text; }
  void GameFinished(const GameRecord& game) override { Games.push_back(game); }
  void SetNotice(NoticeKind kind, std::string_view text) override {
    Notice[static_cast<size_t>(kind)] = text;
    NoticeCalls.emplace_back(kind, std::string(text));
  }
  bool Confirm(std::string_view question) override {
    Questions.emplace_back(question);
    return ConfirmAnswer;
  }

  // Forgets everything recorded so far (the card counters stay).
  void Reset();
};
