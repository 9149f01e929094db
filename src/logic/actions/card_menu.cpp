// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/actions/card_menu.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "logic/actions/commands.h"
#include "logic/bot/roles.h"
#include "logic/chat/channel_users.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

enum class Amount { None, TooLarge, Valid };

// Only digits count; a value of zero is no order, one beyond a signed 32-bit integer
// is refused.
Amount CheckAmount(std::string_view text) {
  if (text.empty()) return Amount::None;
  int64_t value = 0;
  bool tooLarge = false;
  for (char c : text) {
    if (c < '0' || c > '9') return Amount::None;
    if (!tooLarge) {
      value = value * 10 + (c - '0');
      tooLarge = value > std::numeric_limits<int32_t>::max();
    }
  }
  if (tooLarge) return Amount::TooLarge;
  return value == 0 ? Amount::None : Amount::Valid;
}

}  // namespace

void N2Click(ClientState& s, int picture) {
  if (!s.SelectedCard) return;
  s.SelectedCard->RoleIcon = picture == kNoMarkPicture ? -1 : picture;
  if (s.view) s.view->ArImages(1);
}

bool OrderPossible(const ClientState& s, int tag) {
  const TGame& g = s.Game;
  if (!g.InGame || g.Departed || !g.ChannelModerated || g.Phase == PhaseGameOver) return false;
  // Before the bot's first summary nothing is known of the roles at the table.
  const bool counted =
      std::any_of(s.RoleCounts.begin(), s.RoleCounts.end(), [](int32_t n) { return n > 0; });
  const int role = tag == kKillerOrderTag ? RoleKiller : RoleBodyguard;
  return !counted || s.RoleCounts[static_cast<size_t>(role)] > 0;
}

void fd1Click(ClientState& s, int tag, std::string_view amount) {
  // The box is modal but the timers run on: the card may be gone by now.
  if (!s.SelectedCard) return;
  switch (CheckAmount(amount)) {
    case Amount::None:
      return;
    case Amount::TooLarge:
      if (s.view) s.view->ShowError("'" + std::string(amount) + "' is not a valid integer value");
      return;
    case Amount::Valid:
      break;
  }
  const std::string_view word = tag == kKillerOrderTag ? "!киллер "_cp : "!охрана "_cp;
  std::string command(word);
  command += s.SelectedCard->Name;
  command += ' ';
  command.append(amount);
  ToBot(s, command);
}

void N15Click(ClientState& s) {
  if (!s.SelectedCard) return;
  s.Users.Selected = FindOnChannel(s.Users, s.SelectedCard->Name);
  if (s.view) s.view->UsersChanged();
  ChLDblClick(s);
}
