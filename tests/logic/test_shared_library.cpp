// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a library's functions on first use: a missing library or function is an error
// that names it, never a crash, and a present one is callable.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/shared_library.h"

namespace {

using AbsFn = int (*)(int);

TEST(SharedLibrary, NamesWhatIsMissing) {
  struct Case {
    const char* library;
    const char* function;
    std::string missingLibrary;  // empty: nothing is missing
    std::string missingSymbol;
  };
  const Case cases[] = {
      {"libmafia-absent.so.7", "abs", "libmafia-absent.so.7", ""},
      {dynlib::kSystemCLibrary, "mafia_absent_function", dynlib::kSystemCLibrary,
       "mafia_absent_function"},
      {dynlib::kSystemCLibrary, "abs", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.library) + " " + c.function);
    dynlib::Binder binder(c.library);
    AbsFn fn = &::abs;  // a stale value must not survive a failed bind
    binder.Bind(c.function, fn);
    const dynlib::LoadError& e = binder.Error();
    EXPECT_EQ(e.library, c.missingLibrary);
    EXPECT_EQ(e.symbol, c.missingSymbol);
    if (c.missingLibrary.empty()) {
      ASSERT_NE(fn, nullptr);
      EXPECT_EQ(fn(-3), 3);
      EXPECT_EQ(e.Text(), "");
      continue;
    }
    EXPECT_EQ(fn, nullptr);
    EXPECT_FALSE(e.reason.empty());
    EXPECT_NE(e.Text().find(c.missingLibrary), std::string::npos) << e.Text();
    EXPECT_NE(e.Text().find(c.missingSymbol), std::string::npos) << e.Text();
  }
}

TEST(SharedLibrary, KeepsTheFirstFailure) {
  dynlib::Binder binder(dynlib::kSystemCLibrary);
  AbsFn first = nullptr;
  AbsFn later = &::abs;
  binder.Bind("mafia_absent_function", first);
  binder.Bind("abs", later);  // skipped: the table is unusable already
  EXPECT_EQ(binder.Error().symbol, "mafia_absent_function");
  EXPECT_EQ(later, nullptr);
}

}  // namespace
