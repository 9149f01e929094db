// SPDX-License-Identifier: GPL-3.0-or-later
// The calendar time of a moment, in the local time zone or in UTC; the same on every
// system (localtime_r and gmtime_r on POSIX, their _s forms on Windows), safe from any
// thread.
#pragma once

#include <ctime>

namespace systime {

// The local calendar time of `t` into `out`; false when the system cannot say.
bool Local(std::time_t t, std::tm& out);
// The calendar time of `t` in UTC into `out`; false when the system cannot say.
bool Utc(std::time_t t, std::tm& out);

}  // namespace systime
