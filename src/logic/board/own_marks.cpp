// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/board/own_marks.h"

#include "logic/state.h"

// The player's own move counts as part of the night, so going from the move back to the night
// keeps the mark on its card.
int OwnMarkStage(uint8_t phase) {
  return phase == PhaseMyMove ? int{PhaseNight} : int{phase};
}

void MarkMine(ClientState& s, TPL* card, OwnMark mark) {
  if (!card || mark == OwnMark::None) return;
  // Only one card holds a mark at a time: the newest act of the stage replaces the earlier one.
  for (auto& p : s.Players) p->Mine = OwnMark::None;
  card->Mine = mark;
  s.OwnMarkStage = OwnMarkStage(s.Game.Phase);
  if (s.view) s.view->ArImages(1);
}

void FollowOwnMarks(ClientState& s) {
  // A stage below zero means no marks are out, which is what ClearOwnMarks leaves behind.
  if (s.OwnMarkStage >= 0 && OwnMarkStage(s.Game.Phase) != s.OwnMarkStage) ClearOwnMarks(s);
}

void ClearOwnMarks(ClientState& s) {
  if (s.OwnMarkStage < 0) return;
  s.OwnMarkStage = -1;
  bool changed = false;
  for (auto& p : s.Players) {
    changed = changed || p->Mine != OwnMark::None;
    p->Mine = OwnMark::None;
  }
  if (changed && s.view) s.view->ArImages(1);
}
