// Why a TLS link did not come up, told in the player's words (CP1251 text): a short
// sentence first, then the technical detail for the log and the tooltip.
#pragma once

#include <string>
#include <string_view>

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

std::string Unavailable(std::string_view detail);
std::string NotTlsPort(std::string_view host, HelloAnswer answer);
std::string CertificateRefused(std::string_view host, long verifyCode, std::string_view detail);
std::string TimedOut(std::string_view host);
std::string HandshakeFailed(std::string_view host, std::string_view detail);
std::string TlsOnPlainLink();

// The short sentence of a reason (up to its first full stop) for the info bar.
std::string_view Short(std::string_view reason);

}  // namespace tls_reason
