// SPDX-License-Identifier: GPL-3.0-or-later
// What the platform learns of a TLS link that did not come up: what answered the
// client's hello, and what is wrong with a refused certificate.
#pragma once

#include <string_view>

#include "platform/link_error.h"

namespace tls_reason {

// What a server sent first in answer to the client's TLS hello.
enum class HelloAnswer {
  Tls,     // a TLS record: the handshake goes on
  Plain,   // text: the port speaks plain IRC
  Silent,  // nothing within the wait: a plain port waiting for a line
  Closed,  // the connection ended
};
// Reads the first byte the server sent (a TLS record begins with 20 to 23).
HelloAnswer Classify(unsigned char firstByte);
// Whether bytes received on a plain link are the start of a TLS record (a TLS port).
bool LooksLikeTls(std::string_view bytes);
// The certificate problem of OpenSSL's verify result.
CertificateProblem ProblemOf(long verifyCode);

}  // namespace tls_reason
