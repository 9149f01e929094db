// SPDX-License-Identifier: GPL-3.0-or-later
// The password on Windows: the data-protection service (DPAPI) ties the blob to the
// user's logon; no key file.
#include <windows.h>
// after windows.h, which it needs
#include <dpapi.h>

#include <utility>

#include "platform/secret_protector.h"

namespace secret {

SecretProtector::SecretProtector(QString keyPath) : keyPath_(std::move(keyPath)) {}

Status SecretProtector::Protect(std::string_view plain, QByteArray& blob) const {
  DATA_BLOB in{static_cast<DWORD>(plain.size()),
               reinterpret_cast<BYTE*>(const_cast<char*>(plain.data()))};
  DATA_BLOB out{};
  if (!CryptProtectData(&in, L"VeskClient", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                        &out))
    return Status::Failed;
  blob = QByteArray(reinterpret_cast<const char*>(out.pbData), static_cast<int>(out.cbData));
  LocalFree(out.pbData);
  return Status::Ok;
}

Status SecretProtector::Unprotect(const QByteArray& blob, std::string& plain) const {
  DATA_BLOB in{static_cast<DWORD>(blob.size()),
               reinterpret_cast<BYTE*>(const_cast<char*>(blob.data()))};
  DATA_BLOB out{};
  if (!CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return Status::Undecryptable;
  plain.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return Status::Ok;
}

}  // namespace secret
