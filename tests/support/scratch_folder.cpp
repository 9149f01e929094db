// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scratch_folder.h"

#include <chrono>
#include <random>
#include <stdexcept>

namespace {

// Takes the bytes of `s` as UTF-8 through std::u8string, so the path is not read in the platform's
// narrow encoding.
std::filesystem::path FromUtf8(const std::string& s) {
  return std::filesystem::path(std::u8string(s.begin(), s.end()));
}

}  // namespace

ScratchFolder::ScratchFolder(const std::string& name) {
  // A name nobody has taken: create_directory makes it only where nothing is yet.
  std::mt19937_64 random(
      std::random_device{}() ^
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  // A taken name costs only one try; after 100 failures the constructor throws, so path_ is never
  // left empty.
  for (int tries = 0; tries < 100; ++tries) {
    const std::filesystem::path p =
        temp / FromUtf8(name + "-" + std::to_string(random() % 1000000000));
    std::error_code ec;
    if (std::filesystem::create_directory(p, ec)) {
      // Restricts the folder to its owner; a failure only sets ec, and the folder is used anyway.
      std::filesystem::permissions(p, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, ec);
      path_ = p;
      return;
    }
  }
  throw std::runtime_error("no scratch folder in " + temp.string());
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code form of remove_all keeps the destructor from throwing; a failed removal leaves
  // the folder behind.
  if (!keep_) std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::operator/(const std::string& name) const {
  // Turns the joined path back into UTF-8 bytes in a std::string, the reverse of FromUtf8.
  const std::u8string utf8 = (path_ / FromUtf8(name)).u8string();
  return std::string(utf8.begin(), utf8.end());
}
