// SPDX-License-Identifier: GPL-3.0-or-later
// What every harness shares: an invariant check that names the input it failed on, and
// a reader that takes choices from the front of the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// The file being replayed, when a corpus is replayed outside libFuzzer.
inline const char* CurrentInput = nullptr;

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "invariant broken: %s (%s:%d)%s%s\n", what, file, line,
               CurrentInput ? " on " : "", CurrentInput ? CurrentInput : "");
  std::abort();
}

// Takes bytes one by one from the front; past the end it reads zeros.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : in_(reinterpret_cast<const char*>(data), size) {}
  explicit Reader(std::string_view in) : in_(in) {}
  bool Empty() const { return in_.empty(); }
  uint8_t Byte() {
    if (in_.empty()) return 0;
    const auto b = static_cast<uint8_t>(in_.front());
    in_.remove_prefix(1);
    return b;
  }
  // Up to the next line feed (or the end), without it.
  std::string_view Line() {
    const size_t nl = in_.find('\n');
    const std::string_view line = in_.substr(0, nl);
    in_.remove_prefix(nl == std::string_view::npos ? in_.size() : nl + 1);
    return line;
  }
  std::string_view Rest() {
    const std::string_view rest = in_;
    in_ = {};
    return rest;
  }

 private:
  std::string_view in_;
};

}  // namespace fuzz

#define FUZZ_CHECK(cond)                                  \
  do {                                                    \
    if (!(cond)) ::fuzz::Fail(#cond, __FILE__, __LINE__); \
  } while (0)
