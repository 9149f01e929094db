// Desktop notifications: the freedesktop notification service on the session bus where
// one is running or can be started, else a message of the tray icon. Nothing here
// waits for the bus: calls go out and their answers come back through the event loop.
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

  // Shows one notification; returns the way it went.
  Route Show(const QString& title, const QString& body);

 private:
  bool BusServiceAvailable();
  void AskCapabilities();

  QSystemTrayIcon* tray_ = nullptr;
  bool askedCapabilities_ = false;
  bool bodyMarkup_ = false;  // the service reads the body as markup: text is escaped
};
