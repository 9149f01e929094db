// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/irc_names.h"

std::string IrcFolded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = IrcFold(c);
  return out;
}

// Folding keeps each byte in its place, so names of different lengths never match; Cyrillic bytes
// must be exactly equal.
bool SameIrcName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (IrcFold(a[i]) != IrcFold(b[i])) return false;
  return true;
}
