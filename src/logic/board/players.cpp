// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/board/players.h"

#include "logic/irc/irc_names.h"
#include "logic/state.h"

#include <string>
#include <unordered_set>

namespace {

constexpr size_t kNameCapacity = 20;

// Frees the retired record and its card. AccusedCard may still point at it (the accused
// player left the board); it is cleared here, at the moment the record dies, so that no
// reader ever follows a freed pointer.
void FreeRetired(ClientState& s) {
  if (!s.RetiredCard) return;
  if (s.AccusedCard == s.RetiredCard.get()) s.AccusedCard = nullptr;
  s.RetiredCard->Card.reset();
  s.RetiredCard.reset();
}

}  // namespace

TPL* AddPlayer(ClientState& s, std::string_view nick) {
  auto record = std::make_unique<TPL>();
  // The fields are filled before the card is made, so that its first drawing at the
  // top-left corner already shows the right name.
  record->Name = std::string(nick.substr(0, kNameCapacity));
  record->RoleIcon = -1;
  record->Number = -1;
  record->IsMe = nick == s.Nick();
  if (s.view) record->Card = s.view->InitImage(*record);
  record->Index = static_cast<int32_t>(s.Players.size());
  s.Players.push_back(std::move(record));
  return s.Players.back().get();
}

void DelPlayer(ClientState& s, TPL* record) {
  if (!record) return;
  const size_t at = static_cast<size_t>(record->Index);
  if (at >= s.Players.size() || s.Players[at].get() != record) return;  // not on the board
  for (size_t i = at + 1; i < s.Players.size(); ++i) --s.Players[i]->Index;
  if (s.SelectedCard == record) s.SelectedCard = nullptr;
  std::unique_ptr<TPL> owned = std::move(s.Players[at]);
  s.Players.erase(s.Players.begin() + static_cast<std::ptrdiff_t>(at));
  FreeRetired(s);
  s.RetiredCard = std::move(owned);
  if (s.RetiredCard->Card) s.RetiredCard->Card->Hide();
}

void ClearPL(ClientState& s) {
  while (!s.Players.empty()) DelPlayer(s, s.Players.front().get());
  FreeRetired(s);
}

bool SameNick(std::string_view a, std::string_view b) {
  return SameIrcName(a.substr(0, kNameCapacity), b.substr(0, kNameCapacity));
}

TPL* FindPlayer(ClientState& s, std::string_view nick) {
  // A record keeps only the first 20 bytes of a nick, so a longer nick is looked up by
  // them too: otherwise its "+v" would add a card that its "-v" never finds again.
  for (auto& p : s.Players)
    if (SameNick(p->Name, nick)) return p.get();
  return nullptr;
}

void InitPLFromVNames(ClientState& s) {
  ClearPL(s);
  if (s.VoicedNames.empty()) return;
  // One card per player, though the server may list a nick twice (a repeated names
  // reply leaves it twice in VoicedNames). Thousands of names are looked up at once,
  // so by a set of the keys FindPlayer compares, not by a walk of the board each.
  std::unordered_set<std::string> seen;
  for (const auto& nick : s.VoicedNames) {
    if (seen.insert(IrcFolded(std::string_view(nick).substr(0, kNameCapacity))).second)
      AddPlayer(s, nick);
  }
  if (s.view) s.view->ArImages(1);
}

TPL* MyCard(ClientState& s) {
  return FindPlayer(s, s.Nick());
}
