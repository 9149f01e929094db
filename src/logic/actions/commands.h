// SPDX-License-Identifier: GPL-3.0-or-later
// The game command buttons of the tool bar: taking part, yes and no, the end of the
// defence speech, the replacement and the phrase. Each click queues one line.
#pragma once

#include <string_view>

struct ClientState;

// SB2: "!unreg" while in the game, "!!" when no game runs, "!reg" otherwise.
void SB2Click(ClientState& s);
// SBYEs and SBNo: the answer to a role offer (to the bot) or a vote (to the channel).
// Card double-clicks run them too, whatever the buttons' enabled state.
void SBYEsClick(ClientState& s);
void SBNoClick(ClientState& s);
// SBAll: the candidate ends the justification speech.
void SBAllClick(ClientState& s);
// SBCh: asks for a replacement or offers one; the button rests for 30 timer ticks.
// Whether "!замена" or "!заменю" can be answered: a game runs and the player has not
// left its table.
bool ReplacementWorks(const ClientState& s);
void SBChClick(ClientState& s);
// SBFr: "!фраза " and the text of the input box (empty when cancelled).
void SpeedButton2Click(ClientState& s, std::string_view text);

// The two ways of sending a command: to the game channel and to the bot.
void ToChannel(ClientState& s, std::string_view command);
void ToBot(ClientState& s, std::string_view command);
