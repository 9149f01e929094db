// SPDX-License-Identifier: GPL-3.0-or-later
// The card popup menu's items: a role mark as the player's own note, an order with a
// sum to the killer or the bodyguard, and the private conversation with the player.
// Every item acts on SelectedCard as it is when the item is chosen.
#pragma once

#include <string_view>

struct ClientState;

// The picture of the "no mark" item; every other mark item's picture is a role number.
inline constexpr int kNoMarkPicture = 15;
// The tag of the killer's order item; any other tag orders the bodyguard.
inline constexpr int kKillerOrderTag = 1;

// N0, N2 ... N13: the item's picture becomes the card's mark (15: none).
void N2Click(ClientState& s, int picture);
// Whether the order item of `tag` means something now: the player is alive at the
// table of a running game where a killer (or a bodyguard) is, or may be.
bool OrderPossible(const ClientState& s, int tag);
// fd1 and N1: `amount` is what the order box returned ("0" when cancelled); a positive
// whole number of digits sends the order.
void fd1Click(ClientState& s, int tag, std::string_view amount);
// N15: opens the conversation with the selected card's player, if on the channel.
void N15Click(ClientState& s);
