// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/recording_view.h"

namespace {

// A card that only counts: freed with its record, hidden when the record retires.
class RecordingCard : public CardHandle {
 public:
  // CardsAlive goes up when the card is made and down when its owner frees it, so a test can see
  // records released. Hide only counts.
  explicit RecordingCard(RecordingView& v) : view_(v) { ++view_.CardsAlive; }
  ~RecordingCard() override { --view_.CardsAlive; }
  void Hide() override { ++view_.CardsHidden; }

 private:
  RecordingView& view_;
};

}  // namespace

// Without append the bar starts over, so Info holds the pieces since the last plain call, while
// InfoCalls keeps every call.
void RecordingView::SetInfo(std::string_view text, bool append) {
  if (!append) Info.clear();
  Info.append(text);
  InfoCalls.emplace_back(std::string(text), append);
}

std::unique_ptr<CardHandle> RecordingView::InitImage(TPL&) {
  ++CardsCreated;
  return std::make_unique<RecordingCard>(*this);
}

// ConfirmAnswer and the card counters stay, since cards made before may still be alive.
void RecordingView::Reset() {
  Info.clear();
  InfoCalls.clear();
  InfoTip.clear();
  Chat.clear();
  Errors.clear();
  ButtonChanges.clear();
  Notifications.clear();
  Mentions.clear();
  Countdowns.clear();
  Games.clear();
  PhaseBegins.clear();
  for (auto& n : Notice) n.clear();
  NoticeCalls.clear();
  Questions.clear();
  ArImagesCalls = ShowRolesCalls = EventsChangedCalls = 0;
}
