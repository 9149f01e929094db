// SPDX-License-Identifier: GPL-3.0-or-later
// Files that hold private lines or the protected password are the user's alone, new or
// left by an earlier version; and the process leaves no core file behind.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "platform/process_guard.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"

namespace {

unsigned Mode(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return 01000;  // missing
  return st.st_mode & 0777;
}

void Chmod(const QString& path, unsigned mode) {
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

class PrivateFiles : public ::testing::Test {
 protected:
  // The usual umask, under which plain creation makes 0644 files and 0755 folders.
  PrivateFiles() : old_(::umask(022)) {}
  ~PrivateFiles() override { ::umask(old_); }
  QString Path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
  static std::string Std(const QString& p) { return QFile::encodeName(p).toStdString(); }

  mode_t old_;
  QTemporaryDir dir_;
};

TEST_F(PrivateFiles, LogsAndTablesAreCreatedAndTightenedOwnerOnly) {
  struct Case {
    const char* what;
    std::function<bool(const std::string&)> write;
    bool tightens;  // an existing file; appending a line leaves its mode to the start-up
  };
  const Case cases[] = {
      {"EnsureExists", [](const std::string& p) { return textfile::EnsureExists(p); }, true},
      {"AppendLine", [](const std::string& p) { return textfile::AppendLine(p, "line"); }, false},
      {"WriteAll", [](const std::string& p) { return textfile::WriteAll(p, "data"); }, true},
      {"MakePrivate", [](const std::string& p) { return textfile::MakePrivate(p); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString fresh = Path("fresh.txt");
    QFile::remove(fresh);
    ASSERT_TRUE(c.write(Std(fresh)));
    // MakePrivate makes nothing that is missing.
    EXPECT_EQ(Mode(fresh), c.what == std::string("MakePrivate") ? 01000u : 0600u);

    // A file that an earlier version left readable by all keeps its lines.
    const QString old = Path("old.txt");
    ASSERT_TRUE(textfile::WriteAll(Std(old), "kept\r\n"));
    Chmod(old, 0644);
    ASSERT_TRUE(c.write(Std(old)));
    EXPECT_EQ(Mode(old), c.tightens ? 0600u : 0644u);
    std::string content;
    ASSERT_TRUE(textfile::ReadAll(Std(old), content));
    EXPECT_EQ(content.substr(0, 4), c.what == std::string("WriteAll") ? "data" : "kept");
  }
}

TEST_F(PrivateFiles, SettingsFileAndItsFolderAreOwnerOnly) {
  const QString folder = Path("Ostrel");
  const QString file = Path("Ostrel/VeskClient.conf");
  {
    SettingsStore store(dir_.path());
    EXPECT_EQ(Mode(folder), 0700u);  // made before anything goes into it
    store.WriteText(QStringLiteral("Nick"), QStringLiteral("Dasha"));
    ASSERT_EQ(store.WritePass("secret12"), secret::Status::Ok);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(Path("Ostrel/VeskClient.key")), 0600u);
  }
  // Left open by an earlier version: tightened when the store is opened.
  Chmod(folder, 0755);
  Chmod(file, 0644);
  SettingsStore again(dir_.path());
  EXPECT_EQ(Mode(folder), 0700u);
  EXPECT_EQ(Mode(file), 0600u);
  EXPECT_EQ(again.ReadPass().plain, "secret12");
}

// In a child, so that this test program itself stays debuggable.
TEST(ProcessGuard, NoCoreDumps) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const bool ok = process::DisableCoreDumps();
    rlimit after{};
    ::getrlimit(RLIMIT_CORE, &after);
    const bool off = ok && after.rlim_cur == 0 && after.rlim_max == 0 &&
                     ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0;
    ::_exit(off ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
