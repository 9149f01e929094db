// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the settings file and the protected password. A settings file of any
// bytes reads without harm; a protected blob that was damaged in any way never opens.
//
// Input: the first byte chooses. Even: the rest is the settings file. Odd: the rest
// edits a good blob (pairs of position and value; a lone last byte cuts it short).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "platform/secret_protector.h"
#include "platform/settings_store.h"
#include "temp_dir.h"

namespace {

const std::string kPassword = "secret12";

QString ConfigDir() {
  return QString::fromStdString(fuzz::ScratchDir());
}

const QByteArray& GoodBlob() {
  static const QByteArray blob = [] {
    QDir(ConfigDir()).mkpath(QStringLiteral("Ostrel"));
    secret::SecretProtector p(ConfigDir() + QStringLiteral("/Ostrel/VeskClient.key"));
    QByteArray b;
    if (p.Protect(kPassword, b) != secret::Status::Ok) std::abort();
    return b;
  }();
  return blob;
}

void SettingsFile(std::string_view bytes) {
  const QString path = ConfigDir() + QStringLiteral("/Ostrel/VeskClient.conf");
  QFile f(path);
  FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes.data(), static_cast<qint64>(bytes.size()));
  f.close();
  SettingsStore store(ConfigDir());
  store.Exists();
  for (const char* name : {"Server", "Port", "Chan", "Nick", "BotName"})
    store.ReadText(QString::fromLatin1(name));
  store.ReadBool(QStringLiteral("Tls"));
  const SettingsStore::PassValue pass = store.ReadPass();
  // Only plain text of an earlier version or a blob made with our key opens, and no
  // input can make a blob for our key.
  if (pass.read == SettingsStore::Read::Ok && !pass.wasPlainText)
    FUZZ_CHECK(pass.secret != secret::Status::Ok || pass.plain == kPassword);
  if (pass.secret != secret::Status::Ok) FUZZ_CHECK(pass.plain.empty());
}

void DamagedBlob(fuzz::Reader& in) {
  QByteArray blob = GoodBlob();
  while (!in.Empty()) {
    const uint8_t at = in.Byte();
    if (in.Empty()) {
      blob.truncate(at % (blob.size() + 1));
      break;
    }
    const uint8_t value = in.Byte();
    if (at % 2 == 0 && at / 2 < blob.size())
      blob[at / 2] = static_cast<char>(value);
    else
      blob.append(static_cast<char>(value));
  }
  secret::SecretProtector p(ConfigDir() + QStringLiteral("/Ostrel/VeskClient.key"));
  std::string plain = "untouched";
  const secret::Status st = p.Unprotect(blob, plain);
  FUZZ_CHECK((st == secret::Status::Ok) == (blob == GoodBlob()));
  if (st == secret::Status::Ok) FUZZ_CHECK(plain == kPassword);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GoodBlob();
  fuzz::Reader in(data, size);
  if (in.Byte() % 2 == 0)
    SettingsFile(in.Rest());
  else
    DamagedBlob(in);
  return 0;
}
