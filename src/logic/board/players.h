// SPDX-License-Identifier: GPL-3.0-or-later
// The player records behind the cards: adding, finding and removing players, and
// rebuilding the board from the voiced nicknames of the game channel.
#pragma once

#include <string_view>

struct ClientState;
struct TPL;

// Creates a record and its card at the end of the board; returns it. Does not lay out.
TPL* AddPlayer(ClientState& s, std::string_view nick);

// Removes a record (none: nothing happens). It stays readable as RetiredCard, its card
// hidden, until the next removal frees it. Does not lay out.
void DelPlayer(ClientState& s, TPL* record);

// Removes and frees every record and card, the retired one included.
void ClearPL(ClientState& s);

// Whether FindPlayer would take the nicks for one: the first 20 bytes, Latin capitals
// A-Z folded.
bool SameNick(std::string_view a, std::string_view b);

// The first record whose name equals `nick` with the Latin capitals A-Z folded, or null.
// Only the first 20 bytes of `nick` count, as a record keeps no more.
TPL* FindPlayer(ClientState& s, std::string_view nick);

// Rebuilds the board from VoicedNames and lays it out (nothing to lay out when empty).
void InitPLFromVNames(ClientState& s);

// The player's own card (the record of the own nickname), or null.
TPL* MyCard(ClientState& s);
