// SPDX-License-Identifier: GPL-3.0-or-later
// Giving freed memory back to the system.
#pragma once

// The C library's allocator keeps what the program freed mapped for reuse: holes in the
// heap, and all of a thread's memory below 128 kB. Over an evening those stay resident. This
// returns the free pages (a fraction of a millisecond; a page used again comes back on first
// touch). Does nothing where the allocator already gives memory back.
void ReleaseFreeMemory();
