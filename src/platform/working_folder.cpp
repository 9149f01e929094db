// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/working_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kTable = QStringLiteral("botmsgs.txt");
const QString kScrambledTable = QStringLiteral("botmsgs.dat");

bool HoldsTable(const QDir& dir) {
  return dir.exists(kTable) || dir.exists(kScrambledTable);
}

}  // namespace

WorkingFolder ChooseWorkingFolder(const QString& startDir, const QString& dataDir,
                                  const QStringList& shippedTables) {
  // A start folder with a table wins outright with no problem reported; the data folder is then
  // neither created nor inspected.
  if (HoldsTable(QDir(startDir))) return {startDir, {}, {}};
  if (dataDir.isEmpty()) return {startDir, {}, QStringLiteral("no per-user data folder is known")};
  QDir data(dataDir);
  // mkpath(".") creates dataDir with any missing parents and succeeds when it already exists, so
  // only a real failure keeps the start folder.
  if (!data.mkpath(QStringLiteral(".")))
    return {startDir, {}, QStringLiteral("cannot create %1").arg(dataDir)};

  WorkingFolder chosen{data.absolutePath(), {}, {}};
  // A table already there is the player's own (perhaps edited): it is never replaced.
  if (HoldsTable(data)) return chosen;
  // Candidates are tried in order and a missing one is skipped; the first that is a file ends the
  // loop, so at most one copy is made. When none exists, the data folder is still returned, with
  // copiedTable and problem both empty.
  for (const QString& shipped : shippedTables) {
    if (!QFileInfo(shipped).isFile()) continue;
    const QString target = data.filePath(kTable);
    // On a failed copy, path stays the data folder and only problem is set.
    if (!QFile::copy(shipped, target)) {
      chosen.problem = QStringLiteral("cannot copy %1 to %2").arg(shipped, target);
      return chosen;
    }
    // The copy is the player's file from now on, writable whatever the package's modes.
    QFile::setPermissions(
        target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    chosen.copiedTable = shipped;
    break;
  }
  return chosen;
}

QStringList ShippedTableCandidates() {
  const QString relative = QStringLiteral("mafia/") + kTable;
  QStringList out{QDir(QCoreApplication::applicationDirPath())
                      .absoluteFilePath(QStringLiteral("../share/") + relative)};
  for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
    out << QDir(dir).absoluteFilePath(relative);
  // A client run from its build folder, where the table lies beside the binary.
  out << QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(kTable);
  return out;
}

WorkingFolder EnterWorkingFolder() {
  WorkingFolder chosen = ChooseWorkingFolder(
      QDir::currentPath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
      ShippedTableCandidates());
  // When the folder cannot be entered, path is reset to whatever directory is current, so path
  // always matches the process's current directory; this replaces any problem the copy step
  // reported.
  if (!QDir::setCurrent(chosen.path)) {
    chosen.problem = QStringLiteral("cannot enter %1").arg(chosen.path);
    chosen.path = QDir::currentPath();
  }
  return chosen;
}
