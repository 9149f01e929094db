// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/display/personal_notice.h"

#include <algorithm>

#include "logic/state.h"

namespace {

void Show(ClientState& s) {
  std::string text;
  for (const PersonalNotice::Line& line : s.Personal.Lines) {
    if (!text.empty()) text += "   ";
    text += line.text;
  }
  if (s.view) s.view->SetNotice(NoticeKind::Personal, text);
}

bool Expired(const PersonalNotice::Line& line, int parts) {
  const int lasts = line.keep == NoticeKeep::ThisPart ? 0 : 1;
  return parts - line.part > lasts;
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

void TellPlayer(ClientState& s, std::string_view plainText, NoticeKeep keep) {
  if (plainText.empty()) return;
  FollowStage(s);
  PersonalNotice& n = s.Personal;
  if (n.Lines.size() >= PersonalNotice::kKept) n.Lines.erase(n.Lines.begin());
  n.Lines.push_back({std::string(plainText), n.Parts, keep});
  Show(s);
}

void FollowStage(ClientState& s) {
  PersonalNotice& n = s.Personal;
  const int stage = NoticeStage(s.Game.Phase);
  if (stage == n.Stage) return;
  n.Stage = stage;
  ++n.Parts;
  const size_t before = n.Lines.size();
  std::erase_if(n.Lines, [&n](const PersonalNotice::Line& l) { return Expired(l, n.Parts); });
  if (n.Lines.size() != before) Show(s);
}

void ForgetPersonal(ClientState& s) {
  if (s.Personal.Lines.empty()) return;
  s.Personal.Lines.clear();
  Show(s);
}

void TellFate(ClientState& s, std::string_view plainText) {
  s.Personal.Fate = std::string(plainText);
  if (s.view) s.view->SetNotice(NoticeKind::Fate, s.Personal.Fate);
}

void AcknowledgeFate(ClientState& s) {
  if (s.Personal.Fate.empty()) return;
  s.Personal.Fate.clear();
  if (s.view) s.view->SetNotice(NoticeKind::Fate, {});
}
