// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/actions/delayed_actions.h"

#include "logic/actions/commands.h"
#include "logic/irc/channel_events.h"
#include "logic/irc/connection.h"
#include "logic/irc/login_retry.h"
#include "logic/state.h"

namespace {
constexpr int kTabUsers = 1;
constexpr int kTabConversation = 2;
constexpr int kSheetImage = 24;
constexpr int kEnvelopeImage = 28;
constexpr int kNoImage = -1;
}  // namespace

void DelayedActions::Blink() {
  s_.BlinkPhase = !s_.BlinkPhase;
  int* tabs = s_.Users.TabImage;
  const int blink = s_.BlinkPhase ? kEnvelopeImage : kNoImage;
  const int conversation = s_.CurrentUnread ? blink : kEnvelopeImage;
  // The users tab flashes the conversation's envelope instead of its own sheet.
  const int users = s_.OtherUnread ? blink : kSheetImage;
  if (tabs[kTabConversation] == conversation && tabs[kTabUsers] == users) return;
  tabs[kTabConversation] = conversation;
  tabs[kTabUsers] = users;
  if (s_.view) s_.view->TabImagesChanged();
}

bool DelayedActions::Busy() const {
  const int* tabs = s_.Users.TabImage;
  const bool atRest = tabs[kTabConversation] == kEnvelopeImage && tabs[kTabUsers] == kSheetImage;
  return !s_.DelayedActions.empty() || s_.CurrentUnread || s_.OtherUnread || !atRest ||
         conn_.SilenceCheckPending() || s_.Login.SaslDeadlinePending();
}

void DelayedActions::Run(char action) {
  switch (action) {
    case kDisconnect:
      // On an open link SB1 starts the disconnection; a closed link needs nothing.
      if (conn_.IsConnected()) conn_.SB1Click();
      break;
    case kReplacement:
      // Back only while a replacement can still be asked for.
      s_.SetEnabled(Button::SBCh, ReplacementWorks(s_));
      break;
    case kGameMasterSilent:
      GameMasterSilent(s_);
      break;
    case login_retry::kRetryNick:
    case login_retry::kRetryServices:
      // Only on the link that scheduled them: a new link starts its login afresh.
      if (conn_.IsConnected()) login_retry::Run(s_, action);
      break;
    default:
      break;
  }
}

void DelayedActions::ActionTimerTimer() {
  Blink();
  // A link that stopped answering is found here, between the PINGs.
  conn_.CheckSilence();
  CheckSaslDeadline(s_, conn_.Now());

  auto& list = s_.DelayedActions;
  // An action may add entries (none does today): the count is read on every turn.
  for (size_t i = 0; i < list.size();) {
    std::string& entry = list[i];
    if (entry.empty()) {  // nothing to count down: drop it
      list.erase(list.begin() + i);
      continue;
    }
    entry[0] = static_cast<char>(static_cast<unsigned char>(entry[0]) - 1);
    if (entry[0] != 0) {
      ++i;
      continue;
    }
    const char action = entry.size() > 1 ? entry[1] : 0;
    // Removed before it runs, so that an action that adds entries cannot move it.
    list.erase(list.begin() + i);
    Run(action);
  }
}
