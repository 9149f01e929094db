// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shared_library.h"
#include "platform/win_util.h"

namespace dynlib {

Binder::Binder(const char* library) : library_(library) {
  // A library beside the program comes first, then the system's folders: never the
  // current folder, which a downloaded file could share with the program.
  handle_ = reinterpret_cast<void*>(LoadLibraryExW(win::Wide(library_).c_str(), nullptr,
                                                   LOAD_LIBRARY_SEARCH_APPLICATION_DIR |
                                                       LOAD_LIBRARY_SEARCH_SYSTEM32 |
                                                       LOAD_LIBRARY_SEARCH_USER_DIRS));
  if (!handle_) error_ = {library_, {}, win::ErrorText(GetLastError())};
}

void* Binder::Find(const char* name) {
  if (error_) return nullptr;
  void* found = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
  if (!found) error_ = {library_, name, win::ErrorText(GetLastError())};
  return found;
}

}  // namespace dynlib
