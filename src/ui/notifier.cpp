#include "ui/notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include "ui/app_icon.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kAppId = QStringLiteral("org.ostrel.Mafia");

}  // namespace

Notifier::Notifier(QObject* parent) : QObject(parent) {}

bool Notifier::BusServiceAvailable() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  // A desktop may start its notification daemon on the first call only.
  return bus.interface()->isServiceRegistered(kService).value() ||
         bus.interface()->activatableServiceNames().value().contains(kService);
}

void Notifier::AskCapabilities() {
  if (askedCapabilities_) return;
  askedCapabilities_ = true;
  const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                          QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<QStringList> reply = *w;
    if (reply.isValid()) bodyMarkup_ = reply.value().contains(QStringLiteral("body-markup"));
    w->deleteLater();
  });
}

Notifier::Route Notifier::Show(const QString& title, const QString& body) {
  if (BusServiceAvailable()) {
    AskCapabilities();
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QVariantMap hints{{QStringLiteral("desktop-entry"), kAppId}};
    call << QStringLiteral("Мафия") << 0u << kAppId << title
         << (bodyMarkup_ ? body.toHtmlEscaped() : body) << QStringList() << hints << -1;
    QDBusConnection::sessionBus().asyncCall(call);
    return Route::Bus;
  }
  if (QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages()) {
    if (!tray_) {
      tray_ = new QSystemTrayIcon(AppIcon(), this);
      tray_->setToolTip(QStringLiteral("Мафия"));
    }
    tray_->show();
    tray_->showMessage(title, body, AppIcon());
    return Route::Tray;
  }
  return Route::None;
}
