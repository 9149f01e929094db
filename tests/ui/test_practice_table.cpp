// SPDX-License-Identifier: GPL-3.0-or-later
// The practice table's menu item and what the window says when a server is missing.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include "ui/practice_table.h"
#include "ui/shown_form.h"

namespace {

// The programs are looked for in the folders given: each one that is not there names its
// package, and the window's sentence names them and the command that installs them.
TEST(PracticeTable, SaysWhichPackagesToInstall) {
  QTemporaryDir folder;
  auto make = [&](const char* name) {
    QFile f(folder.filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
  };
  EXPECT_EQ(practice::MissingPackages({folder.path()}, false),
            (QStringList{QStringLiteral("inspircd"), QStringLiteral("anope"),
                         QStringLiteral("python3")}));
  make("inspircd");
  make("python3");
  const QStringList one = practice::MissingPackages({folder.path()}, false);
  EXPECT_EQ(one, QStringList{QStringLiteral("anope")});
  make("anope");
  EXPECT_TRUE(practice::MissingPackages({folder.path()}, false).isEmpty());

  EXPECT_TRUE(practice::MissingText(one).contains(
      QStringLiteral("Не установлен пакет anope. Установите его командой:\n\nsudo apt install "
                     "anope")));
  EXPECT_TRUE(practice::MissingText({QStringLiteral("inspircd"), QStringLiteral("anope")})
                  .contains(QStringLiteral("Не установлены пакеты inspircd, anope. Установите их "
                                           "командой:\n\nsudo apt install inspircd anope")));
}

// The settings button's menu holds the item, shown where the table is installed beside the
// client (a test program has none beside it).
TEST(PracticeTable, MenuItemWhereTheTableIsInstalled) {
  ShownForm shown;
  auto* item = shown.Form().findChild<QAction*>(QStringLiteral("ActPractice"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Тренировочный стол"));
  EXPECT_FALSE(item->toolTip().isEmpty());
  EXPECT_EQ(item->isVisible(), !practice::Script().isEmpty());
}

}  // namespace
