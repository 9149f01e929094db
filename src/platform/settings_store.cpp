// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings_store.h"

#include "platform/cp1251.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kOrganisation = QStringLiteral("Ostrel");
const QString kApplication = QStringLiteral("VeskClient");

// The key sits beside the settings file, in the user's own configuration folder.
QString KeyPathIn(const QString& configDir) {
  return QDir(configDir).filePath(kOrganisation + QStringLiteral("/") + kApplication +
                                  QStringLiteral(".key"));
}

constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kOwnerFolder = kOwnerFile | QFile::ExeOwner;

// The settings file holds the protected password and its folder the key: only the user
// may read the one and enter the other, whatever the umask made of them before.
void MakeOwnerOnly(const QString& path, QFile::Permissions wanted) {
  const QFileInfo info(path);
  if (info.exists() && !info.isSymLink()) QFile::setPermissions(path, wanted);
}

}  // namespace

SettingsStore::SettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            kOrganisation, kApplication)),
      protector_(
          KeyPathIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))) {
  Tighten();
}

SettingsStore::SettingsStore(const QString& configDir)
    : settings_(std::make_unique<QSettings>(
          QDir(configDir).filePath(kOrganisation + QStringLiteral("/") + kApplication +
                                   QStringLiteral(".conf")),
          QSettings::IniFormat)),
      protector_(KeyPathIn(configDir)) {
  Tighten();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::Tighten() {
#ifdef Q_OS_WIN
  return;  // the registry, guarded by the user's own account
#endif
  const QString file = settings_->fileName();
  const QString folder = QFileInfo(file).absolutePath();
  // Made here, owner-only, before anything is written into it.
  QDir().mkpath(folder);
  MakeOwnerOnly(folder, kOwnerFolder);
  MakeOwnerOnly(file, kOwnerFile);
}

bool SettingsStore::Exists() {
  settings_->sync();  // pick up what another instance or the user changed on disk
  return !settings_->allKeys().isEmpty();
}

SettingsStore::TextValue SettingsStore::ReadText(const QString& name) {
  const QVariant v = settings_->value(name);
  if (!v.isValid()) return {};
  switch (v.typeId()) {
    case QMetaType::QString:
      return {v.toString(), Read::Ok};
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
      // A number (a DWORD in the registry) still reads as its decimal text.
      return {v.toString(), Read::Ok};
    default:
      return {QString(), Read::BadType};
  }
}

SettingsStore::StoredPass SettingsStore::ReadStoredPass() {
  return {settings_->value(QStringLiteral("Pass"))};
}

SettingsStore::PassValue SettingsStore::ReadPass() {
  return OpenPass(ReadStoredPass());
}

SettingsStore::PassValue SettingsStore::OpenPass(const StoredPass& stored) const {
  PassValue out;
  const QVariant& v = stored.value;
  if (!v.isValid()) return out;
  if (v.typeId() == QMetaType::QByteArray) {
    out.read = Read::Ok;
    out.secret = protector_.Unprotect(v.toByteArray(), out.plain);
    if (out.secret != secret::Status::Ok) out.plain.clear();
    return out;
  }
  if (v.typeId() == QMetaType::QString) {
    // Earlier versions kept the password as plain text; the next save protects it.
    out.read = Read::Ok;
    out.wasPlainText = true;
    out.plain = cp1251::FromQString(v.toString());
    return out;
  }
  out.read = Read::BadType;
  return out;
}

bool SettingsStore::ReadBool(const QString& name, bool missing) {
  const QVariant v = settings_->value(name);
  if (!v.isValid()) return missing;
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  const QString s = v.toString().trimmed().toLower();
  return s == QStringLiteral("true") || s == QStringLiteral("1");
}

void SettingsStore::WriteText(const QString& name, const QString& value) {
  // Every activation of the window saves: an unchanged value is not written again, so
  // that an unchanged store is never rewritten (nor synced to disk).
  const QVariant now = settings_->value(name);
  if (now.typeId() == QMetaType::QString && now.toString() == value) return;
  settings_->setValue(name, value);
}

void SettingsStore::WriteBool(const QString& name, bool value) {
  // Kept as text, like the other values, so that the native store holds one type.
  WriteText(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

secret::Status SettingsStore::WritePass(const std::string& plain) {
  // A stored blob that already holds this password stays as it is.
  const QVariant now = settings_->value(QStringLiteral("Pass"));
  std::string stored;
  if (now.typeId() == QMetaType::QByteArray &&
      protector_.Unprotect(now.toByteArray(), stored) == secret::Status::Ok && stored == plain)
    return secret::Status::Ok;
  QByteArray blob;
  const secret::Status s = protector_.Protect(plain, blob);
  if (s == secret::Status::Ok) settings_->setValue(QStringLiteral("Pass"), blob);
  return s;
}

bool SettingsStore::Flush() {
  settings_->sync();
  // A file the sync has just made has the umask's mode.
  MakeOwnerOnly(settings_->fileName(), kOwnerFile);
  return settings_->status() == QSettings::NoError;
}

QString SettingsStore::Location() const {
  return settings_->fileName();
}
