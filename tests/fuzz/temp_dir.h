// SPDX-License-Identifier: GPL-3.0-or-later
// A private scratch folder for the harnesses that read and write files, made once per
// process and emptied between inputs by the harness itself.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::string& ScratchDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "mafia-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
  }();
  return dir;
}

}  // namespace fuzz
