/*
 * Asks Windows for this process's working set and its threads, answering 0 when a call fails.
 */
#include <windows.h>
// after windows.h
#include <psapi.h>
#include <tlhelp32.h>

#include "platform/process_info.h"

namespace process {

long ResidentKb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  // Bytes to kB, rounded down.
  return static_cast<long>(counters.WorkingSetSize / 1024);
}

long ThreadCount() {
  // The snapshot lists the threads of every process, so only those owned by this process are
  // counted.
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  const DWORD self = GetCurrentProcessId();
  long count = 0;
  THREADENTRY32 entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    if (entry.th32OwnerProcessID == self) ++count;
  CloseHandle(snapshot);
  return count;
}

}  // namespace process
