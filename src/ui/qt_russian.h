// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (standard buttons, input and message boxes, context menus) in Russian,
// from the translations the system's Qt ships.
#pragma once

#include <QString>

class QCoreApplication;

// Installs Qt's Russian translation on `app`. Returns an empty text on success, or what
// went wrong (the file looked for) so that the caller can tell the player.
QString InstallQtRussian(QCoreApplication& app);
