// SPDX-License-Identifier: GPL-3.0-or-later
// The event decoder: the one place where the bot's coded events change the client's
// picture of the game, the board and the screen.
#pragma once

#include <string_view>

struct ClientState;

// Applies one event string. A number argument that is not a decimal integer ends the
// event (and any event that decoded it as a sub-event) where it stands, keeps what was
// done before, and shows the error with view->ShowError.
void GameAction(ClientState& s, std::string_view event);

// Resets the game state and the board; leaves Phase and the last offer as they are.
void GameClear(ClientState& s);

// Makes the board hold exactly the players of the bot's list (plus the night card).
void SyncGame(ClientState& s, std::string_view list);

// Sets the counts of roles 0 to 11 from the bot's role summary; true unless a count
// was not a number (the error is then shown and the roles panel not redrawn).
bool SyncPlayers(ClientState& s, std::string_view text);
