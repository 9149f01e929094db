// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a channel line names the player: the nickname as a word of its own, with the
// Latin and Cyrillic capitals folded, so "bob:", "@Bob" and "BOB," all name Bob but
// "bobby" does not.
#pragma once

#include <string_view>

bool NamesPlayer(std::string_view text, std::string_view nick);
