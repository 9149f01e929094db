// SPDX-License-Identifier: GPL-3.0-or-later
// Cleaning of a received line before anyone sees it: mIRC colour codes and control
// characters go, every other byte (all of CP1251's Cyrillic included) stays.
#pragma once

#include <string>
#include <string_view>

// A code 3 goes together with at most two decimal digits right after it (the
// foreground colour); a comma and a background colour that follow stay in the text.
// Then every byte below 32 is removed: carriage return, tab, the CTCP delimiter,
// bold, underline, reverse, reset and the like.
std::string CleanLine(std::string_view line);
