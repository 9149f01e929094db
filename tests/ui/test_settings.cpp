// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window against a real settings file and key in a temporary folder:
// the first activation, trimming and cutting, the protected password and every kind
// of stored value that cannot be read.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include "ui/qt_app.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/settings_store.h"
#include "ui/main_form.h"
#include "ui/set_form.h"

namespace {

class SettingsTest : public ::testing::Test {
 protected:
  QString FilePath() const { return dir.filePath(QStringLiteral("Ostrel/VeskClient.conf")); }
  QString KeyPath() const { return dir.filePath(QStringLiteral("Ostrel/VeskClient.key")); }
  // The stored values as a fresh reader sees them.
  QVariant Stored(const char* name) const {
    QSettings raw(FilePath(), QSettings::IniFormat);
    return raw.value(QString::fromLatin1(name));
  }
  void StoreRaw(const char* name, const QVariant& value) {
    QSettings raw(FilePath(), QSettings::IniFormat);
    raw.setValue(QString::fromLatin1(name), value);
  }
  // What the main window does at every activation.
  void Activate(TSetForm& f) {
    f.LoadSettings();
    f.SaveSettings();
  }
  std::string Decrypt(const QVariant& v) const {
    std::string out;
    EXPECT_EQ(v.typeId(), QMetaType::QByteArray);
    EXPECT_EQ(secret::SecretProtector(KeyPath()).Unprotect(v.toByteArray(), out),
              secret::Status::Ok);
    return out;
  }
  // The player types into a field: the text changes and the field counts as edited.
  static void Type(QLineEdit* e, const QString& text) {
    e->setText(text);
    e->setModified(true);
  }

  QApplication& app = App();
  QTemporaryDir dir;
  TCfg cfg;
  SettingsStore store{dir.path()};
  TSetForm form{cfg, store};
  QStringList notices;
  QMetaObject::Connection spy =
      QObject::connect(&form, &TSetForm::Notice, [this](const QString& t) { notices << t; });
};

TEST_F(SettingsTest, WindowHoldsTheFieldsWithTheirInitialTexts) {
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Настройки"));
  EXPECT_EQ(form.size(), QSize(517, 250));
  EXPECT_EQ(form.ComboBox1->count(), 3);
  EXPECT_TRUE(form.ComboBox1->isEditable());
  EXPECT_EQ(form.Edit1->text(), QStringLiteral("6667"));
  EXPECT_EQ(form.Edit3->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(form.Edit4->isEnabled());
  EXPECT_EQ(form.Edit5->text(), QStringLiteral("DoMiVex"));
  EXPECT_TRUE(form.Button1->isDefault());
  EXPECT_EQ(form.Button1->text(), QStringLiteral("Сохранить"));
  EXPECT_EQ(form.Button2->text(), QStringLiteral("Отмена"));
  ASSERT_EQ(form.PageControl1->count(), 2);
  EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("Сервер"));
  EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Игра"));
  EXPECT_EQ(form.Edit5->toolTip(), QStringLiteral("С учетом регистра."));
}

TEST_F(SettingsTest, FirstActivationStoresTheInitialTextsAndProtectsThePassword) {
  Activate(form);
  EXPECT_EQ(Stored("Server").toString(), form.ComboBox1->itemText(0));
  EXPECT_EQ(Stored("Port").toString(), QStringLiteral("6667"));
  EXPECT_EQ(Stored("Chan").toString(), QStringLiteral("#veskzone"));
  EXPECT_EQ(Stored("Nick").toString(), QString());
  EXPECT_EQ(Stored("BotName").toString(), QStringLiteral("DoMiVex"));
  EXPECT_EQ(Decrypt(Stored("Pass")), "");
  EXPECT_EQ(cfg.Server, "irc.lumaro.net");
  EXPECT_EQ(cfg.Chan, "#veskzone");
  EXPECT_FALSE(cfg.Tls);

  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(KeyPath()).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(notices.isEmpty()) << notices.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SettingsTest, NotificationsAreOnUntilThePlayerTurnsThemOff) {
  // A store from before the setting existed: the value is missing and reads as on.
  StoreRaw("Nick", QStringLiteral("Dasha"));
  Activate(form);
  EXPECT_TRUE(form.CheckNotify->isChecked());
  EXPECT_TRUE(cfg.Notify);
  EXPECT_EQ(Stored("Notify").toString(), QStringLiteral("true"));

  form.CheckNotify->setChecked(false);
  form.Button1->click();
  EXPECT_FALSE(cfg.Notify);
  EXPECT_EQ(Stored("Notify").toString(), QStringLiteral("false"));
  form.CheckNotify->setChecked(true);  // typed, then left with Cancel
  Activate(form);
  EXPECT_FALSE(form.CheckNotify->isChecked());
  EXPECT_FALSE(cfg.Notify);
}

TEST_F(SettingsTest, ActivationWithNothingChangedLeavesTheStoreAsItIs) {
  Type(form.Edit3, QStringLiteral("secret"));
  form.Button1Click();
  QFile raw(FilePath());
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  const QByteArray before = raw.readAll();
  raw.close();
  Activate(form);
  Activate(form);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_EQ(raw.readAll(), before);  // the same blob, not a fresh one per activation
  EXPECT_EQ(cfg.Pass, "secret");
}

TEST_F(SettingsTest, SaveTrimsCutsAndNeverWritesThePasswordInTheClear) {
  form.ComboBox1->setEditText(QStringLiteral("  irc.example.net "));
  form.Edit1->setText(QStringLiteral(" 6697\t"));
  Type(form.Edit2, QStringLiteral("  Abcdefghijklmnopqrstuvwxy  "));  // 25 characters
  Type(form.Edit3, QStringLiteral(" Sekret-Пароль-42 "));
  form.Edit5->setText(
      QStringLiteral("\x01"
                     "DoMiVex "));
  form.CheckTls->setChecked(true);
  form.Button1->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);

  EXPECT_EQ(cfg.Server, "  irc.example.net ");  // the server is not trimmed at save
  EXPECT_EQ(cfg.Port, "6697");
  EXPECT_EQ(cfg.Nick, "Abcdefghijklmnopqrst");
  EXPECT_EQ(cfg.Pass, "Sekret-" + std::string("Пароль"_cp) + "-42");
  EXPECT_EQ(cfg.BotName, "DoMiVex");
  EXPECT_TRUE(cfg.Tls);
  EXPECT_EQ(Stored("Nick").toString(), QStringLiteral("Abcdefghijklmnopqrst"));
  EXPECT_EQ(Stored("TLS").toString(), QStringLiteral("true"));
  // Save shows what was stored, the server already trimmed by the load after it.
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("Abcdefghijklmnopqrst"));
  EXPECT_EQ(form.ComboBox1->currentText(), QStringLiteral("irc.example.net"));

  QFile raw(FilePath());
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  const QByteArray bytes = raw.readAll();
  EXPECT_FALSE(bytes.contains("Sekret")) << bytes.constData();
  EXPECT_EQ(Decrypt(Stored("Pass")), cfg.Pass);

  // The next activation trims the server too.
  Activate(form);
  EXPECT_EQ(cfg.Server, "irc.example.net");
  EXPECT_EQ(cfg.Pass, "Sekret-" + std::string("Пароль"_cp) + "-42");
}

TEST_F(SettingsTest, CancelAndMissingValuesFollowTheStore) {
  Type(form.Edit2, QStringLiteral("Stored"));
  form.Button1Click();
  // Typed and left with Cancel: nothing is stored, and the next activation brings
  // back the stored nick.
  Type(form.Edit2, QStringLiteral("Typed"));
  form.Button2->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(cfg.Nick, "Stored");
  EXPECT_EQ(Stored("Nick").toString(), QStringLiteral("Stored"));
  Activate(form);
  EXPECT_EQ(form.Edit2->text(), QStringLiteral("Stored"));
  EXPECT_EQ(cfg.Nick, "Stored");

  // A value the store lacks reads as empty text.
  { QSettings(FilePath(), QSettings::IniFormat).remove(QStringLiteral("BotName")); }
  Activate(form);
  EXPECT_EQ(form.Edit5->text(), QString());
  EXPECT_EQ(cfg.BotName, "");
  EXPECT_TRUE(notices.isEmpty());
}

TEST_F(SettingsTest, PlainTextPasswordOfAnEarlierVersionIsReadAndProtectedAtTheNextSave) {
  StoreRaw("Nick", QStringLiteral("Oldie"));
  StoreRaw("Pass", QStringLiteral(" old-secret "));
  form.LoadSettings();
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("old-secret"));
  form.SaveSettings();
  EXPECT_EQ(cfg.Pass, "old-secret");
  EXPECT_EQ(Decrypt(Stored("Pass")), "old-secret");
  EXPECT_TRUE(notices.isEmpty());
}

// A readable password does not wait for a connect that may never come: the window
// stores it protected once it has been painted.
TEST_F(SettingsTest, PlainTextPasswordIsProtectedSoonAfterStartWithoutAConnect) {
  StoreRaw("Nick", QStringLiteral("Oldie"));
  StoreRaw("Pass", QStringLiteral("old-secret"));
  const QString previous = QDir::currentPath();
  QTemporaryDir work;
  QDir::setCurrent(work.path());
  {
    TMainForm main(false);
    main.UseSettings(store);
    main.show();
    QTRY_VERIFY_WITH_TIMEOUT(Stored("Pass").typeId() == QMetaType::QByteArray, 20000);
    EXPECT_EQ(Decrypt(Stored("Pass")), "old-secret");
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("old-secret"));
  }
  QDir::setCurrent(previous);
}

// A stored password that cannot be read is shown empty, reported, and kept as it is
// by the automatic save; only a password the player types replaces it.
TEST_F(SettingsTest, UnreadablePasswordIsReportedAndKeptUntilThePlayerTypesOne) {
  Activate(form);
  Type(form.Edit3, QStringLiteral("first"));
  form.SaveSettings();
  const QByteArray good = Stored("Pass").toByteArray();
  QByteArray damaged = good;
  damaged[damaged.size() - 1] = static_cast<char>(damaged[damaged.size() - 1] ^ 0x55);

  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::function<void()> repair;
  };
  const QByteArray nativeKey = QFile::encodeName(KeyPath());
  const Case cases[] = {
      {"damaged blob", [&] { StoreRaw("Pass", damaged); }, [&] { StoreRaw("Pass", good); }},
      {"key readable by others", [&] { ::chmod(nativeKey.constData(), 0644); },
       [&] { ::chmod(nativeKey.constData(), 0600); }},
      {"not text",
       [&] {
         StoreRaw("Pass", QStringList{QStringLiteral("a"), QStringLiteral("b")});
       },
       [&] { StoreRaw("Pass", good); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.spoil();
    const QVariant before = Stored("Pass");
    notices.clear();
    Activate(form);
    EXPECT_EQ(form.Edit3->text(), QString());
    EXPECT_EQ(cfg.Pass, "");
    EXPECT_EQ(Stored("Pass"), before);  // not replaced by an empty password
    EXPECT_FALSE(notices.isEmpty());
    EXPECT_EQ(cfg.Nick, "") << "the other fields still load";
    EXPECT_EQ(cfg.BotName, "DoMiVex");
    c.repair();
    Activate(form);
    EXPECT_EQ(cfg.Pass, "first");
  }

  // With the blob damaged, a password the player types and saves replaces it.
  StoreRaw("Pass", damaged);
  Activate(form);
  Type(form.Edit3, QStringLiteral("second"));
  form.Button1Click();
  EXPECT_EQ(Decrypt(Stored("Pass")), "second");
  EXPECT_EQ(form.Edit3->text(), QStringLiteral("second"));

  // A key others may read is never used to protect a new password either.
  ::chmod(nativeKey.constData(), 0640);
  Type(form.Edit3, QStringLiteral("third"));
  notices.clear();
  form.SaveSettings();
  ::chmod(nativeKey.constData(), 0600);
  EXPECT_EQ(Decrypt(Stored("Pass")), "second");
  EXPECT_FALSE(notices.isEmpty());
  QFile raw(FilePath());
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_FALSE(raw.readAll().contains("third"));
}

TEST_F(SettingsTest, ValuesOfTheWrongTypeReadAsEmptyAndAreReported) {
  Activate(form);
  StoreRaw("Port", QStringList{QStringLiteral("6667"), QStringLiteral("7000")});
  StoreRaw("Nick", QByteArray("\x00\x01", 2));
  StoreRaw("Chan", 7);  // a number still reads as its text
  notices.clear();
  Activate(form);
  EXPECT_EQ(cfg.Port, "");
  EXPECT_EQ(cfg.Nick, "");
  EXPECT_EQ(cfg.Chan, "7");
  EXPECT_EQ(cfg.BotName, "DoMiVex");
  ASSERT_EQ(notices.size(), 2) << notices.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(notices[0].contains(QStringLiteral("Nick")));
  EXPECT_TRUE(notices[1].contains(QStringLiteral("Port")));
  // Saved once more, every value is text again.
  Activate(form);
  EXPECT_EQ(Stored("Port").typeId(), QMetaType::QString);
}

}  // namespace

namespace {

TEST_F(SettingsTest, LoginMethodIsStoredAsItsNameAndAnUnknownOneReadsAsTheDefault) {
  EXPECT_EQ(form.ComboLogin->currentText(), QStringLiteral("NS I"));
  struct Case {
    int index;
    const char* stored;
    LoginMethod method;
  };
  const Case cases[] = {{1, "NickServ IDENTIFY", LoginMethod::NickServIdentify},
                        {2, "SASL PLAIN", LoginMethod::SaslPlain},
                        {0, "NS I", LoginMethod::NsShort}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    form.ComboLogin->setCurrentIndex(c.index);
    form.Button1Click();
    EXPECT_EQ(Stored("Login").toString(), QString::fromLatin1(c.stored));
    EXPECT_EQ(cfg.Method, c.method);
  }
  StoreRaw("Login", QStringLiteral("SASL PLAIN"));
  Activate(form);
  EXPECT_EQ(cfg.Method, LoginMethod::SaslPlain);
  StoreRaw("Login", QStringLiteral("KERBEROS"));
  Activate(form);
  EXPECT_EQ(cfg.Method, LoginMethod::NsShort);
  EXPECT_EQ(form.ComboLogin->currentIndex(), 0);
}

TEST_F(SettingsTest, ANicknameRenamedOnTheLinkSurvivesActivationsAndStaysTheLinks) {
  ClientState st;
  TSetForm window{st.Cfg, store};
  Type(window.Edit2, QStringLiteral("Dasha"));
  window.Button1Click();
  st.NickOnLink("Guest23214");  // what the link does when the services rename
  Activate(window);
  EXPECT_EQ(st.Nick(), "Guest23214");
  EXPECT_EQ(st.Cfg.Nick, "Dasha");
  EXPECT_EQ(Stored("Nick").toString(), QStringLiteral("Dasha"));
  // A new stored name is for the next link: the server still knows the player by the
  // name it gave.
  Type(window.Edit2, QStringLiteral("Nina"));
  window.Button1Click();
  EXPECT_EQ(st.Cfg.Nick, "Nina");
  EXPECT_EQ(st.Nick(), "Guest23214");
}

}  // namespace
