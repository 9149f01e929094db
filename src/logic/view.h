// SPDX-License-Identifier: GPL-3.0-or-later
// The narrow interface through which the logic reaches the screen. The main window
// implements it with widgets; tests and mafia-cli implement it by recording.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "logic/board/tpl.h"
#include "logic/journal/game_record.h"

// Tool-bar buttons whose state the logic decides.
enum class Button { SB1, SB2, SBYEs, SBNo, SBAll, SBCh, SBFr, Count };

// Moments when the game asks for the player, or someone speaks to them: worth telling
// a player whose window is in the background.
enum class Notification {
  RoleOffer,     // the bot offers a role
  NightMove,     // the bot asks for the player's night move
  Accused,       // the residents chose the player for execution
  Defence,       // the player's defence speech begins
  VoteOnPlayer,  // the final vote on the player
  VoteRequest,   // a candidate is chosen: the player votes for or against
  GameOver,      // the game the player took part in is over
  Departed,      // the player has left the table (killed, executed, removed)
  PrivateLine,   // a channel user wrote to the player privately
  Mention,       // a channel line names the player
};

// What a line on the notice line under the info bar is about: each kind keeps its own
// place there, so a line of one never replaces a line of the other.
enum class NoticeKind {
  Personal,  // what the bot told the player alone: kept until the part of the game ends
  Link,      // a refusal or warning of the link that the player must read
  Count
};

class View {
 public:
  virtual ~View() = default;

  // The info bar: clear and draw (append false) or go on after what it shows (append true).
  virtual void SetInfo(std::string_view text, bool append) = 0;
  // The event list model (live list, pages, history index) changed; a line added
  // by AddEv is scrolled into view.
  virtual void EventsChanged() = 0;
  // Lay out and redraw every card (mode 1); any other mode does nothing.
  virtual void ArImages(int mode) = 0;
  // Redraw the roles panel and the own-role image from the role counts and marks.
  virtual void ShowRoles() = 0;
  // Create the card of a new record, drawn once at the top-left of the board.
  virtual std::unique_ptr<CardHandle> InitImage(TPL& record) = 0;
  // The enabled state or the picture of a tool-bar button changed.
  virtual void ButtonChanged(Button b) = 0;
  // A line for the channel chat memo CL.
  virtual void AddChatLine(std::string_view line) = 0;
  // A modal error box (a conversion error of the decoder). The window must not let
  // the dispatcher run again while it is open.
  virtual void ShowError(std::string_view message) = 0;

  // The channel users and the conversation page. Default bodies do nothing, so a
  // view that does not show them need not care.
  // ChL changed: an entry came, went, was renamed or changed its unread mark.
  virtual void UsersChanged() {}
  // The loaded conversation changed: MLabel or the lines MM.
  virtual void ConversationChanged() {}
  // The logic chose the active page of PC (Users.ActivePage).
  virtual void PageChanged() {}
  // The pictures of the side panel's tabs changed (Users.TabImage).
  virtual void TabImagesChanged() {}
  // The keep-alive timer TimerPing is to run (true) or stop (false).
  virtual void PingTimerChanged(bool /*enabled*/) {}
  // A reconnect counts down: call Connection::ReconnectTick every second (true) or
  // stop (false).
  virtual void ReconnectTimerChanged(bool /*running*/) {}
  // Show the debug window DBG.
  virtual void ShowDebugWindow() {}
  // A line for the debug window's traffic view Out (replayed lines).
  virtual void DebugEcho(std::string_view /*line*/) {}

  // The player's gestures on the cards. Default bodies do nothing.
  // Redraw one card in place, selected or not.
  virtual void ImageDraw(TPL& /*record*/, bool /*selected*/) {}
  // The one-shot CTimer (350 ms) is to start afresh (true) or stop (false).
  virtual void CTimerChanged(bool /*running*/) {}
  // Open the card popup menu PM at (x, y) in the coordinates of `record`'s card.
  virtual void PopupCardMenu(TPL& /*record*/, int /*x*/, int /*y*/) {}
  // The main window's caption.
  virtual void SetCaption(std::string_view /*text*/) {}

  // Something to tell the player even when they look elsewhere; `text` is plain CP1251
  // text without markup. The window decides whether and how to tell.
  virtual void Notify(Notification /*kind*/, std::string_view /*text*/) {}
  // A part of the game began: `phase` is the new phase; `fromStart` when the bot's event
  // began it (not when the client only found out that it runs, after a join).
  virtual void PhaseBegan(uint8_t /*phase*/, bool /*fromStart*/) {}
  // The bot said the part of the game running now ends in `seconds`: a countdown begins.
  virtual void CountdownStarted(int /*seconds*/) {}
  // A channel line that names the player: shown marked in the chat memo.
  virtual void AddChatMention(std::string_view line) { AddChatLine(line); }
  // The info bar's tooltip: the whole of a reason that the bar shows shortened; empty
  // text removes it.
  virtual void SetInfoTip(std::string_view /*text*/) {}
  // A game ended, or was cut short: its record, for the journal.
  virtual void GameFinished(const GameRecord& /*game*/) {}
  // The notice line under the info bar: plain CP1251 text (no markup) now stands for
  // `kind`; an empty text retires what that kind showed. The window keeps a retired line
  // readable for a few seconds more, so nothing is overwritten within the same second.
  virtual void SetNotice(NoticeKind /*kind*/, std::string_view /*text*/) {}
  // A question with Yes and No before a step the player may regret; true for Yes. A
  // view that cannot ask answers No, so nothing is done unasked.
  virtual bool Confirm(std::string_view /*question*/) { return false; }
};
