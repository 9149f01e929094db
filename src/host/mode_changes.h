// A channel MODE line's changes, one by one: which letter, given or taken, and the
// nickname it applies to. Servers put a colon before the last parameter ("+v :Nick").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ModeChange {
  char Letter;
  bool Plus;
  std::string Param;  // empty for letters without one
};

// `modes` is the MODE line's text after the channel, e.g. "+vo Ann :Bob" or "-m".
std::vector<ModeChange> ModeChanges(std::string_view modes);

}  // namespace host
