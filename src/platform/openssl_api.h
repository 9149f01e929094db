// SPDX-License-Identifier: GPL-3.0-or-later
// The OpenSSL functions the client calls, loaded from libcrypto and libssl the first time
// a password is protected or opened or a TLS link is made, never at start-up. OpenSSL's
// macros that expand to a library call (SSL_set_mode, BIO_get_mem_data, ...) have inline
// forms here that go through the table, so that no call reaches the library past it.
#pragma once

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "platform/shared_library.h"

// clang-format off
// libcrypto: the password's cipher, OpenSSL's error queue, certificates and memory BIOs.
#define MAFIA_LIBCRYPTO_FUNCTIONS(X) \
  X(ERR_get_error)                   \
  X(ERR_peek_error)                  \
  X(ERR_clear_error)                 \
  X(ERR_error_string_n)              \
  X(OPENSSL_cleanse)                 \
  X(RAND_bytes)                      \
  X(EVP_aes_256_gcm)                 \
  X(EVP_CIPHER_CTX_new)              \
  X(EVP_CIPHER_CTX_free)             \
  X(EVP_CIPHER_CTX_ctrl)             \
  X(EVP_EncryptInit_ex)              \
  X(EVP_EncryptUpdate)               \
  X(EVP_EncryptFinal_ex)             \
  X(EVP_DecryptInit_ex)              \
  X(EVP_DecryptUpdate)               \
  X(EVP_DecryptFinal_ex)             \
  X(BIO_s_mem)                       \
  X(BIO_new)                         \
  X(BIO_new_mem_buf)                 \
  X(BIO_free)                        \
  X(BIO_ctrl)                        \
  X(PEM_read_bio_X509)               \
  X(X509_free)                       \
  X(d2i_X509)                        \
  X(X509_STORE_add_cert)             \
  X(X509_VERIFY_PARAM_set1_ip_asc)   \
  X(X509_verify_cert_error_string)

// libssl: the TLS link.
#define MAFIA_LIBSSL_FUNCTIONS(X)      \
  X(TLS_client_method)                 \
  X(SSL_CTX_new)                       \
  X(SSL_CTX_free)                      \
  X(SSL_CTX_ctrl)                      \
  X(SSL_CTX_set_options)               \
  X(SSL_CTX_set_default_verify_paths)  \
  X(SSL_CTX_get_cert_store)            \
  X(SSL_CTX_set_verify)                \
  X(SSL_new)                           \
  X(SSL_free)                          \
  X(SSL_ctrl)                          \
  X(SSL_set_fd)                        \
  X(SSL_set_bio)                       \
  X(SSL_get0_param)                    \
  X(SSL_set1_host)                     \
  X(SSL_connect)                       \
  X(SSL_get_error)                     \
  X(SSL_get_verify_result)             \
  X(SSL_read)                          \
  X(SSL_write)                         \
  X(SSL_pending)                       \
  X(SSL_shutdown)
// clang-format on

namespace openssl {

struct CryptoApi {
  MAFIA_LIBCRYPTO_FUNCTIONS(MAFIA_DYNLIB_SLOT)
};
struct SslApi {
  MAFIA_LIBSSL_FUNCTIONS(MAFIA_DYNLIB_SLOT)
};

// Loads libcrypto on the first call, from any thread; later calls give the same answer.
// The functions may be used only when the error is empty.
const dynlib::Loaded<CryptoApi>& LoadCrypto();
// Loads libssl (and libcrypto, which it needs) the same way; an error of either is here.
const dynlib::Loaded<SslApi>& LoadSsl();

// The tables, for code that runs only after its Load* succeeded.
inline const CryptoApi& Crypto() {
  return LoadCrypto().api;
}
inline const SslApi& Ssl() {
  return LoadSsl().api;
}

// The macros of OpenSSL's headers that call SSL_ctrl, SSL_CTX_ctrl or BIO_ctrl.
inline long SetMinProtoVersion(SSL_CTX* ctx, int version) {
  return Ssl().SSL_CTX_ctrl(ctx, SSL_CTRL_SET_MIN_PROTO_VERSION, version, nullptr);
}
inline long SetMode(SSL* ssl, long mode) {
  return Ssl().SSL_ctrl(ssl, SSL_CTRL_MODE, mode, nullptr);
}
inline long SetServerName(SSL* ssl, const char* host) {
  return Ssl().SSL_ctrl(ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                        const_cast<char*>(host));
}
inline long MemData(BIO* bio, char** bytes) {
  return Crypto().BIO_ctrl(bio, BIO_CTRL_INFO, 0, bytes);
}

}  // namespace openssl
