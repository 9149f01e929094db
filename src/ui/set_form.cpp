#include "ui/set_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/settings_store.h"

namespace {

// The servers of the game's network; the first is the default.
const char* const kServers[] = {"irc.lumaro.net", "irc2.lumaro.net", "irc3.lumaro.net"};

bool Trimmed(QChar c) {
  return c.unicode() <= 0x20 || c.category() == QChar::Other_Control;
}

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

QString TrimSetting(const QString& text) {
  qsizetype from = 0;
  qsizetype to = text.size();
  while (from < to && Trimmed(text[from])) ++from;
  while (to > from && Trimmed(text[to - 1])) --to;
  return text.mid(from, to - from);
}

TSetForm::TSetForm(TCfg& cfg, SettingsStore& store, QWidget* parent)
    : QDialog(parent), cfg_(cfg), store_(store) {
  setObjectName(QStringLiteral("SetForm"));
  setWindowTitle(QStringLiteral("Настройки"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(517, 250);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  auto* server = new QWidget;
  server->setObjectName(QStringLiteral("TabServer"));
  BuildServerPage(server);
  auto* game = new QWidget;
  game->setObjectName(QStringLiteral("TabGame"));
  CheckNotify = new QCheckBox(QStringLiteral("Уведомлять, когда окно не активно"), game);
  CheckNotify->setObjectName(QStringLiteral("CheckNotify"));
  CheckNotify->setChecked(true);
  auto* gameLayout = new QVBoxLayout(game);
  gameLayout->setContentsMargins(12, 12, 12, 12);
  gameLayout->addWidget(CheckNotify);
  CheckJournal = new QCheckBox(QStringLiteral("Вести журнал игр (для «Мои игры»)"), game);
  CheckJournal->setObjectName(QStringLiteral("CheckJournal"));
  CheckJournal->setToolTip(
      QStringLiteral("Каждая законченная игра сохраняется на этом компьютере. Без отметки журнал "
                     "не ведётся; уже записанные игры остаются, пока их не очистят в «Мои игры»."));
  CheckJournal->setChecked(true);
  gameLayout->addWidget(CheckJournal);
  gameLayout->addStretch();
  PageControl1->addTab(server, QStringLiteral("Server"));
  PageControl1->addTab(game, QStringLiteral("Game"));

  Button1 = new QPushButton(QStringLiteral("Save"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  connect(Button1, &QPushButton::clicked, this, [this] {
    Button1Click();
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 8);
  layout->addWidget(PageControl1, 1);
  layout->addLayout(buttons);
}

void TSetForm::BuildServerPage(QWidget* page) {
  auto field = [page](const char* name) {
    auto* e = new QLineEdit(page);
    e->setObjectName(QString::fromLatin1(name));
    return e;
  };
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->setEditable(true);
  for (const char* host : kServers) ComboBox1->addItem(QString::fromLatin1(host));
  ComboBox1->setCurrentIndex(0);
  ComboBox1->setToolTip(QStringLiteral("Любой сервер сети Lumaro"));
  Edit1 = field("Edit1");
  Edit1->setText(QStringLiteral("6667"));
  Edit2 = field("Edit2");
  Edit2->setToolTip(QStringLiteral(
      "Ваш псевдоним в игре. Должен быть уникальным. Не должен содержать пробелов и прочих "
      "нехороших знаков."));
  Edit3 = field("Edit3");
  Edit3->setEchoMode(QLineEdit::Password);
  Edit3->setToolTip(QStringLiteral("Не менее 5 знаков. Без пробелов."));
  Edit4 = field("Edit4");
  Edit4->setText(QStringLiteral("#veskzone"));
  Edit4->setEnabled(false);
  Edit5 = field("Edit5");
  Edit5->setText(QStringLiteral("DoMiVex"));
  Edit5->setToolTip(QStringLiteral("С учетом регистра."));
  CheckTls = new QCheckBox(QStringLiteral("TLS"), page);
  CheckTls->setObjectName(QStringLiteral("CheckTls"));
  ComboLogin = new QComboBox(page);
  ComboLogin->setObjectName(QStringLiteral("ComboLogin"));
  for (LoginMethod m : kLoginMethods) {
    const std::string_view text = LoginMethodText(m);
    ComboLogin->addItem(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
  }
  ComboLogin->setToolTip(QStringLiteral(
      "NS I: сеть игры. NickServ IDENTIFY: любая сеть с NickServ. SASL PLAIN: вход до "
      "приветствия сервера, где сервер его предлагает."));

  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(12, 12, 12, 12);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(6);
  auto label = [page](const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, page);
    l->setBuddy(buddy);
    return l;
  };
  grid->addWidget(label(QStringLiteral("Сервер IRC"), ComboBox1), 0, 0);
  grid->addWidget(ComboBox1, 0, 1);
  grid->addWidget(label(QStringLiteral("Порт"), Edit1), 1, 0);
  auto* portRow = new QHBoxLayout;
  Edit1->setMaximumWidth(70);
  portRow->addWidget(Edit1);
  portRow->addSpacing(12);
  portRow->addWidget(CheckTls);
  portRow->addStretch();
  grid->addLayout(portRow, 1, 1);
  grid->addWidget(label(QStringLiteral("Имя"), Edit2), 2, 0);
  grid->addWidget(Edit2, 2, 1);
  grid->addWidget(label(QStringLiteral("Пароль"), Edit3), 3, 0);
  grid->addWidget(Edit3, 3, 1);
  grid->addWidget(label(QStringLiteral("Канал"), Edit4), 4, 0);
  grid->addWidget(Edit4, 4, 1);
  // The bot's name stands apart, on the right of the page.
  grid->setColumnMinimumWidth(2, 16);
  grid->addWidget(label(QStringLiteral("Имя бота"), Edit5), 0, 3);
  grid->addWidget(Edit5, 0, 4);
  grid->addWidget(label(QStringLiteral("Вход"), ComboLogin), 1, 3);
  grid->addWidget(ComboLogin, 1, 4);
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(4, 2);
  grid->setRowStretch(5, 1);
}

QString TSetForm::LoadText(const QString& name) {
  const SettingsStore::TextValue v = store_.ReadText(name);
  if (v.read == SettingsStore::Read::BadType)
    emit Notice(
        QStringLiteral("Настройка «%1» хранится в непонятном виде и не прочитана.").arg(name));
  return TrimSetting(v.text);
}

void TSetForm::LoadPass() {
  const SettingsStore::PassValue v = store_.ReadPass();
  keepStoredPass_ = !v.Usable();
  if (v.read == SettingsStore::Read::BadType) {
    emit Notice(QStringLiteral(
        "Сохранённый пароль хранится в непонятном виде и не прочитан; он оставлен как был. "
        "Введите пароль заново в настройках."));
  } else if (v.secret != secret::Status::Ok) {
    emit Notice(KeyProblem(v.secret, store_.Protector().KeyPath()));
  }
  Edit3->setText(TrimSetting(cp1251::ToQString(v.plain)));
}

void TSetForm::LoadSettings() {
  if (!store_.Exists()) return;
  Edit5->setText(LoadText(QStringLiteral("BotName")));
  Edit2->setText(LoadText(QStringLiteral("Nick")));
  LoadPass();
  Edit4->setText(LoadText(QStringLiteral("Chan")));
  Edit1->setText(LoadText(QStringLiteral("Port")));
  ComboBox1->setEditText(LoadText(QStringLiteral("Server")));
  CheckTls->setChecked(store_.ReadBool(QStringLiteral("TLS")));
  CheckNotify->setChecked(store_.ReadBool(QStringLiteral("Notify"), true));
  CheckJournal->setChecked(store_.ReadBool(QStringLiteral("Journal"), true));
  // Missing or unknown: the game network's own short command.
  const QString login = LoadText(QStringLiteral("Login"));
  const LoginMethod method =
      LoginMethodFromText(cp1251::FromQString(login)).value_or(LoginMethod::NsShort);
  ComboLogin->setCurrentIndex(static_cast<int>(method));
}

void TSetForm::SaveSettings() {
  cfg_.Server = cp1251::FromQString(ComboBox1->currentText());
  cfg_.Port = cp1251::FromQString(TrimSetting(Edit1->text()));
  const std::string nick = cp1251::FromQString(TrimSetting(Edit2->text()).left(kNickMax));
  // While the server has renamed the player on the link, the runtime nickname stays as
  // the server set it until the stored one is changed.
  if (cfg_.NickRenamedFrom.empty() || nick != cfg_.NickRenamedFrom) {
    cfg_.Nick = nick;
    cfg_.NickRenamedFrom.clear();
  }
  cfg_.Pass = cp1251::FromQString(TrimSetting(Edit3->text()));
  cfg_.Chan = cp1251::FromQString(TrimSetting(Edit4->text()));
  cfg_.BotName = cp1251::FromQString(TrimSetting(Edit5->text()));
  cfg_.Tls = CheckTls->isChecked();
  cfg_.Notify = CheckNotify->isChecked();
  cfg_.Journal = CheckJournal->isChecked();
  cfg_.Method = kLoginMethods[std::max(0, ComboLogin->currentIndex())];

  store_.WriteText(QStringLiteral("BotName"), cp1251::ToQString(cfg_.BotName));
  store_.WriteText(QStringLiteral("Nick"), cp1251::ToQString(nick));
  if (keepStoredPass_ && !Edit3->isModified()) {
    // Nothing readable was shown, and the player typed nothing: keep what is stored.
  } else {
    const secret::Status s = store_.WritePass(cfg_.Pass);
    if (s == secret::Status::Ok) {
      keepStoredPass_ = false;
    } else {
      emit Notice(KeyProblem(s, store_.Protector().KeyPath()));
    }
  }
  store_.WriteText(QStringLiteral("Chan"), cp1251::ToQString(cfg_.Chan));
  store_.WriteText(QStringLiteral("Port"), cp1251::ToQString(cfg_.Port));
  store_.WriteText(QStringLiteral("Server"), cp1251::ToQString(cfg_.Server));
  store_.WriteBool(QStringLiteral("TLS"), cfg_.Tls);
  store_.WriteBool(QStringLiteral("Notify"), cfg_.Notify);
  store_.WriteBool(QStringLiteral("Journal"), cfg_.Journal);
  store_.WriteText(QStringLiteral("Login"), QString::fromLatin1(LoginMethodText(cfg_.Method)));
  if (!store_.Flush())
    emit Notice(QStringLiteral("Настройки не удалось записать в %1.").arg(store_.Location()));
}

void TSetForm::Button1Click() {
  SaveSettings();
  LoadSettings();
}
