// SPDX-License-Identifier: GPL-3.0-or-later
// The player's Russian words for a link error (CP1251 text). The only place that turns
// a LinkError into a sentence; no decision reads these sentences.
#pragma once

#include <string>
#include <string_view>

#include "platform/link_error.h"

// The whole reason, for the log and the tooltip: a short sentence and the detail for
// the TLS kinds, the system's own words for the others.
std::string LinkErrorText(const LinkError& error);
// The info bar's line for a link that ended without the player ending it.
std::string LinkEndedText(const LinkError& error);
// The short sentence of a reason (up to its first full stop) for the info bar.
std::string_view ShortReason(std::string_view reason);
// `text` without the info bar's markup characters, so that it shows as it is.
std::string WithoutMarkup(std::string_view text);
// The reason in a server's closing line: InspIRCd's "Closing link: (dasha@127.0.0.1)
// [Killed (Egor (enough))]" gives it in the square brackets, "Closing Link: 127.0.0.1
// (Ping timeout: 60 seconds)" in the last parentheses; others say the reason alone.
std::string_view ServerReason(std::string_view closingText);
