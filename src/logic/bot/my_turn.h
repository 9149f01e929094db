// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the game waits for the player now: an offer to answer, the night move, their own
// defence, a vote on someone else. The window shows it on the clock and the info bar.
#pragma once

#include <string_view>

struct ClientState;

bool MyTurn(const ClientState& s);

// Whether the bot's event begins a part of the game afresh (the clock starts from 0),
// also when the phase stays the same: a second offer, a new nomination.
bool BeginsPhase(std::string_view event);
