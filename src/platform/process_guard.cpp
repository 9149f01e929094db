// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/process_guard.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif
#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace process {

bool DisableCoreDumps() {
#ifdef _WIN32
  return true;  // Windows writes no core files by default
#else
  const rlimit none{0, 0};
  bool ok = ::setrlimit(RLIMIT_CORE, &none) == 0;
#ifdef __linux__
  // A core-pattern helper (systemd-coredump, apport) may not honour the limit; a
  // process that is not dumpable is never dumped.
  ok = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0 && ok;
#endif
  return ok;
#endif
}

}  // namespace process
