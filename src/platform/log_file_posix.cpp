// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

LogFile::~LogFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool LogFile::Append(std::string_view line) {
  if (path_.empty()) return false;
  if (fd_ < 0) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return false;
  }
  buf_.assign(line);
  buf_ += "\r\n";
  const char* p = buf_.data();
  std::size_t left = buf_.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A file that fails (a full disk, a removed mount) is opened afresh next time.
      ::close(fd_);
      fd_ = -1;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}
