// SPDX-License-Identifier: GPL-3.0-or-later
// Board and role-count synchronisation with the bot's player list ("AS") and role
// summary ("AP").
#include <algorithm>

#include "logic/board/players.h"
#include "logic/bot/decoder.h"
#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"

void SyncGame(ClientState& s, std::string_view list) {
  for (auto& p : s.Players) p->Seen = false;
  size_t dot = list.find('.');
  while (dot != std::string_view::npos) {
    // The name runs to the next blank; without one the list's closing character ends it.
    size_t end = list.find(' ', dot);
    if (end == std::string_view::npos) end = list.empty() ? 0 : list.size() - 1;
    if (end > dot + 1 && list[end - 1] == ']') --end;
    std::string name(end > dot ? list.substr(dot + 1, end - dot - 1) : std::string_view{});
    // A list that ends in the "." itself would find that "." again: search after it.
    dot = list.find('.', std::max(end, dot + 1));
    if (name.size() > 1 && name.back() == '}' && name[name.size() - 2] != '\\') name.pop_back();
    std::erase(name, '\\');
    TPL* card = FindPlayer(s, name);
    if (!card) card = AddPlayer(s, name);
    card->Seen = true;
  }
  if (TPL* night = decoder::NightCard(s)) night->Seen = true;
  // The bot lists the living; those who left keep their greyed places to the end.
  for (auto& p : s.Players)
    if (p->Departed) p->Seen = true;
  for (size_t i = 0; i < s.Players.size();) {
    if (s.Players[i]->Seen)
      ++i;
    else
      DelPlayer(s, s.Players[i].get());
  }
  s.view->ArImages(1);
}

decoder::Decoded decoder::SyncPlayersChecked(ClientState& s, std::string_view text) {
  for (int i = 0; i < kSearchedRoles; ++i) {
    int32_t& count = s.RoleCounts[static_cast<size_t>(i)];
    count = 0;
    const size_t at = text.find(RoleCountKeys[static_cast<size_t>(i)]);
    if (at == std::string_view::npos) continue;
    const size_t b1 = text.find(' ', at);
    const size_t b2 = b1 == std::string_view::npos ? b1 : text.find(' ', b1 + 1);
    // A count that is not closed by a blank is read as empty, which is no number.
    const std::string_view number =
        b2 == std::string_view::npos ? std::string_view{} : text.substr(b1 + 1, b2 - b1 - 1);
    if (Decoded d = ReadInt(number, count); !d) {
      count = 0;
      return d;
    }
  }
  s.view->ShowRoles();
  return {};
}
