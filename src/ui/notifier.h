// SPDX-License-Identifier: GPL-3.0-or-later
// Desktop notifications, the same call on every system; the build chooses the way:
// - Linux and the other freedesktop systems (notifier_bus.cpp): the notification service
//   on the session bus (the bus starts it where it is only activatable), else a message
//   of the tray icon. Nothing here waits for the bus: calls go out and their answers come
//   back through the event loop; a call the bus cannot deliver is shown by the tray icon
//   when its answer comes.
// - Windows (notifier_windows.cpp): the balloon of the tray icon, the system's own way.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSystemTrayIcon;

class Notifier : public QObject {
  Q_OBJECT
 public:
  enum class Route { Bus, Tray, None };

  explicit Notifier(QObject* parent = nullptr);

  // Shows one notification; returns the way it was sent (a bus call that fails later
  // goes on to the tray).
  Route Show(const QString& title, const QString& body);

 private:
  Route ShowInTray(const QString& title, const QString& body);

  QSystemTrayIcon* tray_ = nullptr;
#ifndef _WIN32
  void AskCapabilities();
  bool askedCapabilities_ = false;
  bool bodyMarkup_ = false;  // the service reads the body as markup: text is escaped
#endif
};
