// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/text_file.h"
#include "platform/win_util.h"

namespace textfile {

namespace {

// Owner-only, whatever access list an earlier version or the folder's inheritance gave
// the file. A link is tightened itself, never what it points at.
bool Tighten(const std::string& path) {
  // READ_CONTROL and WRITE_DAC are enough to read and replace the access list, and the wide share
  // mode lets this open succeed while other handles, such as an appender's, are open.
  const HANDLE h = CreateFileW(win::Wide(path).c_str(), READ_CONTROL | WRITE_DAC,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // The list is rewritten only when it is not already owner-only, so a file that passes IsApplied
  // is left as it is.
  const bool ok = win::OwnerOnly::IsApplied(h) || win::OwnerOnly().Apply(h);
  CloseHandle(h);
  return ok;
}

bool Exists(const std::string& path) {
  return GetFileAttributesW(win::Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool EnsureExists(const std::string& path) {
  const HANDLE h = win::OpenForAppend(path);
  if (h == INVALID_HANDLE_VALUE) return Exists(path);  // there, though not ours to write
  // OpenForAppend uses OPEN_ALWAYS, which sets ERROR_ALREADY_EXISTS for a file that was there; a
  // new file got the owner-only list when it was created, so only an existing one is tightened,
  // and the result of Tighten does not change the return value.
  const bool created = GetLastError() != ERROR_ALREADY_EXISTS;
  CloseHandle(h);
  if (!created) Tighten(path);
  return true;
}

bool MakePrivate(const std::string& path) {
  if (!Exists(path)) {
    // GetFileAttributesW left its reason in GetLastError: a missing file or folder counts as
    // success, and any other failure, such as denied access, gives false.
    const DWORD err = GetLastError();
    return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
  }
  return Tighten(path);
}

bool IsPrivate(const std::string& path) {
  const HANDLE h = CreateFileW(win::Wide(path).c_str(), READ_CONTROL,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool mine = win::OwnerOnly::IsApplied(h);
  CloseHandle(h);
  return mine;
}

bool AppendLine(const std::string& path, std::string_view line) {
  const HANDLE h = win::OpenForAppend(path);
  if (h == INVALID_HANDLE_VALUE) return false;
  // One write, so that a line is never interleaved with another writer's.
  std::string entry;
  entry.reserve(line.size() + 2);
  entry.append(line);
  entry += "\r\n";
  const bool ok = win::AppendWhole(h, entry);
  return CloseHandle(h) && ok;
}

bool ReadAll(const std::string& path, std::string& out) {
  const HANDLE h = CreateFileW(win::Wide(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // The output is emptied first, so after a failed read it holds only the bytes read before the
  // failure.
  out.clear();
  char buf[65536];
  DWORD got = 0;
  bool ok;
  while ((ok = ReadFile(h, buf, sizeof buf, &got, nullptr)) && got > 0) out.append(buf, got);
  CloseHandle(h);
  return ok;
}

bool WriteAll(const std::string& path, std::string_view data) {
  win::OwnerOnly owner;
  const HANDLE h = CreateFileW(win::Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                               owner.Attributes(), CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  // An existing file keeps its access list through CREATE_ALWAYS: tighten it.
  const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
  const bool ok = win::WriteFully(h, data);
  const bool closed = CloseHandle(h);
  // The handle is closed before Tighten, which opens the file again by its path.
  if (existed) Tighten(path);
  return closed && ok;
}

}  // namespace textfile
