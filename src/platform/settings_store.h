// SPDX-License-Identifier: GPL-3.0-or-later
// The per-user settings of the client: organisation "Ostrel", application "VeskClient".
// On Windows that is the registry key Software\Ostrel\VeskClient of the current user;
// elsewhere the native per-user file, owner-only in an owner-only folder. Only the
// settings window reads and writes it.
#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <string>

#include "platform/secret_protector.h"

class QSettings;

class SettingsStore {
 public:
  // How a value could be read.
  enum class Read {
    Ok,
    Missing,  // the value is not stored: reads as empty text
    BadType,  // the value is stored with a type that is not text: reads as empty text
  };
  struct TextValue {
    QString text;
    Read read = Read::Missing;
  };
  struct PassValue {
    std::string plain;  // CP1251 bytes of the password
    Read read = Read::Missing;
    bool wasPlainText = false;                   // an unprotected value from an earlier version
    secret::Status secret = secret::Status::Ok;  // why a protected value did not open
    bool Usable() const { return read != Read::BadType && secret == secret::Status::Ok; }
  };

  // The user's own store, at the platform's native place.
  SettingsStore();
  // A store kept under `configDir` (tests): "<dir>/Ostrel/VeskClient.conf" and its key.
  explicit SettingsStore(const QString& configDir);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The password as it is stored, not opened: opening it loads the cipher, which the
  // client leaves until the password is first needed.
  struct StoredPass {
    QVariant value;
    bool operator==(const StoredPass&) const = default;
  };

  // Whether the key (any value) exists at all.
  bool Exists();
  TextValue ReadText(const QString& name);
  StoredPass ReadStoredPass();
  // Opens what ReadStoredPass gave.
  PassValue OpenPass(const StoredPass& stored) const;
  // ReadStoredPass, then OpenPass.
  PassValue ReadPass();
  // A value that is not stored reads as `missing`.
  bool ReadBool(const QString& name, bool missing = false);

  void WriteText(const QString& name, const QString& value);
  void WriteBool(const QString& name, bool value);
  // Stores the protected form of `plain`; when it cannot be made, the stored value is
  // left as it is (never replaced by plain text) and the reason is returned.
  secret::Status WritePass(const std::string& plain);

  // Writes pending changes to disk; false when the store could not be written.
  bool Flush();
  // Where the store lives, for messages to the player.
  QString Location() const;
  const secret::SecretProtector& Protector() const { return protector_; }

 private:
  // The folder 0700 (made when missing), the file 0600.
  void Tighten();

  std::unique_ptr<QSettings> settings_;
  secret::SecretProtector protector_;
};
