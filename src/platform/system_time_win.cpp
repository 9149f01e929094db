/*
 * Calendar time from localtime_s or gmtime_s; a failed conversion yields an all-zero tm.
 */
#include "platform/system_time.h"

namespace systime {

std::tm Local(std::time_t t) {
  std::tm out{};
  if (::localtime_s(&out, &t) != 0) out = {};
  return out;
}

std::tm Utc(std::time_t t) {
  std::tm out{};
  if (::gmtime_s(&out, &t) != 0) out = {};
  return out;
}

}  // namespace systime
