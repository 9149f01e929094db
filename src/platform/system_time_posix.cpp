// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_time.h"

namespace systime {

// localtime_r fills the caller's tm, with no shared buffer; false when it fails.
bool Local(std::time_t t, std::tm& out) {
  return ::localtime_r(&t, &out) != nullptr;
}

// The same in UTC, through gmtime_r.
bool Utc(std::time_t t, std::tm& out) {
  return ::gmtime_r(&t, &out) != nullptr;
}

}  // namespace systime
