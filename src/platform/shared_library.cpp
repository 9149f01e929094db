// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/shared_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace dynlib {

namespace {

#ifdef _WIN32
std::string SystemReason() {
  return "error " + std::to_string(GetLastError());
}
#else
std::string SystemReason() {
  const char* why = ::dlerror();
  return why ? why : "not found";
}
#endif

}  // namespace

std::string LoadError::Text() const {
  if (library.empty()) return {};
  if (symbol.empty()) return "cannot load " + library + ": " + reason;
  return library + " has no function " + symbol + ": " + reason;
}

Binder::Binder(const char* library) : library_(library) {
#ifdef _WIN32
  handle_ = reinterpret_cast<void*>(LoadLibraryA(library));
#else
  // Every function at once, so that a missing one shows here and not at its first call.
  handle_ = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
#endif
  if (!handle_) error_ = {library_, {}, SystemReason()};
}

void* Binder::Find(const char* name) {
  if (error_) return nullptr;
#ifdef _WIN32
  void* found = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  ::dlerror();  // a stale message would be taken for this look-up's
  void* found = ::dlsym(handle_, name);
#endif
  if (!found) error_ = {library_, name, SystemReason()};
  return found;
}

}  // namespace dynlib
