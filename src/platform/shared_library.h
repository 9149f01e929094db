// SPDX-License-Identifier: GPL-3.0-or-later
// Loads a shared library by its versioned file name the first time one of its functions
// is needed, and finds those functions in it, so that a library a session may never use
// costs nothing at start-up. A library once loaded stays until the process ends (OpenSSL
// and SQLite both keep state that must outlive every caller).
//
// A user lists the functions it needs in an X-macro and makes a table of them:
//   #define MY_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct FooApi { MY_FUNCTIONS(MAFIA_DYNLIB_SLOT) };
// Each slot is typed from the library's own header (decltype(&::foo_open)), so that the
// compiler checks every call made through the table. LoadTable fills one, once.
#pragma once

#include <bit>
#include <string>

namespace dynlib {

// Why a library or one of its functions could not be had.
struct LoadError {
  std::string library;  // the file asked for; empty when nothing failed
  std::string symbol;   // the missing function, or empty when the library itself is missing
  std::string reason;   // the system's own words

  explicit operator bool() const { return !library.empty(); }
  // One line for the player or a log: which library, which function, why.
  std::string Text() const;
};

// The C library every program of this system has, with `abs` in it: a library known to
// be there, for tests and checks.
#ifdef _WIN32
inline constexpr const char* kSystemCLibrary = "msvcrt.dll";
#else
inline constexpr const char* kSystemCLibrary = "libc.so.6";
#endif

// Finds functions of one library and puts them into typed slots. The first failure is
// kept; once there is one, further binds only clear their slots.
class Binder {
 public:
  // `library` is a file name or path in UTF-8.
  explicit Binder(const char* library);

  template <class Fn>
  void Bind(const char* name, Fn& slot) {
    static_assert(sizeof(Fn) == sizeof(void*));
    void* found = Find(name);
    slot = found ? std::bit_cast<Fn>(found) : nullptr;
  }
  const LoadError& Error() const { return error_; }

 private:
  void* Find(const char* name);

  std::string library_;
  void* handle_ = nullptr;
  LoadError error_;
};

// A table of a library's functions and how loading it went: the functions may be
// called only when `error` is empty.
template <class Api>
struct Loaded {
  Api api;
  LoadError error;
};

// Loads `library` and fills a table through `bindAll(binder, api)`, which expands the
// user's X-macro with MAFIA_DYNLIB_BIND. Kept in a function's static, it runs once.
template <class Api, class BindAll>
Loaded<Api> LoadTable(const char* library, BindAll bindAll) {
  Loaded<Api> out;
  Binder binder(library);
  bindAll(binder, out.api);
  out.error = binder.Error();
  return out;
}

}  // namespace dynlib

// One member of a table: the function's pointer, typed from its declaration.
#define MAFIA_DYNLIB_SLOT(name) decltype(&::name) name = nullptr;
// Binds one member; used inside a function with a Binder `binder` and a table `api`.
#define MAFIA_DYNLIB_BIND(name) binder.Bind(#name, api.name);
