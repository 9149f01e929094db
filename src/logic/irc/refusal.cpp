// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/refusal.h"

#include "logic/display/markup.h"
#include "logic/state.h"

namespace {
// The delayed disconnect: five ticks of the action timer, then SB1.
const std::string kDelayedDisconnect = {'\x05', 'D'};
}  // namespace

void TellLinkTrouble(ClientState& s, std::string_view text, std::string_view whole) {
  if (!s.view) return;
  s.view->SetInfo(text, false);
  const std::string plain = whole.empty() ? markup::InfoText(text) : std::string(whole);
  s.view->SetInfoTip(plain);
  s.view->AddChatLine("*** " + plain);
}

void RefuseLogin(ClientState& s, std::string_view text) {
  TellLinkTrouble(s, text);
  s.Login.Refusal = std::string(text);
  s.DelayedActions.push_back(kDelayedDisconnect);
}
