// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: every notification is the tray icon's balloon (a toast on Windows 10 and
// later), which the shell shows without a service of its own.
#include "ui/notifier.h"

Notifier::Route Notifier::Show(const QString& title, const QString& body) {
  return ShowInTray(title, body);
}
