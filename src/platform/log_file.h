// SPDX-License-Identifier: GPL-3.0-or-later
// A traffic log kept open for the whole run: each entry is one line ended by CR LF,
// handed to the system in one write, so a killed process loses nothing it logged and
// the file can be read while the client runs. The file is private to the user (0600; on
// Windows an access list of the user alone), and every entry lands at its end as one
// piece, also beside another process appending to the same file.
#pragma once

#include <string>
#include <string_view>

class LogFile {
 public:
  explicit LogFile(std::string path) : path_(std::move(path)) {}
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Appends `line` and CR LF. A file that cannot be opened is tried again at the next
  // entry; false when this entry was not written.
  bool Append(std::string_view line);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
#ifdef _WIN32
  void* file_ = nullptr;  // the HANDLE
#else
  int fd_ = -1;
#endif
  std::string buf_;  // the entry with its line end, reused
};
