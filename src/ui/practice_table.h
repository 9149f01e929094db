// SPDX-License-Identifier: GPL-3.0-or-later
// The practice table, opened from the window's menu or the launcher's action: the script
// that starts a private IRC network on this computer (InspIRCd with Anope's NickServ),
// the game master mafia-host with simulated players, and a window of the client on a
// profile of its own; everything it started stops when that window closes.
#pragma once

#include <QString>
#include <QStringList>

namespace practice {

// The script: installed beside the client ("../lib/mafia/practice-table" from its
// folder), or in the source tree the client was built in; empty when there is none.
QString Script();
// The Debian packages the table needs whose programs this system lacks; `folders` are
// where to look besides the user's PATH (by default the system's folders for servers).
QStringList MissingPackages(const QStringList& folders = {QStringLiteral("/usr/sbin"),
                                                          QStringLiteral("/usr/local/sbin"),
                                                          QStringLiteral("/sbin")},
                            bool withPath = true);
// What the window says when packages are missing, in Russian, with the command that
// installs them.
QString MissingText(const QStringList& packages);
// Starts the table as a program of its own, which outlives this window. Empty when it
// started; otherwise what the player should know, in Russian (which packages to
// install, or why it could not start).
QString Start();

}  // namespace practice
