// The calendar time of a moment, in the local time zone or in UTC; the same on every
// system (localtime_r and gmtime_r on POSIX, their _s forms on Windows), safe from any
// thread.
#pragma once

#include <ctime>

namespace systime {

// The local calendar time of `t`; all fields zero when the system cannot say.
std::tm Local(std::time_t t);
// The calendar time of `t` in UTC; all fields zero when the system cannot say.
std::tm Utc(std::time_t t);

}  // namespace systime
