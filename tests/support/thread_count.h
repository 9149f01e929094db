// The number of threads this process runs now, as the system lists them: tests that a
// piece of work starts no thread of its own compare it before and after.
#pragma once

#include <filesystem>
#include <iterator>

inline long ThreadsOfThisProcess() {
  return static_cast<long>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                         std::filesystem::directory_iterator{}));
}
