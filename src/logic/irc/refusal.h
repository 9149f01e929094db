// SPDX-License-Identifier: GPL-3.0-or-later
// What the player must read when the login is refused or a link ends: said in the
// info bar, whole in its tooltip and in the chat pane, and kept in the bar after the
// link has gone, until the player acts or the link comes back.
#pragma once

#include <string_view>

struct ClientState;

// Tells the player of trouble with the link (`text` is info-bar markup): the bar shows
// it, its tooltip and the chat pane keep it whole (`whole`, plain text, where the bar
// shows a shortened reason).
void TellLinkTrouble(ClientState& s, std::string_view text, std::string_view whole = {});
// A refusal that only the player can mend (a wrong password, a nickname the server will
// not take, a setting): told, remembered for the bar once the link has ended, and the
// login is given up with the delayed disconnect.
void RefuseLogin(ClientState& s, std::string_view text);
