// Giving freed memory back to the system.
#pragma once

// The C library's allocator keeps what the program freed mapped for reuse: holes in the
// heap, and all of a thread's memory below 128 kB. Over an evening those stay resident. This
// returns the free pages (a fraction of a millisecond; a page used again comes back on first
// touch). Does nothing where the allocator already gives memory back.
void ReleaseFreeMemory();

// Called first thing in main. The allocator gives each new thread a heap of its own (up
// to eight per core), and a heap once used keeps at least 128 kB resident for the rest
// of the run. The journal's checkpoint runs now and then on a short-lived thread: its
// first run, in the middle of an evening, added such a heap for good. The client keeps
// two: the window's thread has the main heap to itself, and the few other threads (the
// network's, the checkpoint's, the toolkit's) share one.
void LimitThreadHeaps();
