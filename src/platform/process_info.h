// What the system says about this process: its resident memory and its threads. For
// measurements and tests; nothing here changes the process.
#pragma once

namespace process {

// The memory of this process that is resident now, in kB (Linux: VmRSS; Windows: the
// working set); 0 when the system cannot say.
long ResidentKb();
// The threads this process runs now, as the system lists them; 0 when it cannot say.
long ThreadCount();

}  // namespace process
