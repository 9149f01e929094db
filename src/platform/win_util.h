// SPDX-License-Identifier: GPL-3.0-or-later
// What the Windows side of the platform shares: UTF-8 <-> UTF-16 for the system's wide
// calls, files made readable and writable by their owner alone, and the system's words
// for an error. Included by *_win.cpp only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace win {

// UTF-8 (every path and text of the program) to the system's UTF-16, and back; an
// invalid sequence becomes U+FFFD.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

// The system's message for an error code (GetLastError's), in UTF-8, without its line end.
std::string ErrorText(DWORD code);

// A security descriptor whose access list grants the current user alone, and nobody by
// inheritance; for CreateFileW's attributes and for tightening an existing file.
class OwnerOnly {
 public:
  OwnerOnly();
  ~OwnerOnly();
  OwnerOnly(const OwnerOnly&) = delete;
  OwnerOnly& operator=(const OwnerOnly&) = delete;

  bool Ok() const { return acl_ != nullptr; }
  SECURITY_ATTRIBUTES* Attributes() { return Ok() ? &attributes_ : nullptr; }
  // Puts the access list on an open handle (opened with WRITE_DAC).
  bool Apply(HANDLE file) const;
  // Whether the file's access list grants nobody but the current user.
  static bool IsApplied(HANDLE file);

 private:
  ACL* acl_ = nullptr;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};

// Opens `path` for appending, created owner-only when missing, shared with other
// readers and writers; every WriteFile on it lands at the end of the file.
// INVALID_HANDLE_VALUE on failure.
HANDLE OpenForAppend(const std::string& path);
// Writes all of `data`; false on failure.
bool WriteFully(HANDLE file, std::string_view data);
// Appends `data` to a file from OpenForAppend as one piece, also between processes and
// threads with handles of their own: the appenders take turns by a lock on one byte far
// beyond any real end (Wine, unlike Windows, may split concurrent appends); false on failure.
bool AppendWhole(HANDLE file, std::string_view data);

}  // namespace win
