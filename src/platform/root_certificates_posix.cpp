// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/openssl_api.h"
#include "platform/root_certificates.h"

namespace roots {

int AddSystemRoots(SSL_CTX* ctx) {
  // Any result but OpenSSL's success value 1 becomes 0: the default paths were not set.
  return openssl::Ssl().SSL_CTX_set_default_verify_paths(ctx) == 1 ? 1 : 0;
}

}  // namespace roots
