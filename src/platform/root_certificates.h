// SPDX-License-Identifier: GPL-3.0-or-later
// The system's trusted root certificates for an OpenSSL context: OpenSSL's default
// paths on POSIX (the distribution's bundle), the "ROOT" system store on Windows, where
// OpenSSL itself knows no store. Call only after openssl::LoadSsl() succeeded.
#pragma once

#include <openssl/ssl.h>

namespace roots {

// Adds the roots to the context's store; the number added on Windows, 1 when the
// default paths were set on POSIX, 0 when nothing could be added.
int AddSystemRoots(SSL_CTX* ctx);

}  // namespace roots
