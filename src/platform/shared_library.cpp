// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shared_library.h"

namespace dynlib {

// An empty library means no failure and gives empty text; an empty symbol means the library itself
// did not load.
std::string LoadError::Text() const {
  if (library.empty()) return {};
  if (symbol.empty()) return "cannot load " + library + ": " + reason;
  return library + " has no function " + symbol + ": " + reason;
}

}  // namespace dynlib
