// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>

namespace textfile {

namespace {

// Every file the client writes may hold private lines (the traffic log carries private
// conversations): it is made readable and writable by its owner only.
constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

int OpenPrivate(const std::string& path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, kPrivateMode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

bool WriteFully(int fd, const iovec* parts, int count) {
  std::size_t want = 0;
  for (int i = 0; i < count; ++i) want += parts[i].iov_len;
  // Logs are written in one call, so a line is never interleaved with another
  // writer's; a short write (a full disk) is finished part by part.
  ssize_t n;
  do {
    n = ::writev(fd, parts, count);
  } while (n < 0 && errno == EINTR);
  if (n < 0) return false;
  if (static_cast<std::size_t>(n) == want) return true;
  std::size_t skip = static_cast<std::size_t>(n);
  for (int i = 0; i < count; ++i) {
    const auto* p = static_cast<const char*>(parts[i].iov_base);
    std::size_t len = parts[i].iov_len;
    if (skip >= len) {
      skip -= len;
      continue;
    }
    p += skip;
    len -= skip;
    skip = 0;
    while (len > 0) {
      const ssize_t w = ::write(fd, p, len);
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      p += w;
      len -= static_cast<std::size_t>(w);
    }
  }
  return true;
}

// Owner-only, whatever mode an earlier version or the user's umask gave the file.
bool Tighten(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  if ((st.st_mode & 07777) == kPrivateMode) return true;
  return ::fchmod(fd, kPrivateMode) == 0;
}

}  // namespace

bool EnsureExists(const std::string& path) {
  const int fd = OpenPrivate(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) return ::access(path.c_str(), F_OK) == 0;  // there, though not ours to write
  Tighten(fd);
  return ::close(fd) == 0;
}

bool MakePrivate(const std::string& path) {
  const int fd = OpenPrivate(path, O_RDONLY | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT;
  const bool ok = Tighten(fd);
  ::close(fd);
  return ok;
}

bool IsPrivate(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & 077) == 0;
}

bool AppendLine(const std::string& path, std::string_view line) {
  const int fd = OpenPrivate(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) return false;
  char crlf[] = {'\r', '\n'};
  const iovec parts[] = {{const_cast<char*>(line.data()), line.size()}, {crlf, sizeof crlf}};
  const bool ok = WriteFully(fd, parts, 2);
  return ::close(fd) == 0 && ok;
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool WriteAll(const std::string& path, std::string_view data) {
  const int fd = OpenPrivate(path, O_WRONLY | O_CREAT | O_TRUNC);
  if (fd < 0) return false;
  Tighten(fd);
  const iovec part{const_cast<char*>(data.data()), data.size()};
  const bool ok = WriteFully(fd, &part, 1);
  return ::close(fd) == 0 && ok;
}

}  // namespace textfile
