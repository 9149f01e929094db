// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/actions/card_gestures.h"

#include <string>
#include <string_view>

#include "logic/actions/commands.h"
#include "logic/board/own_marks.h"
#include "logic/bot/roles.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

// The night-action text of the role, empty for no role.
std::string_view ActionOf(int role) {
  return IsRoleNumber(role) ? RoleActions[static_cast<size_t>(role)] : std::string_view();
}

// The first verb: the text before its first blank, or all of it.
std::string_view FirstVerb(std::string_view action) {
  return action.substr(0, action.find(' '));
}

// The second verb of a two-verb action: what follows "или" and its blank.
std::string_view SecondVerb(std::string_view action) {
  const std::string_view joint = "или "_cp;
  const size_t at = action.find(joint);
  return at == std::string_view::npos ? std::string_view() : action.substr(at + joint.size());
}

bool IsVotePhase(int phase) {
  return phase == PhaseVote || phase == PhaseDefence || phase == PhaseFinalVote;
}

// The two roles whose night action holds two verbs; the second goes out with "!!".
bool HasSecondVerb(int role) {
  return role == RoleKatani || role == RoleHacker;
}

// The card of a player still at the table; the departed stay on the board only to be
// seen: nothing is done with them.
TPL* AtTable(TPL* card) {
  return card && !card->Departed ? card : nullptr;
}

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

}  // namespace

void CardGestures::SetCTimer(bool running) {
  cTimerRunning_ = running;
  if (s_.view) s_.view->CTimerChanged(running);
}

void CardGestures::Image1Click(TPL* card) {
  SetCTimer(false);
  card = AtTable(card);
  if (!card) return;
  if (s_.SelectedCard && s_.view) s_.view->ImageDraw(*s_.SelectedCard, false);
  s_.SelectedCard = card;
  if (s_.view) s_.view->ImageDraw(*card, true);
}

void CardGestures::Image1MouseDown(TPL* card, MouseButton button, CardPoint at) {
  card = AtTable(card);
  if (button == MouseButton::Right && card) {
    if (rightClickCount_ != 0 && card == rightClickCard_) {
      SetCTimer(false);
      RDblClick(card);
      rightClickCount_ = 0;
    } else {
      rightClickCard_ = card;
      rightClickCount_ = 1;
      Image1Click(card);
    }
  }
  clickPoint_ = at;
}

void CardGestures::Image1MouseUp(TPL* /*card*/, MouseButton button, CardPoint at) {
  if (button == MouseButton::Right && rightClickCount_ == 1) {
    SetCTimer(true);
    rightClickCount_ = 2;
  }
  clickPoint_ = at;
}

void CardGestures::CTimerTimer() {
  SetCTimer(false);
  rightClickCount_ = 0;
  // The board may have been cleared or the player removed meanwhile: no menu then.
  if (s_.SelectedCard && s_.view)
    s_.view->PopupCardMenu(*s_.SelectedCard, clickPoint_.x, clickPoint_.y);
}

void CardGestures::Image1DblClick(TPL* card) {
  card = AtTable(card);
  if (!card) return;
  const TGame& g = s_.Game;
  // A ghost is out of the game but still nominates and visits at night.
  if (!g.InGame && g.MyRole != RoleGhost) return;
  if (g.Phase == PhaseDay) {
    if (s_.view)
      s_.view->SetInfo(Cat({"&4Вы предлагаете кандидатуру: "_cp, card->Name, "... "}), false);
    ToChannel(s_, "!" + card->Name);
    MarkMine(s_, card, OwnMark::Nominated);
  } else if (IsVotePhase(g.Phase)) {
    if (card == s_.AccusedCard) SBYEsClick(s_);
  } else if (g.Phase == PhaseMyMove) {
    const std::string_view verb = FirstVerb(ActionOf(g.MyRole));
    if (s_.view)
      s_.view->SetInfo(Cat({"&4Делается заказ: "_cp, verb, " &9", card->Name, "&4... "}), false);
    ToBot(s_, "!" + card->Name);
    MarkMine(s_, card, OwnMark::NightTarget);
  }
}

void CardGestures::RDblClick(TPL* card) {
  card = AtTable(card);
  if (!card) return;
  const TGame& g = s_.Game;
  if (!g.InGame) return;
  if (IsVotePhase(g.Phase)) {
    if (card == s_.AccusedCard) SBNoClick(s_);
  } else if (g.Phase == PhaseMyMove && HasSecondVerb(g.MyRole)) {
    const std::string_view verb = SecondVerb(ActionOf(g.MyRole));
    if (s_.view)
      s_.view->SetInfo(Cat({"&4Делается заказ: "_cp, verb, " &9", card->Name, "... "}), false);
    ToBot(s_, "!!" + card->Name);
    MarkMine(s_, card, OwnMark::NightTarget);
  }
}
