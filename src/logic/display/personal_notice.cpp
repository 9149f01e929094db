// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/display/personal_notice.h"

#include "logic/state.h"

namespace {

// Joins the kept lines with three spaces into one notice, so after a clear the view gets an empty
// notice.
void Show(ClientState& s) {
  std::string text;
  for (const std::string& line : s.Personal.Lines) {
    if (!text.empty()) text += "   ";
    text += line;
  }
  if (s.view) s.view->SetNotice(NoticeKind::Personal, text);
}

}  // namespace

int NoticeStage(uint8_t phase) {
  switch (phase) {
    case PhaseMyMove:
      return PhaseNight;
    case PhaseVote:
    case PhaseDefence:
    case PhaseFinalVote:
      return PhaseDay;
    default:
      return phase;
  }
}

void TellPlayer(ClientState& s, std::string_view plainText) {
  if (plainText.empty()) return;
  // Clears lines from an earlier part first, so the new line never joins them.
  FollowStage(s);
  PersonalNotice& n = s.Personal;
  n.Stage = NoticeStage(s.Game.Phase);
  // With kKept at 3, a fourth line drops the oldest, leaving lines two to four.
  if (n.Lines.size() >= PersonalNotice::kKept) n.Lines.erase(n.Lines.begin());
  n.Lines.emplace_back(plainText);
  Show(s);
}

void FollowStage(ClientState& s) {
  // Only a stage change clears; empty lines skip the check.
  if (!s.Personal.Lines.empty() && NoticeStage(s.Game.Phase) != s.Personal.Stage) ForgetPersonal(s);
}

void ForgetPersonal(ClientState& s) {
  if (s.Personal.Lines.empty()) return;
  s.Personal.Lines.clear();
  Show(s);
}
