// The number of threads this process runs now, as the system lists them: tests that a
// piece of work starts no thread of its own compare it before and after.
#pragma once

#include "platform/process_info.h"

inline long ThreadsOfThisProcess() {
  return process::ThreadCount();
}
