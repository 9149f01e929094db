// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/notifier.h"

#include <QSystemTrayIcon>

#include "ui/app_icon.h"

Notifier::Notifier(QObject* parent) : QObject(parent) {}

// With no tray, or no tray messages, it returns None and makes no icon; otherwise the icon is made
// once and reused by every later call.
Notifier::Route Notifier::ShowInTray(const QString& title, const QString& body) {
  if (!QSystemTrayIcon::isSystemTrayAvailable() || !QSystemTrayIcon::supportsMessages())
    return Route::None;
  if (!tray_) {
    tray_ = new QSystemTrayIcon(AppIcon(), this);
    tray_->setToolTip(QStringLiteral("Мафия"));
  }
  tray_->show();
  tray_->showMessage(title, body, AppIcon());
  return Route::Tray;
}
