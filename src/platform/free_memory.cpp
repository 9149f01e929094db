// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/free_memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReleaseFreeMemory() {
#ifdef __GLIBC__
  // A pad of 0 keeps no spare bytes at the heap's top; without glibc the body is empty.
  malloc_trim(0);
#endif
}
