// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_model.h"

#include <algorithm>

#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

// Trims every code unit at or below U+0020, which covers space, tab, line feeds and the other C0
// controls. It also trims anything else Qt classes as a control character, such as DEL.
bool Trimmed(QChar c) {
  return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

// Turns a protector status into a Russian message for the player; Ok gives an empty string. The
// callers here emit the message only for statuses other than Ok. The final return covers a value
// outside the listed enumerators.
QString KeyProblem(secret::Status s, const QString& keyPath) {
  switch (s) {
    case secret::Status::Ok:
      return {};
    case secret::Status::NoKey:
      return QStringLiteral(
          "Ключ, которым защищён сохранённый пароль, не найден. Введите пароль заново в "
          "настройках.");
    case secret::Status::KeyUnsafe:
      return QStringLiteral(
                 "Файл ключа %1 доступен другим пользователям или принадлежит не вам, "
                 "поэтому пароль не прочитан и не сохранён. Закройте к нему доступ "
                 "(chmod 600).")
          .arg(keyPath);
    case secret::Status::KeyBroken:
      return QStringLiteral("Файл ключа %1 повреждён: пароль не прочитан и не сохранён.")
          .arg(keyPath);
    case secret::Status::Undecryptable:
      return QStringLiteral(
          "Сохранённый пароль не удалось расшифровать; он оставлен как был. Введите "
          "пароль заново в настройках.");
    case secret::Status::Failed:
      return QStringLiteral("Пароль не удалось защитить, он не сохранён.");
  }
  return {};
}

}  // namespace

// Walks two indexes inward. For "\t nick \n", `from` stops at 2 and `to` stops at 6, giving mid(2,
// 4) = "nick". Text made only of trimmed characters ends with from == to and gives an empty
// string.
QString TrimSetting(const QString& text) {
  qsizetype from = 0;
  qsizetype to = text.size();
  while (from < to && Trimmed(text[from])) ++from;
  while (to > from && Trimmed(text[to - 1])) --to;
  return text.mid(from, to - from);
}

// Keeps references only: the Cfg and the store must outlive the model.
SettingsModel::SettingsModel(TCfg& cfg, SettingsStore& store, QObject* parent)
    : QObject(parent), cfg_(cfg), store_(store) {}

// A value of an unreadable type is reported through Notice naming the setting, and its text is
// still returned trimmed.
QString SettingsModel::LoadText(const QString& name) {
  const SettingsStore::TextValue v = store_.ReadText(name);
  if (v.read == SettingsStore::Read::BadType)
    emit Notice(
        QStringLiteral("Настройка «%1» хранится в непонятном виде и не прочитана.").arg(name));
  return TrimSetting(v.text);
}

// When the store has nothing yet, this returns before touching any field or the password state, so
// the defaults of Fields stay. Cfg is not changed here; only Save and OpenPass write to it.
void SettingsModel::Load() {
  if (!store_.Exists()) return;
  f_.BotName = LoadText(QStringLiteral("BotName"));
  f_.Nick = LoadText(QStringLiteral("Nick"));
  // A stored value seen before keeps what was opened of it; another one waits closed.
  if (SettingsStore::StoredPass now = store_.ReadStoredPass(); !(now == stored_)) {
    stored_ = std::move(now);
    pass_ = Pass::Closed;
    opened_.clear();
  }
  // While the password is Closed, opened_ is empty, so the field shows nothing. The field now
  // mirrors the store, so nothing counts as typed.
  f_.Pass = opened_;
  f_.PassTyped = false;
  f_.Chan = LoadText(QStringLiteral("Chan"));
  f_.Port = LoadText(QStringLiteral("Port"));
  f_.Server = LoadText(QStringLiteral("Server"));
  f_.Tls = store_.ReadBool(QStringLiteral("TLS"));
  // Notify and Journal count as on when absent, as in the defaults of Fields.
  f_.Notify = store_.ReadBool(QStringLiteral("Notify"), true);
  f_.Journal = store_.ReadBool(QStringLiteral("Journal"), true);
  // Missing or unknown: the game network's own short command.
  f_.Method = LoginMethodFromText(cp1251::FromQString(LoadText(QStringLiteral("Login"))))
                  .value_or(LoginMethod::NsShort);
}

// Opens stored_, the value Load last read, rather than reading the store afresh. The early return
// happens only when the password is already Open, `again` is false and the last opening was
// usable. Pass is set to Open even when opening fails; keepStoredPass_ then records the failure so
// Save leaves the stored value alone. A typed password in the field is not overwritten, and Cfg
// keeps it too.
void SettingsModel::OpenPass(bool again) {
  // One that could not be opened is tried again: the player may have mended the key.
  if (pass_ == Pass::Open && !again && !keepStoredPass_) return;
  const SettingsStore::PassValue v = store_.OpenPass(stored_);
  pass_ = Pass::Open;
  keepStoredPass_ = !v.Usable();
  if (v.read == SettingsStore::Read::BadType) {
    emit Notice(QStringLiteral(
        "Сохранённый пароль хранится в непонятном виде и не прочитан; он оставлен как был. "
        "Введите пароль заново в настройках."));
  } else if (v.secret != secret::Status::Ok) {
    emit Notice(KeyProblem(v.secret, store_.Protector().KeyPath()));
  }
  opened_ = TrimSetting(cp1251::ToQString(v.plain));
  if (!f_.PassTyped) {
    f_.Pass = opened_;
    cfg_.Pass = cp1251::FromQString(opened_);
  }
}

// Acts only when the stored value is a non-empty QString, that is, readable text; any other stored
// form returns here without loading a cipher. Load refreshes stored_, OpenPass puts the text into
// Cfg, and Save then finds the password Open and stores it through Protect.
void SettingsModel::ProtectPlainText() {
  const QVariant stored = store_.ReadStoredPass().value;
  if (stored.typeId() != QMetaType::QString || stored.toString().isEmpty()) return;
  Load();
  OpenPass();
  Save();  // what an activation does: with the password open, it is stored protected
}

// If writing fails, the player is told and stored_, opened_, pass_ and keepStoredPass_ stay as
// they were. On success stored_ is read back, so the next Load sees no change and keeps the opened
// text.
void SettingsModel::Protect() {
  const secret::Status s = store_.WritePass(cfg_.Pass);
  if (s != secret::Status::Ok) {
    emit Notice(KeyProblem(s, store_.Protector().KeyPath()));
    return;
  }
  keepStoredPass_ = false;
  // What is stored now is what Cfg holds: no need to open it again.
  stored_ = store_.ReadStoredPass();
  opened_ = cp1251::ToQString(cfg_.Pass);
  pass_ = Pass::Open;
}

// Copies the fields into Cfg first, then writes Cfg to the store. The nickname is trimmed and cut
// to kNickMax (20) characters before conversion, so a 25-letter name keeps its first 20.
void SettingsModel::Save() {
  cfg_.Server = cp1251::FromQString(f_.Server);
  cfg_.Port = cp1251::FromQString(TrimSetting(f_.Port));
  // The stored nickname only: a name the server gave on the link is the session's.
  const std::string nick = cp1251::FromQString(TrimSetting(f_.Nick).left(kNickMax));
  cfg_.Nick = nick;
  // Otherwise Cfg keeps whatever password it already holds, which may be empty.
  const bool passKnown = pass_ == Pass::Open || f_.PassTyped;
  if (passKnown) cfg_.Pass = cp1251::FromQString(TrimSetting(f_.Pass));
  cfg_.Chan = cp1251::FromQString(TrimSetting(f_.Chan));
  cfg_.BotName = cp1251::FromQString(TrimSetting(f_.BotName));
  cfg_.Tls = f_.Tls;
  cfg_.Notify = f_.Notify;
  cfg_.Journal = f_.Journal;
  cfg_.Method = f_.Method;

  store_.WriteText(QStringLiteral("BotName"), cp1251::ToQString(cfg_.BotName));
  store_.WriteText(QStringLiteral("Nick"), cp1251::ToQString(nick));
  // Nothing readable was shown and the player typed nothing: what is stored stays.
  if (f_.PassTyped || (pass_ == Pass::Open && !keepStoredPass_)) Protect();
  // Cleared after the attempt, whether Protect succeeded or not.
  f_.PassTyped = false;
  store_.WriteText(QStringLiteral("Chan"), cp1251::ToQString(cfg_.Chan));
  store_.WriteText(QStringLiteral("Port"), cp1251::ToQString(cfg_.Port));
  store_.WriteText(QStringLiteral("Server"), cp1251::ToQString(cfg_.Server));
  store_.WriteBool(QStringLiteral("TLS"), cfg_.Tls);
  store_.WriteBool(QStringLiteral("Notify"), cfg_.Notify);
  store_.WriteBool(QStringLiteral("Journal"), cfg_.Journal);
  // Load turns this text back with LoginMethodFromText; text it does not know falls back to
  // NsShort.
  store_.WriteText(QStringLiteral("Login"), QString::fromLatin1(LoginMethodText(cfg_.Method)));
  // Cfg already holds the new values even when writing to the store fails.
  if (!store_.Flush())
    emit Notice(QStringLiteral("Настройки не удалось записать в %1.").arg(store_.Location()));
}
