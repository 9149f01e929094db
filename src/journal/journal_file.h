// SPDX-License-Identifier: GPL-3.0-or-later
// The journal's file in the player's data folder: opened once per client, guarded
// against a second client, a damaged or foreign file moved aside, a fresh one made 0600.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "journal/sqlite_journal.h"

// How opening went; the window words it for the player.
enum class JournalOpening {
  Opened,      // in use (perhaps after moving a bad file aside: see movedTo)
  Locked,      // another running client keeps it: this one goes on without a journal
  Unwritable,  // the folder or the file cannot be written
  Newer,       // written by a newer client: left as it is, not used
  Failed,      // any other reason (see detail)
};

struct OpenedJournal {
  JournalOpening state = JournalOpening::Failed;
  QString movedTo;                         // where a damaged or foreign file was put, or empty
  std::string detail;                      // the system's or the database's own words
  std::unique_ptr<QLockFile> lock;         // held while the journal is open
  std::unique_ptr<SqliteJournal> journal;  // null unless Opened
};

// The journal's file name inside a data folder.
inline constexpr const char* kJournalFileName = "journal.sqlite";

// The player's own journal: "mafia/journal.sqlite" in the per-user data folder.
QString DefaultJournalPath();

// Opens (creating, migrating or replacing as needed) the journal at `path` for writing.
OpenedJournal OpenJournalFile(const QString& path);
// Folds the journal's write-ahead log into its file through a connection of its own, so
// that it may run on another thread while the client keeps writing; false when it could not.
bool CheckpointJournal(const QString& path);
// Opens an existing journal to read only, without taking the client's lock: a running
// client may keep writing. Null with `error` set when it is no journal of this client.
std::unique_ptr<SqliteJournal> ReadJournalFile(const QString& path, std::string& error);
