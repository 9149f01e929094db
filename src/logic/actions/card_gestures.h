// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse on the cards: selection, the right-button detector that tells a right
// click (the popup menu, after a pause) from a right double-click, and the moves that
// the double-clicks make: nominations, votes and night moves.
#pragma once

struct ClientState;
struct TPL;

enum class MouseButton { Left, Right, Other };

struct CardPoint {
  int x = 0;
  int y = 0;
};

class CardGestures {
 public:
  // The wait for a second right press before the menu opens.
  static constexpr int kRightDoubleClickMs = 350;

  explicit CardGestures(ClientState& s) : s_(s) {}

  // A click (the left button, or a right press): the card becomes SelectedCard.
  void Image1Click(TPL* card);
  // Press and release of any button on a card; (x, y) in the card's coordinates.
  void Image1MouseDown(TPL* card, MouseButton button, CardPoint at);
  void Image1MouseUp(TPL* card, MouseButton button, CardPoint at);
  // The platform's left double-click (the first click has already selected the card).
  void Image1DblClick(TPL* card);
  // Two right presses on one card within the pause.
  void RDblClick(TPL* card);
  // The pause after a right click is over: the menu opens for the selected card.
  void CTimerTimer();

  int RightClickCount() const { return rightClickCount_; }
  const TPL* RightClickCard() const { return rightClickCard_; }
  CardPoint ClickPoint() const { return clickPoint_; }
  bool CTimerRunning() const { return cTimerRunning_; }

 private:
  void SetCTimer(bool running);

  ClientState& s_;
  // 0 idle; 1 the right button went down on a card; 2 it came up, a second press awaited.
  int rightClickCount_ = 0;
  // Only compared, never read through: the record may be gone meanwhile.
  const TPL* rightClickCard_ = nullptr;
  CardPoint clickPoint_;
  bool cTimerRunning_ = false;
};
