// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/openssl_api.h"

namespace openssl {

namespace {

#ifdef _WIN32
constexpr const char* kCrypto = "libcrypto-3-x64.dll";
constexpr const char* kSsl = "libssl-3-x64.dll";
#else
constexpr const char* kCrypto = "libcrypto.so.3";
constexpr const char* kSsl = "libssl.so.3";
#endif

}  // namespace

const dynlib::Loaded<CryptoApi>& LoadCrypto() {
  // A function's static is made once, by the first thread to come; the others wait.
  static const dynlib::Loaded<CryptoApi> loaded = dynlib::LoadTable<CryptoApi>(
      kCrypto,
      [](dynlib::Binder& binder, CryptoApi& api) { MAFIA_LIBCRYPTO_FUNCTIONS(MAFIA_DYNLIB_BIND) });
  return loaded;
}

const dynlib::Loaded<SslApi>& LoadSsl() {
  static const dynlib::Loaded<SslApi> loaded = [] {
    // libssl calls into libcrypto: without it, there is nothing to load.
    if (const dynlib::LoadError& crypto = LoadCrypto().error)
      return dynlib::Loaded<SslApi>{{}, crypto};
    return dynlib::LoadTable<SslApi>(kSsl, [](dynlib::Binder& binder, SslApi& api) {
      MAFIA_LIBSSL_FUNCTIONS(MAFIA_DYNLIB_BIND)
    });
  }();
  return loaded;
}

}  // namespace openssl
