// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practice_table.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace practice {

// Looks in the client's own folder, installed location first and then the source tree's script,
// and returns the first candidate that is a regular file as a canonical path with links resolved;
// empty when neither exists.
QString Script() {
  const QDir bin(QCoreApplication::applicationDirPath());
  for (const char* candidate : {"../lib/mafia/practice-table", "../scripts/practice-table.sh"}) {
    const QFileInfo f(bin.filePath(QString::fromLatin1(candidate)));
    if (f.isFile()) return f.canonicalFilePath();
  }
  return {};
}

// A program counts as missing only when it is found neither on the user's PATH (looked at only
// when withPath is set) nor in `folders`; the result holds package names, in the table's order.
QStringList MissingPackages(const QStringList& folders, bool withPath) {
  struct Needed {
    const char* program;
    const char* package;
  };
  // The servers live in the system's folders for administrators' programs, which a
  // user's PATH may lack.
  QStringList missing;
  for (const Needed& n :
       {Needed{"inspircd", "inspircd"}, Needed{"anope", "anope"}, Needed{"python3", "python3"}}) {
    const QString program = QString::fromLatin1(n.program);
    if ((!withPath || QStandardPaths::findExecutable(program).isEmpty()) &&
        QStandardPaths::findExecutable(program, folders).isEmpty())
      missing << QString::fromLatin1(n.package);
  }
  // Empty when every program was found.
  return missing;
}

// The count picks the singular or plural sentence and pronoun; the sentence joins names with
// commas and the command with spaces, e.g. {anope, python3} gives "anope, python3" and "sudo apt
// install anope python3".
QString MissingText(const QStringList& packages) {
  return QStringLiteral(
             "Для тренировочного стола нужны сервер IRC InspIRCd, службы Anope и Python из "
             "пакетов Debian. %1 Установите %2 командой:\n\nsudo apt install %3")
      .arg(packages.size() == 1 ? QStringLiteral("Не установлен пакет %1.").arg(packages.first())
                                : QStringLiteral("Не установлены пакеты %1.")
                                      .arg(packages.join(QStringLiteral(", "))),
           packages.size() == 1 ? QStringLiteral("его") : QStringLiteral("их"),
           packages.join(QLatin1Char(' ')));
}

// Steps run in order: find the script, check packages with the default folders and PATH, then
// launch; the first failure's text is returned.
QString Start() {
  const QString script = Script();
  if (script.isEmpty())
    return QStringLiteral(
        "Тренировочный стол не установлен вместе с этой программой: он есть в пакете "
        "mafia-client для Debian.");
  if (const QStringList missing = MissingPackages(); !missing.isEmpty())
    return MissingText(missing);
  QProcess table;
  // Runs the script through bash, so the script file needs no executable bit.
  table.setProgram(QStringLiteral("/bin/bash"));
  table.setArguments({script});
  // The table's window is this very client: the script finds it and mafia-host here.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // insert replaces any MAFIA_BIN_DIR the system environment already had.
  env.insert(QStringLiteral("MAFIA_BIN_DIR"), QCoreApplication::applicationDirPath());
  table.setProcessEnvironment(env);
  // Only standard output is discarded; standard error is left as it is.
  table.setStandardOutputFile(QProcess::nullDevice());
  // startDetached lets the table outlive the local QProcess; errorString says why it failed.
  if (!table.startDetached())
    return QStringLiteral("Тренировочный стол не запустился: %1").arg(table.errorString());
  return {};
}

}  // namespace practice
