// SPDX-License-Identifier: GPL-3.0-or-later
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

}  // namespace

// Owns its model, and model_ refers to the one own_ holds; only this constructor forwards the
// model's Notice. The widgets keep Build's defaults until LoadSettings fills them.
TSetForm::TSetForm(TCfg& cfg, SettingsStore& store, QWidget* parent)
    : QDialog(parent), own_(std::make_unique<SettingsModel>(cfg, store)), model_(*own_) {
  Build();
  connect(&model_, &SettingsModel::Notice, this, &TSetForm::Notice);
}

// Works on a model it does not own and fills the widgets from its fields at once; Notice is not
// connected here.
TSetForm::TSetForm(SettingsModel& model, QWidget* parent) : QDialog(parent), model_(model) {
  Build();
  ToWidgets();
}

// The defaults set here (boxes checked, first server, port 6667) are overwritten whenever
// ToWidgets runs.
void TSetForm::Build() {
  setObjectName(QStringLiteral("SetForm"));
  setWindowTitle(QStringLiteral("Настройки"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setFixedSize(517, 250);

  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  // Pages start without a parent; addTab reparents them into the tab widget.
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
  PageControl1->addTab(server, QStringLiteral("Сервер"));
  PageControl1->addTab(game, QStringLiteral("Игра"));

  Button1 = new QPushButton(QStringLiteral("Сохранить"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Отмена"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  // Settings are saved and reloaded before accept closes the dialog as accepted.
  connect(Button1, &QPushButton::clicked, this, [this] {
    Button1Click();
    accept();
  });
  // Cancel leaves the model untouched, so edits made in the widgets are dropped.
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
  // Makes a line edit on the page, with the given object name.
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
  // Disabled for the user, yet FromWidgets still copies its text into Chan.
  Edit4->setEnabled(false);
  Edit5 = field("Edit5");
  Edit5->setText(QStringLiteral("DoMiVex"));
  Edit5->setToolTip(QStringLiteral("С учетом регистра."));
  CheckTls = new QCheckBox(QStringLiteral("TLS"), page);
  CheckTls->setObjectName(QStringLiteral("CheckTls"));
  ComboLogin = new QComboBox(page);
  ComboLogin->setObjectName(QStringLiteral("ComboLogin"));
  // Items follow kLoginMethods' order; ToWidgets uses a method's numeric value as its index, which
  // matches only while that list is in value order.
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
  // The buddy ties each label to the field it names.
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
  // Extra width is shared 3:2 between the two field columns; empty row 5 takes extra height,
  // keeping the rows at the top.
  grid->setColumnStretch(1, 3);
  grid->setColumnStretch(4, 2);
  grid->setRowStretch(5, 1);
}

void TSetForm::ToWidgets() {
  const SettingsModel::Fields& f = model_.F();
  // Setting the edit text shows a server that is not in the list too.
  ComboBox1->setEditText(f.Server);
  Edit1->setText(f.Port);
  Edit2->setText(f.Nick);
  Edit3->setText(f.Pass);
  Edit4->setText(f.Chan);
  Edit5->setText(f.BotName);
  CheckTls->setChecked(f.Tls);
  CheckNotify->setChecked(f.Notify);
  CheckJournal->setChecked(f.Journal);
  ComboLogin->setCurrentIndex(static_cast<int>(f.Method));
}

void TSetForm::FromWidgets() {
  SettingsModel::Fields& f = model_.F();
  f.Server = ComboBox1->currentText();
  f.Port = Edit1->text();
  f.Nick = Edit2->text();
  f.Pass = Edit3->text();
  // setText clears isModified, so this tells the model whether the password was typed since the
  // widgets were last filled.
  f.PassTyped = Edit3->isModified();
  f.Chan = Edit4->text();
  f.BotName = Edit5->text();
  f.Tls = CheckTls->isChecked();
  f.Notify = CheckNotify->isChecked();
  f.Journal = CheckJournal->isChecked();
  // currentIndex is -1 when nothing is selected; clamping makes that the first method.
  f.Method = kLoginMethods[std::max(0, ComboLogin->currentIndex())];
}

// Load must come before ToWidgets, or the widgets would show the old fields.
void TSetForm::LoadSettings() {
  model_.Load();
  // The window shows the password: opened at every load, as the store holds it now.
  model_.OpenPass(true);
  ToWidgets();
}

void TSetForm::SaveSettings() {
  // The widgets are copied into the model first, so Save stores the edited values.
  FromWidgets();
  model_.Save();
}

// Reloading after saving shows what the store now holds, and refilling the password field clears
// its modified flag.
void TSetForm::Button1Click() {
  SaveSettings();
  LoadSettings();
}
