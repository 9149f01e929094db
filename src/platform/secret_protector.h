// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the nickname's password out of the settings in the clear: a short secret is
// turned into a protected blob for the current user and back. On Windows the
// data-protection service does it; elsewhere AES-256-GCM with a per-user random key
// kept in a file that only the user may read.
#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

namespace secret {

enum class Status {
  Ok,
  NoKey,          // no key file yet: nothing made with this user's key can be opened
  KeyUnsafe,      // the key file is readable by others or not the user's own: refused
  KeyBroken,      // the key file exists but is not a key (wrong size, unreadable)
  Undecryptable,  // the blob is damaged, foreign or made with another key
  Failed,         // the key file could not be created or the cipher failed
};

class SecretProtector {
 public:
  // `keyPath` is where the per-user key lives (unused on Windows).
  explicit SecretProtector(QString keyPath);

  // Makes the protected form of `plain`. Creates the key file on first use.
  Status Protect(std::string_view plain, QByteArray& blob) const;
  // Opens a blob made by Protect. Never creates a key.
  Status Unprotect(const QByteArray& blob, std::string& plain) const;

  const QString& KeyPath() const { return keyPath_; }

 private:
  QString keyPath_;
};

}  // namespace secret
