// SPDX-License-Identifier: GPL-3.0-or-later
// A folder of the test's own under the system's temporary folder, made empty and
// removed with everything in it when the test is done.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
 public:
  // `name` tells whose folder it is in a listing of /tmp.
  explicit ScratchFolder(const std::string& name = "mafia-test");
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // A file or folder inside it, as a UTF-8 string (the platform's paths), `name` in UTF-8.
  std::string operator/(const std::string& name) const;
  // Keeps the folder after the test (to read what a failed run left).
  void Keep() { keep_ = true; }

 private:
  std::filesystem::path path_;
  bool keep_ = false;
};
