// SPDX-License-Identifier: GPL-3.0-or-later
// Where the client works: the start folder when it holds a template table, else the
// per-user data folder with the shipped table copied in once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/working_folder.h"

namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

}  // namespace

TEST(WorkingFolder, ChoosesStartOrDataFolder) {
  struct Case {
    const char* name;
    const char* inStart;     // table file in the start folder, or null
    const char* inData;      // table file already in the data folder, or null
    bool shipped;            // the package's table exists
    bool expectData;         // works in the data folder
    QByteArray expectTable;  // botmsgs.txt of the data folder afterwards (when expectData)
  };
  const Case cases[] = {
      {"start folder holds botmsgs.txt", "botmsgs.txt", nullptr, true, false, {}},
      {"start folder holds only botmsgs.dat", "botmsgs.dat", nullptr, true, false, {}},
      {"first start from a launcher", nullptr, nullptr, true, true, "shipped"},
      {"later start keeps the player's table", nullptr, "botmsgs.txt", true, true, "own"},
      {"a scrambled table of the player is kept too", nullptr, "botmsgs.dat", true, true,
       "<missing>"},
      {"nothing shipped", nullptr, nullptr, false, true, "<missing>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir tmp;
    const QString start = tmp.filePath(QStringLiteral("start"));
    const QString data = tmp.filePath(QStringLiteral("share/mafia"));  // not yet there
    const QString shipped = tmp.filePath(QStringLiteral("botmsgs.shipped"));
    QDir().mkpath(start);
    if (c.inStart) Write(start + QLatin1Char('/') + QLatin1String(c.inStart), "start");
    if (c.inData) {
      QDir().mkpath(data);
      Write(data + QLatin1Char('/') + QLatin1String(c.inData), "own");
    }
    if (c.shipped) Write(shipped, "shipped");

    const WorkingFolder got =
        ChooseWorkingFolder(start, data, {tmp.filePath(QStringLiteral("absent")), shipped});
    EXPECT_TRUE(got.problem.isEmpty()) << got.problem.toStdString();
    EXPECT_EQ(got.path, c.expectData ? QDir(data).absolutePath() : start);
    if (c.expectData) {
      EXPECT_EQ(Read(data + QStringLiteral("/botmsgs.txt")), c.expectTable);
      EXPECT_EQ(got.copiedTable, c.expectTable == "shipped" ? shipped : QString());
    } else {
      EXPECT_FALSE(QDir(data).exists()) << "the data folder is not made for nothing";
    }
  }
}

TEST(WorkingFolder, UnusableDataFolderFallsBackToStartFolder) {
  QTemporaryDir tmp;
  const QString blocker = tmp.filePath(QStringLiteral("share"));
  Write(blocker, "a file where the folder should be");
  const WorkingFolder got = ChooseWorkingFolder(tmp.path(), blocker + QStringLiteral("/mafia"), {});
  EXPECT_EQ(got.path, tmp.path());
  EXPECT_FALSE(got.problem.isEmpty());
}
