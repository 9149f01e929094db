// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log_file.h"
#include "platform/win_util.h"

LogFile::~LogFile() {
  if (file_) CloseHandle(static_cast<HANDLE>(file_));
}

bool LogFile::Append(std::string_view line) {
  if (path_.empty()) return false;
  if (!file_) {
    const HANDLE h = win::OpenForAppend(path_);
    if (h == INVALID_HANDLE_VALUE) return false;
    file_ = h;
  }
  buf_.assign(line);
  buf_ += "\r\n";
  if (!win::AppendWhole(static_cast<HANDLE>(file_), buf_)) {
    // A file that fails (a full disk, a removed drive) is opened afresh next time.
    CloseHandle(static_cast<HANDLE>(file_));
    file_ = nullptr;
    return false;
  }
  return true;
}
