// SPDX-License-Identifier: GPL-3.0-or-later
// A channel MODE line's changes, one by one: which letter, given or taken, and the
// nickname it applies to. Servers put a colon before the last parameter ("+v :Nick").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/irc/irc_names.h"

namespace host {

struct ModeChange {
  char Letter;
  bool Plus;
  std::string Param;  // empty for letters without one
};

// `modes` is the MODE line's text after the channel, e.g. "+vo Ann :Bob" or "-m".
std::vector<ModeChange> ModeChanges(std::string_view modes);

// Channel and nick names compared as the server compares them: Latin letters folded.
inline std::string Lower(std::string_view s) {
  return IrcFolded(s);
}

}  // namespace host
