// SPDX-License-Identifier: GPL-3.0-or-later
// Notifications of a window in the background, seen from the desktop's side: the test
// owns org.freedesktop.Notifications on a private session bus (the test run starts one
// with dbus-run-session) and records every Notify call the client makes.
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QVariantMap>

#include "logic/bot/decoder.h"
#include "logic/chat/channel_users.h"
#include "logic/irc/irc_session.h"
#include "platform/cp1251.h"
#include "ui/main_form.h"
#include "ui/qt_app.h"

// The desktop's notification service, as far as the client uses it.
class NotificationListener : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  struct Call {
    QString app, icon, summary, body;
    QVariantMap hints;
  };
  std::vector<Call> calls;

 public slots:
  QStringList GetCapabilities() { return {QStringLiteral("body")}; }
  uint Notify(const QString& app, uint /*replaces*/, const QString& icon, const QString& summary,
              const QString& body, const QStringList& /*actions*/, const QVariantMap& hints,
              int /*timeout*/) {
    calls.push_back({app, icon, summary, body, hints});
    return static_cast<uint>(calls.size());
  }
};

namespace {

class NotificationsTest : public ::testing::Test {
 protected:
  NotificationsTest()
      : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                           QStringLiteral("listener"))) {
    previous_ = QDir::currentPath();
    QDir::setCurrent(work_.path());
  }
  ~NotificationsTest() override {
    bus_.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    bus_.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
    QDBusConnection::disconnectFromBus(QStringLiteral("listener"));
    QDir::setCurrent(previous_);
  }

  // The listener takes the service's name on its own connection, as a daemon would.
  void Listen() {
    ASSERT_TRUE(bus_.isConnected()) << "no session bus: run the test under dbus-run-session";
    ASSERT_TRUE(bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &listener_,
                                    QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(bus_.registerService(QStringLiteral("org.freedesktop.Notifications")));
  }

  // Shows the window in the background: another window of the desktop is active.
  void Background(TMainForm& form) {
    form.show();
    other_.show();
    other_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other_));
    ASSERT_FALSE(form.isActiveWindow());
  }

  void Act(TMainForm& form, const char* utf8Event) {
    GameAction(form.State(), cp1251::FromUtf8(utf8Event));
  }

  // Waits until the listener holds `n` calls (the calls go out asynchronously).
  bool WaitForCalls(size_t n) {
    return QTest::qWaitFor([&] { return listener_.calls.size() >= n; }, 5000);
  }

  QApplication& app_ = App();  // before any widget
  QDBusConnection bus_;
  NotificationListener listener_;
  QWidget other_;
  QTemporaryDir work_;
  QString previous_;
};

TEST_F(NotificationsTest, EachCallOfTheGameRaisesOneNotificationWhileTheWindowIsInTheBackground) {
  Listen();
  TMainForm form(false);
  form.State().Cfg.Nick = "Dasha";
  form.State().Cfg.Chan = "#veskzone";
  form.State().Game.InGame = true;
  Background(form);
  AddUser(form.State(), "Egor");

  Act(form, "B0мафии");
  Act(form, "BQ");
  Act(form, "AD1Dasha");
  form.Session().Dispatch.Dispatch(":Egor!e@h PRIVMSG Dasha :psst");
  form.Session().Dispatch.Dispatch(":Egor!e@h PRIVMSG #veskzone :Dasha, wake up");
  ASSERT_TRUE(WaitForCalls(5));
  QTest::qWait(0);

  struct Expect {
    const char* summary;
    const char* body;
  };
  const Expect expect[] = {
      {"Вам предлагают роль", "Вам предлагается роль Адвокат. Принять предложение?"},
      {"Ваш ход", nullptr},
      {"Вас выбрали для казни",
       "Жители выбрали Вас для казни. Вам остается только оправдываться..."},
      {"Личное сообщение", "Egor: psst"},
      {"Вас упомянули в чате", "Egor: Dasha, wake up"},
  };
  ASSERT_EQ(listener_.calls.size(), std::size(expect));
  for (size_t i = 0; i < std::size(expect); ++i) {
    SCOPED_TRACE(expect[i].summary);
    const NotificationListener::Call& c = listener_.calls[i];
    EXPECT_EQ(c.summary, QString::fromUtf8(expect[i].summary));
    if (expect[i].body) {
      EXPECT_EQ(c.body, QString::fromUtf8(expect[i].body));
    }
    EXPECT_EQ(c.app, QStringLiteral("Мафия"));
    EXPECT_EQ(c.icon, QStringLiteral("org.ostrel.Mafia"));
    EXPECT_EQ(c.hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("org.ostrel.Mafia"));
  }
}

TEST_F(NotificationsTest, NoneWhileTheWindowIsActiveOrTheSettingIsOff) {
  Listen();
  TMainForm form(false);
  form.State().Cfg.Nick = "Dasha";

  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Act(form, "B0мафии");
  Act(form, "BQ");

  Background(form);
  form.State().Cfg.Notify = false;
  Act(form, "B0мафии");
  Act(form, "AD1Dasha");

  // Calls on one connection arrive in order: once this one is in, none came before it.
  form.State().Cfg.Notify = true;
  Act(form, "BQ");
  ASSERT_TRUE(WaitForCalls(1));
  ASSERT_EQ(listener_.calls.size(), 1u);
  EXPECT_EQ(listener_.calls[0].summary, QStringLiteral("Ваш ход"));
}

TEST_F(NotificationsTest, WithoutTheServiceNothingGoesToTheBus) {
  // No listener: the window must go on (a tray message where there is a tray, which the
  // offscreen platform has not) without waiting for anything.
  TMainForm form(false);
  form.State().Cfg.Nick = "Dasha";
  Background(form);
  Act(form, "BQ");
  EXPECT_TRUE(listener_.calls.empty());
}

TEST_F(NotificationsTest, AChannelLineThatNamesThePlayerIsMarkedInTheChat) {
  TMainForm form(false);
  form.State().Cfg.Nick = "Dasha";
  form.State().Cfg.Chan = "#veskzone";
  form.resize(743, 527);
  form.show();
  form.CL->clear();  // start-up has its word about the missing template table
  form.Session().Dispatch.Dispatch(":Egor!e@h PRIVMSG #veskzone :hello all");
  form.Session().Dispatch.Dispatch(":Egor!e@h PRIVMSG #veskzone :dasha, your move");
  form.Session().Dispatch.Dispatch(":Egor!e@h PRIVMSG #veskzone :and after");
  EXPECT_EQ(form.CL->toPlainText(),
            QStringLiteral("<Egor> hello all\n<Egor> dasha, your move\n<Egor> and after"));

  // The marked line, and only it, has the marking ground across the memo.
  form.CL->verticalScrollBar()->setValue(0);
  const QImage shot = form.CL->viewport()->grab().toImage();
  auto rowHas = [&](int y) {
    for (int x = 0; x < shot.width(); ++x)
      if (shot.pixelColor(x, y) == MentionBackground()) return true;
    return false;
  };
  const int line = form.CL->fontMetrics().lineSpacing();
  ASSERT_GE(shot.height(), 3 * line) << "the memo cannot show the three lines";
  const QRect second = form.CL->cursorRect(QTextCursor(form.CL->document()->findBlockByNumber(1)));
  EXPECT_TRUE(rowHas(second.center().y())) << "the mention is not marked";
  EXPECT_FALSE(rowHas(second.center().y() - line)) << "the line before is marked";
  EXPECT_FALSE(rowHas(second.center().y() + line)) << "the line after is marked";
  // Nor is the line after it bold: the marking does not pass on.
  const QTextBlock after = form.CL->document()->findBlockByNumber(2);
  EXPECT_NE(after.charFormat().fontWeight(), QFont::Bold);
  EXPECT_NE(QTextCursor(after).charFormat().fontWeight(), QFont::Bold);
}

}  // namespace

#include "test_notifications.moc"
