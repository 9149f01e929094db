// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_russian.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

QString InstallQtRussian(QCoreApplication& app) {
  // The window speaks Russian whatever the system's locale: the game is Russian.
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  // The translations folder of the Qt this client runs with.
  const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* qt = new QTranslator(&app);
  // The translator is deleted on failure so that nothing unused stays owned by the app.
  if (!qt->load(QStringLiteral("qtbase_ru"), dir)) {
    delete qt;
    return QStringLiteral(
               "Переводы Qt (%1/qtbase_ru.qm) не найдены: стандартные кнопки "
               "останутся по-английски. Установите пакет qt6-translations-l10n.")
        .arg(dir);
  }
  // Installed only after a successful load; the app, its parent, owns it.
  QCoreApplication::installTranslator(qt);
  return {};
}
