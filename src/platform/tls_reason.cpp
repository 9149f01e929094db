// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tls_reason.h"

#include <openssl/x509_vfy.h>

namespace tls_reason {

// Only the listed OpenSSL verify codes are told apart: host name and IP address mismatches both
// become OtherName, and any other code, success included, becomes Other.
CertificateProblem ProblemOf(long code) {
  switch (code) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
      return CertificateProblem::SelfSigned;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return CertificateProblem::UnknownIssuer;
    case X509_V_ERR_CERT_HAS_EXPIRED:
      return CertificateProblem::Expired;
    case X509_V_ERR_CERT_NOT_YET_VALID:
      return CertificateProblem::NotYetValid;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return CertificateProblem::OtherName;
    case X509_V_ERR_CERT_REVOKED:
      return CertificateProblem::Revoked;
    default:
      return CertificateProblem::Other;
  }
}

// Only the first byte is looked at: 20 to 23 give Tls and every other value gives Plain, so this
// function never returns Silent or Closed.
HelloAnswer Classify(unsigned char firstByte) {
  return firstByte >= 20 && firstByte <= 23 ? HelloAnswer::Tls : HelloAnswer::Plain;
}

bool LooksLikeTls(std::string_view bytes) {
  // A record: type 21 (alert) or 22 (handshake), then version 3.x.
  return bytes.size() >= 3 && (bytes[0] == 21 || bytes[0] == 22) && bytes[1] == 3 &&
         static_cast<unsigned char>(bytes[2]) <= 4;
}

}  // namespace tls_reason
