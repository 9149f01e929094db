// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>

#include "platform/shared_library.h"

namespace dynlib {

namespace {

std::string SystemReason() {
  const char* why = ::dlerror();
  return why ? why : "not found";
}

}  // namespace

Binder::Binder(const char* library) : library_(library) {
  // Every function at once, so that a missing one shows here and not at its first call.
  handle_ = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) error_ = {library_, {}, SystemReason()};
}

void* Binder::Find(const char* name) {
  if (error_) return nullptr;
  ::dlerror();  // a stale message would be taken for this look-up's
  void* found = ::dlsym(handle_, name);
  if (!found) error_ = {library_, name, SystemReason()};
  return found;
}

}  // namespace dynlib
