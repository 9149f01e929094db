// SPDX-License-Identifier: GPL-3.0-or-later
// Linux and the other freedesktop systems: the notification service on the session bus,
// the tray icon where the bus has none.
#include "ui/notifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kAppId = QStringLiteral("org.ostrel.Mafia");

}  // namespace

void Notifier::AskCapabilities() {
  if (askedCapabilities_) return;
  askedCapabilities_ = true;
  const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<QStringList> reply = *w;
    if (reply.isValid())
      bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
    else
      askedCapabilities_ = false;  // a service that comes later is asked then
    w->deleteLater();
  });
}

Notifier::Route Notifier::Show(const QString& title, const QString& body) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return ShowInTray(title, body);
  AskCapabilities();
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  const QVariantMap hints{{QStringLiteral("desktop-entry"), kAppId}};
  call << QStringLiteral("Мафия") << 0u << kAppId << title
       << (bodyMarkup_ ? body.toHtmlEscaped() : body) << QStringList() << hints << -1;
  // Whether the service is there is the bus's answer to the call itself: asking first
  // would be a round trip that waits.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, title, body](QDBusPendingCallWatcher* w) {
            if (w->isError()) ShowInTray(title, body);
            w->deleteLater();
          });
  return Route::Bus;
}
