// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>
// after windows.h
#include <wincrypt.h>

#include "platform/openssl_api.h"
#include "platform/root_certificates.h"

namespace roots {

int AddSystemRoots(SSL_CTX* ctx) {
  using openssl::Crypto;
  HCERTSTORE system = CertOpenSystemStoreW(0, L"ROOT");
  if (!system) return 0;
  X509_STORE* store = openssl::Ssl().SSL_CTX_get_cert_store(ctx);
  int added = 0;
  const CERT_CONTEXT* cert = nullptr;
  // Each certificate of the Windows ROOT store is parsed from its DER bytes and added; one that
  // does not parse is skipped, and one the store refuses is not counted.
  while ((cert = CertEnumCertificatesInStore(system, cert)) != nullptr) {
    const unsigned char* der = cert->pbCertEncoded;
    X509* x = Crypto().d2i_X509(nullptr, &der, static_cast<long>(cert->cbCertEncoded));
    if (!x) continue;
    if (Crypto().X509_STORE_add_cert(store, x) == 1) ++added;
    // The store holds its own reference, so this one is released whether or not it was added.
    Crypto().X509_free(x);
  }
  CertCloseStore(system, 0);
  Crypto().ERR_clear_error();  // a root already in the store reads as an error
  return added;
}

}  // namespace roots
