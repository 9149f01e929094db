// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <utility>

#include "platform/openssl_api.h"
#include "platform/secret_protector.h"

namespace secret {

SecretProtector::SecretProtector(QString keyPath) : keyPath_(std::move(keyPath)) {}

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;
// Blob: magic, nonce, cipher text, tag. The magic is also the authenticated extra
// data, so a blob of another format or version never opens by accident.
constexpr std::string_view kMagic = "VKS1";

using Key = std::array<unsigned char, kKeySize>;
using Crypto = openssl::CryptoApi;
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Reads the key, refusing a file that someone else could have read or planted.
Status ReadKey(const QString& path, Key& key) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? Status::NoKey : Status::KeyBroken;
  struct stat st {};
  Status status = Status::Ok;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    status = Status::KeyBroken;
  } else if (st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
    status = Status::KeyUnsafe;
  } else if (st.st_size != static_cast<off_t>(kKeySize) ||
             ::read(fd, key.data(), kKeySize) != static_cast<ssize_t>(kKeySize)) {
    status = Status::KeyBroken;
  }
  ::close(fd);
  return status;
}

// Creates a new key file, mode 0600, in a folder only the user can enter (0700).
Status CreateKey(const Crypto& c, const QString& path, Key& key) {
  const QString dir = QFileInfo(path).absolutePath();
  if (!QDir().mkpath(dir)) return Status::Failed;
  // mkpath follows the umask; the key's own folder is the user's alone. (A folder of
  // someone else's stays as it is: the key in it is refused as unsafe when read.)
  ::chmod(QFile::encodeName(dir).constData(), S_IRWXU);
  if (c.RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) return Status::Failed;
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        S_IRUSR | S_IWUSR);
  if (fd < 0) {
    // Another instance made it first: use that one.
    return errno == EEXIST ? ReadKey(path, key) : Status::Failed;
  }
  const bool ok = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
  if (::close(fd) != 0 || !ok) {
    ::unlink(native.constData());
    return Status::Failed;
  }
  return Status::Ok;
}

}  // namespace

Status SecretProtector::Protect(std::string_view plain, QByteArray& blob) const {
  // OpenSSL is loaded here, at the first use of the password, not at start-up.
  const auto& crypto = openssl::LoadCrypto();
  if (crypto.error) return Status::Failed;
  const Crypto& c = crypto.api;
  Key key{};
  Status status = ReadKey(keyPath_, key);
  if (status == Status::NoKey) status = CreateKey(c, keyPath_, key);
  if (status != Status::Ok) return status;

  std::array<unsigned char, kNonceSize> nonce{};
  if (c.RAND_bytes(nonce.data(), static_cast<int>(nonce.size())) != 1) return Status::Failed;
  CipherCtx ctx(c.EVP_CIPHER_CTX_new(), c.EVP_CIPHER_CTX_free);
  QByteArray out(static_cast<int>(kMagic.size() + kNonceSize + plain.size() + kTagSize), '\0');
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  std::copy(kMagic.begin(), kMagic.end(), o);
  std::copy(nonce.begin(), nonce.end(), o + kMagic.size());
  unsigned char* body = o + kMagic.size() + kNonceSize;
  int len = 0;
  int fin = 0;
  const bool ok =
      ctx && c.EVP_EncryptInit_ex(ctx.get(), c.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
      c.EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) == 1 &&
      c.EVP_EncryptUpdate(ctx.get(), nullptr, &len,
                          reinterpret_cast<const unsigned char*>(kMagic.data()),
                          static_cast<int>(kMagic.size())) == 1 &&
      c.EVP_EncryptUpdate(ctx.get(), body, &len,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) == 1 &&
      c.EVP_EncryptFinal_ex(ctx.get(), body + len, &fin) == 1 &&
      c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, body + plain.size()) == 1;
  c.OPENSSL_cleanse(key.data(), key.size());
  if (!ok) return Status::Failed;
  blob = std::move(out);
  return Status::Ok;
}

Status SecretProtector::Unprotect(const QByteArray& blob, std::string& plain) const {
  const auto size = static_cast<size_t>(blob.size());
  if (size < kMagic.size() + kNonceSize + kTagSize ||
      std::string_view(blob.constData(), kMagic.size()) != kMagic)
    return Status::Undecryptable;
  const auto& crypto = openssl::LoadCrypto();
  if (crypto.error) return Status::Undecryptable;  // the blob stays as it is for a later try
  const Crypto& c = crypto.api;
  Key key{};
  const Status status = ReadKey(keyPath_, key);
  if (status != Status::Ok) return status;

  const auto* b = reinterpret_cast<const unsigned char*>(blob.constData());
  const unsigned char* nonce = b + kMagic.size();
  const unsigned char* body = nonce + kNonceSize;
  const size_t bodySize = size - kMagic.size() - kNonceSize - kTagSize;
  std::array<unsigned char, kTagSize> tag{};
  std::copy(body + bodySize, body + bodySize + kTagSize, tag.begin());
  std::string out(bodySize, '\0');
  CipherCtx ctx(c.EVP_CIPHER_CTX_new(), c.EVP_CIPHER_CTX_free);
  int len = 0;
  int fin = 0;
  const bool ok =
      ctx && c.EVP_DecryptInit_ex(ctx.get(), c.EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
      c.EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce) == 1 &&
      c.EVP_DecryptUpdate(ctx.get(), nullptr, &len, b, static_cast<int>(kMagic.size())) == 1 &&
      c.EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len, body,
                          static_cast<int>(bodySize)) == 1 &&
      c.EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1 &&
      c.EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + len, &fin) ==
          1;
  c.OPENSSL_cleanse(key.data(), key.size());
  if (!ok) {
    c.OPENSSL_cleanse(out.data(), out.size());
    return Status::Undecryptable;
  }
  plain = std::move(out);
  return Status::Ok;
}

}  // namespace secret
