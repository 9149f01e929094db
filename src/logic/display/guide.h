// SPDX-License-Identifier: GPL-3.0-or-later
// What the window tells a newcomer: what each role does at night and how to do it here,
// what each control does now, the whole sentence an event line stands for, and the
// rules page. One text feeds the tooltips and the rules page, so they never disagree.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/view.h"

struct ClientState;
struct TGame;
struct TPL;

namespace guide {

// The role's side and night move in one line ("Доктор — сторона мирных. Ночью лечит ...").
std::string RoleSummary(int role);
// How the role's night move is made in this window (which click checks, which shoots).
std::string_view RoleHowTo(int role);
// Whether the player holds a role (the picture shows the civilian's mark before any game).
bool HasOwnRole(const TGame& game);
// The own-role picture's tip: the role, what it does tonight and how; with no role yet,
// how to get one.
std::string OwnRoleTip(const TGame& game);

// What a click on a tool-bar button does now (the truth of the state, not the picture),
// with its key after it; ButtonText without the key.
std::string ButtonTip(const ClientState& s, Button b);
std::string ButtonText(const ClientState& s, Button b);

// The key of a tool-bar button ("F2"), in the form a key sequence is written.
std::string_view ButtonKey(Button b);

// Fixed tips of the other controls.
enum class Control {
  Settings,
  Rules,
  MyRole,
  Debug,
  SBPrev,
  SBNext,
  EventsTab,
  UsersTab,
  PrivateTab,
  Board,
  ChatInput,
  ChatMemo,
  RolesPanel,
  InfoBar,
  Clock,
  ConversationInput,
};
std::string_view ControlTip(Control c);
// The key of a control, "" for none.
std::string_view ControlKey(Control c);
// A tip with its key after it: "… [F2]".
std::string WithKey(std::string_view tip, std::string_view key);

// The tip of a card: who it is, its number and mark, and what a double-click does now.
std::string CardTip(const ClientState& s, const TPL& card);
// The tip of a cell of the roles panel.
std::string RolesCellTip(const ClientState& s, int role);
// The caption beside a role's picture in the card menu's "Назначить роль".
std::string_view MarkItemCaption(int role);

// The whole sentence an event line stands for, in plain words: the victim and the cause
// first for a departure, every picture named; the hint tail, if any, after it.
std::string EventSentence(std::string_view line);

// The rules page: sections of paragraphs, each perhaps led by a picture of IL.
struct Paragraph {
  int picture = -1;  // IL index, -1 for none
  std::string text;  // CP1251
};
struct Section {
  std::string title;
  std::vector<Paragraph> paragraphs;
};
std::vector<Section> RulesPage();

}  // namespace guide
