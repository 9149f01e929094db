// SPDX-License-Identifier: GPL-3.0-or-later
// What the player types: a line for the game channel from the chat input, or a line
// for the partner of the open private conversation. Text goes out exactly as typed.
#pragma once

#include <string_view>

struct ClientState;

// Which input had the focus when Enter was pressed.
enum class ChatInput { Channel, Conversation, Other };

// Sends the text and echoes it. True when something was sent (the input is then
// emptied by the caller); false leaves the text where it is: an empty text, another
// control with the focus, or a conversation input with no conversation loaded.
bool Button1Click(ClientState& s, ChatInput focus, std::string_view text);

// Why the player cannot speak in the game channel now (CP1251), or empty: while a game
// runs the channel is moderated, and a player who has left the table has no voice.
std::string_view ChannelMuted(const ClientState& s);
