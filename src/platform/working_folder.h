// SPDX-License-Identifier: GPL-3.0-or-later
// Where the client keeps its files (the template table and the logs). A client started
// from a folder that holds a template table works there, as it always has; otherwise
// (started from a launcher) it works in the per-user data folder, where the table
// shipped with the package is copied on the first start.
#pragma once

#include <QString>
#include <QStringList>

struct WorkingFolder {
  QString path;         // the folder to work in
  QString copiedTable;  // the shipped table copied into `path` just now, or empty
  QString
      problem;  // why the per-user folder could not be prepared; `path` is then the start folder
};

// The decision alone, on explicit folders: `shippedTables` are tried in order and the
// first that exists is copied.
WorkingFolder ChooseWorkingFolder(const QString& startDir, const QString& dataDir,
                                  const QStringList& shippedTables);

// Where an installed client finds the table it ships: beside the binary's share folder
// (so that an unpacked package works wherever it lies), then the system data folders,
// then beside the binary itself (the build folder).
QStringList ShippedTableCandidates();

// Chooses the working folder for the running client (start folder: the current one;
// data folder: QStandardPaths::AppDataLocation) and makes it the current directory.
WorkingFolder EnterWorkingFolder();
