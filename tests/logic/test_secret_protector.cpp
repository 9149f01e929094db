// SPDX-License-Identifier: GPL-3.0-or-later
// The password's protected form: round trip, tampering, and a key file that others
// could read or that is missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/secret_protector.h"

namespace {

class SecretProtectorTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString keyPath() const { return dir.filePath(QStringLiteral("Ostrel/VeskClient.key")); }
};

TEST_F(SecretProtectorTest, RoundTripCreatesAPrivateKeyAndHidesThePassword) {
  secret::SecretProtector p(keyPath());
  const std::string password = "s3cr\xE5t pass";  // CP1251 bytes pass unchanged
  QByteArray blob;
  ASSERT_EQ(p.Protect(password, blob), secret::Status::Ok);
  EXPECT_FALSE(blob.contains(QByteArray::fromStdString(password)));

  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(keyPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(QFile::encodeName(dir.filePath(QStringLiteral("Ostrel"))).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);  // the key's folder too

  std::string back;
  ASSERT_EQ(p.Unprotect(blob, back), secret::Status::Ok);
  EXPECT_EQ(back, password);

  // The same password twice gives different blobs (fresh nonce), both open.
  QByteArray again;
  ASSERT_EQ(p.Protect(password, again), secret::Status::Ok);
  EXPECT_NE(again, blob);
  // An empty password is protected too.
  QByteArray empty;
  ASSERT_EQ(p.Protect("", empty), secret::Status::Ok);
  ASSERT_EQ(p.Unprotect(empty, back), secret::Status::Ok);
  EXPECT_EQ(back, "");
}

TEST_F(SecretProtectorTest, DamagedOrForeignBlobsDoNotOpen) {
  secret::SecretProtector p(keyPath());
  QByteArray blob;
  ASSERT_EQ(p.Protect("hunter2", blob), secret::Status::Ok);

  QByteArray flipped = blob;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 1);
  const QByteArray cases[] = {flipped, blob.left(blob.size() - 1), QByteArray("VKS1"), QByteArray(),
                              QByteArray("plain text")};
  for (const QByteArray& bad : cases) {
    std::string out = "untouched";
    EXPECT_EQ(p.Unprotect(bad, out), secret::Status::Undecryptable) << bad.toHex().constData();
    EXPECT_EQ(out, "untouched");
  }

  // A blob made with another user's key does not open with ours.
  QTemporaryDir other;
  secret::SecretProtector q(other.filePath(QStringLiteral("k")));
  QByteArray foreign;
  ASSERT_EQ(q.Protect("hunter2", foreign), secret::Status::Ok);
  std::string out;
  EXPECT_EQ(p.Unprotect(foreign, out), secret::Status::Undecryptable);
}

TEST_F(SecretProtectorTest, KeyFileProblemsAreReportedNotWorkedAround) {
  secret::SecretProtector p(keyPath());
  std::string out;
  QByteArray blob;
  {
    // No key yet: opening does not create one.
    secret::SecretProtector fresh(dir.filePath(QStringLiteral("none/key")));
    QByteArray someBlob("VKS1");
    someBlob.append(QByteArray(40, 'x'));
    EXPECT_EQ(fresh.Unprotect(someBlob, out), secret::Status::NoKey);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none/key"))));
  }
  ASSERT_EQ(p.Protect("hunter2", blob), secret::Status::Ok);
  const QByteArray native = QFile::encodeName(keyPath());

  // Readable by the group or by others: refused both ways, key left as it is.
  for (mode_t mode : {0640, 0604, 0644}) {
    ASSERT_EQ(::chmod(native.constData(), mode), 0);
    EXPECT_EQ(p.Unprotect(blob, out), secret::Status::KeyUnsafe) << mode;
    QByteArray made;
    EXPECT_EQ(p.Protect("x", made), secret::Status::KeyUnsafe) << mode;
    EXPECT_TRUE(made.isEmpty());
  }
  ASSERT_EQ(::chmod(native.constData(), 0600), 0);
  EXPECT_EQ(p.Unprotect(blob, out), secret::Status::Ok);

  // A truncated key is not silently replaced (that would lose every stored blob).
  {
    QFile f(keyPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("short");
  }
  EXPECT_EQ(p.Unprotect(blob, out), secret::Status::KeyBroken);
  QByteArray made;
  EXPECT_EQ(p.Protect("x", made), secret::Status::KeyBroken);
}

}  // namespace
