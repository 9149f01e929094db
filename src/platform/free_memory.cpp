#include "platform/free_memory.h"

#include <atomic>

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReleaseFreeMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void ReleaseFreeMemoryAtMostEvery(std::chrono::seconds gap) {
  using Clock = std::chrono::steady_clock;
  static std::atomic<Clock::rep> last{0};
  const Clock::rep now = Clock::now().time_since_epoch().count();
  Clock::rep before = last.load();
  if (before != 0 && Clock::duration(now - before) < gap) return;
  if (!last.compare_exchange_strong(before, now)) return;  // another thread just did
  ReleaseFreeMemory();
}
