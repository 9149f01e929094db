// SPDX-License-Identifier: GPL-3.0-or-later
// The settings as the settings window shows them, loaded from and saved to the per-user
// store at every activation of the main window, whether or not that window was ever
// built. The stored password is opened (which loads the cipher) only when it is first
// needed: to connect, or to be shown in the settings window.
#pragma once

#include <QObject>
#include <QString>

#include "logic/irc/login.h"
#include "platform/settings_store.h"

struct TCfg;

// Settings text is trimmed of leading and trailing spaces and control characters.
QString TrimSetting(const QString& text);

class SettingsModel : public QObject {
  Q_OBJECT
 public:
  // The nickname the IRC network accepts is at most this long.
  static constexpr int kNickMax = 20;

  // What the fields of the settings window hold, with their texts before anything is
  // stored.
  struct Fields {
    QString Server = QStringLiteral("irc.lumaro.net");
    QString Port = QStringLiteral("6667");
    QString Nick;
    QString Pass;
    QString Chan = QStringLiteral("#veskzone");
    QString BotName = QStringLiteral("DoMiVex");
    bool Tls = false;
    bool Notify = true;
    bool Journal = true;  // keep the game journal
    LoginMethod Method = LoginMethod::NsShort;
    bool PassTyped = false;  // the player typed a password that is not stored yet
  };

  SettingsModel(TCfg& cfg, SettingsStore& store, QObject* parent = nullptr);

  // Store -> fields. When the store has no values yet the fields keep their texts. The
  // password is read but not opened.
  void Load();
  // Fields -> Cfg -> store. A password that was never opened nor typed stays stored as
  // it is, and Cfg keeps the one it has.
  void Save();
  // Opens the stored password into the field and into Cfg: once per stored value (until
  // it opens), or `again` even when it was opened before.
  void OpenPass(bool again = false);
  // A password stored readable (written by hand, by a script or by an earlier version)
  // is stored protected now, connect or not. Reading it needs no cipher; protecting it
  // loads one, so the window calls this once it has first been painted.
  void ProtectPlainText();

  Fields& F() { return f_; }
  SettingsStore& Store() { return store_; }

 signals:
  // Something the player should know about the stored settings, in plain words.
  void Notice(const QString& text);

 private:
  enum class Pass { Closed, Open };
  QString LoadText(const QString& name);
  void Protect();

  TCfg& cfg_;
  SettingsStore& store_;
  Fields f_;
  SettingsStore::StoredPass stored_;
  Pass pass_ = Pass::Closed;
  QString opened_;  // the stored password as opened, trimmed
  // The stored password could not be read: it stays stored as it is until the player
  // types a new one, so that a save never replaces it with an empty password.
  bool keepStoredPass_ = false;
};
