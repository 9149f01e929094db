/*
 * Asks Linux's /proc/self for this process's resident memory and thread count, answering 0 when it
 * cannot.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "platform/process_info.h"

namespace process {

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
    // Drops the rest of a line that is not VmRSS, up to 4096 characters, before reading the next
    // key.
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

long ThreadCount() {
  std::error_code ec;
  std::filesystem::directory_iterator tasks("/proc/self/task", ec);
  if (ec) return 0;
  return static_cast<long>(std::distance(tasks, std::filesystem::directory_iterator{}));
}

}  // namespace process
