// SPDX-License-Identifier: GPL-3.0-or-later
// The source tree the tests were built from (the shipped template table, the data of
// the tests), as the test command passes it; the current folder when run by hand.
#pragma once

#include <cstdlib>
#include <string>

inline std::string SourceFolder() {
  const char* src = std::getenv("MAFIA_SOURCE_DIR");
  return src && *src ? src : ".";
}

// The template table the client ships.
inline std::string ShippedTemplates() {
  return SourceFolder() + "/data/botmsgs.txt";
}
