// Giving freed memory back to the system.
#pragma once

#include <chrono>

// The C library's allocator keeps what the program freed mapped for reuse: the holes a
// finished game leaves in the heap, and all of a thread's memory below 128 kB. Over an
// evening those stay resident. This returns the free pages (a fraction of a millisecond;
// a page used again comes back on first touch). Does nothing where the allocator already
// gives memory back.
void ReleaseFreeMemory();
// The same, unless the last release through this call was less than `gap` ago: for events
// that can come many times a second (a flood of games), where once in a while is enough.
void ReleaseFreeMemoryAtMostEvery(std::chrono::seconds gap);
