// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, activation, closing and the handlers of the main window. Each handler
// hands its work to the logic.
#include "ui/main_form.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <limits>

#include "logic/actions/card_menu.h"
#include "logic/actions/commands.h"
#include "logic/bot/translator.h"
#include "logic/chat/channel_users.h"
#include "logic/chat/chat_input.h"
#include "logic/irc/client_session.h"
#include "logic/irc/irc_session.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "ui/accessibility.h"
#include "ui/board.h"
#include "ui/card_keys.h"
#include "ui/caret_rest.h"
#include "ui/chat_memo.h"
#include "ui/dbg_form.h"
#include "ui/event_list_view.h"
#include "ui/main_form_dialogs.h"
#include "ui/notice_line.h"
#include "ui/phase_clock.h"
#include "ui/set_form.h"
#include "ui/settings_model.h"
#include "ui/tips.h"

namespace {
const std::string kTrafficLog = "log.txt";
const std::string kUnmatchedLog = "log2.txt";
const std::string kReplayLog = "log3.txt";
}  // namespace

TMainForm::TMainForm(bool networked, QWidget* parent) : QWidget(parent), networked_(networked) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Мафия"));
  LayOut();
  WireControls();
  FormCreate();
  CaretRest::ForApplication();
}

TMainForm::~TMainForm() {
  StopNetwork();
  st_.view = nullptr;
  delete hintFilter_;
  delete keysFilter_;
}

void TMainForm::Attach(TDBG* dbg, TSetForm* setForm) {
  dbg_ = dbg;
  setForm_ = setForm;
  if (setForm_) connect(setForm_, &TSetForm::Notice, this, &TMainForm::TellOnce);
}

void TMainForm::UseSettings(SettingsStore& store) {
  settings_ = new SettingsModel(st_.Cfg, store, this);
  connect(settings_, &SettingsModel::Notice, this, &TMainForm::TellOnce);
}

void TMainForm::FormCreate() {
  // The logs are never emptied; a missing one is made, one that cannot be is reported.
  // Both, and the table written from the plain one, are made owner-only.
  for (const std::string& log : {kTrafficLog, kUnmatchedLog})
    if (!textfile::EnsureExists(log))
      TellOnce(QStringLiteral("*** Файл %1 не удалось создать: он не будет вестись.")
                   .arg(QString::fromStdString(log)));
  textfile::MakePrivate(std::string(kScrambledTemplatesFile));

  // Every control explains itself; the tips of the game's controls follow its state.
  InstallAccessibility();
  tips::ExplainControls(*this);
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    hintFilter_ = tips::Install(*app, *this);
    keysFilter_ = InstallCardKeys(*app, *this);
  }

  // Cfg, DelayedActions and the rest of the shared state start empty with st_.
  st_.view = this;
  // The template table is read after the first paint, or by the first line that needs
  // it if one comes before.
  st_.PendingTemplates = [this] {
    for (const std::string& problem : LoadBotTemplates(st_, "."))
      TellOnce(QStringLiteral("*** ") + cp1251::ToQString(problem));
  };

  ClientSession::Setup setup;
  setup.trafficLog = kTrafficLog;
  setup.unmatchedLog = kUnmatchedLog;
  setup.replayLog = kReplayLog;
  setup.networked = networked_;
  // The network thread never touches a widget: its reports and lines wait in the
  // driver, and the window's loop runs a turn for them on its own thread, once for all
  // the wake-ups that came meanwhile.
  setup.wake = [this] {
    if (wakePosted_.exchange(true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
          wakePosted_ = false;
          RunTurn();
        },
        Qt::QueuedConnection);
  };
  client_ = std::make_unique<ClientSession>(st_, std::move(setup));
  // The phase clock and the notice line count on the session's clock.
  auto ms = [this] {
    return static_cast<qint64>(
        std::chrono::duration_cast<std::chrono::milliseconds>(client_->Now().time_since_epoch())
            .count());
  };
  Clock->SetClock(ms);
  Notice->SetClock(ms);
}

IrcSession& TMainForm::Session() {
  return client_->Session();
}

NetThread::Hooks TMainForm::NetHooks() {
  return client_->ReportHooks();
}

void TMainForm::WireControls() {
  connect(SB1, &QToolButton::clicked, this, &TMainForm::SB1Click);
  connect(SB2, &QToolButton::clicked, this, &TMainForm::SB2Click);
  connect(SBYEs, &QToolButton::clicked, this, &TMainForm::SBYEsClick);
  connect(SBNo, &QToolButton::clicked, this, &TMainForm::SBNoClick);
  connect(SBAll, &QToolButton::clicked, this, &TMainForm::SBAllClick);
  connect(SBCh, &QToolButton::clicked, this, &TMainForm::SBChClick);
  connect(SBFr, &QToolButton::clicked, this, &TMainForm::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TMainForm::SpeedButton3Click);
  connect(MyGamesButton, &QToolButton::clicked, this, [this] { ShowMyGames(); });
  connect(Edit1, &QLineEdit::returnPressed, this, &TMainForm::Button1Click);
  // Only the player's own change of page comes here: the logic's changes are made
  // with the signals blocked.
  connect(PC, &QTabWidget::currentChanged, this, &TMainForm::PCChange);
  Panel2->installEventFilter(this);
  connect(TurnTimer, &QTimer::timeout, this, &TMainForm::RunTurn);
  connect(CTimer, &QTimer::timeout, this, &TMainForm::CTimerTimer);
  if (auto* loop = QAbstractEventDispatcher::instance())
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &TMainForm::BeforeSleep);
  connect(SB, &Board::Image1Click, this, &TMainForm::Image1Click);
  connect(SB, &Board::Image1MouseDown, this, &TMainForm::Image1MouseDown);
  connect(SB, &Board::Image1MouseUp, this, &TMainForm::Image1MouseUp);
  connect(SB, &Board::Image1DblClick, this, &TMainForm::Image1DblClick);
}

bool TMainForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  if (e->type() == QEvent::Paint && !pendingJournal_.isEmpty())
    QMetaObject::invokeMethod(this, &TMainForm::OpenPendingJournal, Qt::QueuedConnection);
  if (e->type() == QEvent::Paint && settings_ && !plainPassChecked_) {
    plainPassChecked_ = true;
    QMetaObject::invokeMethod(
        this, [this] { settings_->ProtectPlainText(); }, Qt::QueuedConnection);
  }
  if (e->type() == QEvent::Paint && st_.PendingTemplates)
    QMetaObject::invokeMethod(
        this, [this] { LoadPendingTemplates(st_); }, Qt::QueuedConnection);
  if (e->type() == QEvent::Show && !shown_) {
    shown_ = true;
    PlaceSplitters();
    Edit1->setFocus();
  }
  return QWidget::event(e);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Panel2 && e->type() == QEvent::Resize) Panel2Resize();
  if (watched == TS2 && e->type() == QEvent::Show) ChL.get();
  // The partner's name is bold. The face is given when the page is first shown: until
  // then the tab's size would load a bold font only to measure an empty hidden line.
  if (watched == TS3 && e->type() == QEvent::Show && !MLabel->font().bold()) {
    QFont bold = MLabel->font();
    bold.setBold(true);
    MLabel->setFont(bold);
  }
  return QWidget::eventFilter(watched, e);
}

void TMainForm::FormActivate() {
  if (setForm_) {
    setForm_->LoadSettings();
    setForm_->SaveSettings();
  } else if (settings_) {
    settings_->Load();
    settings_->Save();
  }
  ApplyJournalSetting();
}

bool TMainForm::FormCloseQuery() {
  return msgbox::Question(this, QStringLiteral("Закрыть программу?")) == QMessageBox::Yes;
}

void TMainForm::EndAsked() {
  if (closing_) return;
  // What the server said before the request is read first: the game's end received a
  // moment ago is kept with its result.
  RunTurn();
  closing_ = true;
  close();
}

void TMainForm::closeEvent(QCloseEvent* e) {
  if (closing_ || FormCloseQuery()) {
    // No QUIT goes out: the link closes when the process lets the socket go.
    closing_ = true;
    EndRecordedGame(st_, GameEnd::Closing);  // kept as cut short, never as won or lost
    StopNetwork();
    TurnTimer->stop();
    e->accept();
    emit Closed();
  } else {
    e->ignore();
  }
}

void TMainForm::StopNetwork() {
  if (client_) client_->Stop();
}

void TMainForm::TellOnce(const QString& text) {
  if (text.isEmpty() || told_.contains(text)) return;
  told_.insert(text);
  AppendChat(text);
}

// --- handlers: each hands its work to the logic

void TMainForm::SB1Click() {
  // The password is opened when a connect first needs it.
  if (settings_) settings_->OpenPass();
  Session().Conn.SB1Click();
}
void TMainForm::SB2Click() {
  ::SB2Click(st_);
}
void TMainForm::SBYEsClick() {
  ::SBYEsClick(st_);
}
void TMainForm::SBNoClick() {
  ::SBNoClick(st_);
}
void TMainForm::SBAllClick() {
  ::SBAllClick(st_);
}
void TMainForm::SBChClick() {
  ::SBChClick(st_);
}
void TMainForm::SpeedButton2Click() {
  const QString text = msgbox::InputBox(
      this, QStringLiteral("фраза"),
      QStringLiteral("Слова, которые ведущий скажет утром над вашей жертвой:"), QString());
  ::SpeedButton2Click(st_, cp1251::FromQString(text));
}
void TMainForm::SpeedButton3Click() {
  if (!setForm_ && settings_) {
    // Its Notice comes through the settings themselves.
    setForm_ = new TSetForm(*settings_, this);
    setForm_->LoadSettings();
  }
  if (setForm_) setForm_->exec();
}
void TMainForm::SpeedButton4Click() {
  Session().Tools.SpeedButton4Click();
}
void TMainForm::SpeedButton5Click() {
  Session().Tools.SpeedButton5Click();
}
void TMainForm::SpeedButton6Click() {
  Session().Tools.SpeedButton6Click(SpinEdit1->value());
}
void TMainForm::Button1Click() {
  // Enter sends from the input that has the focus, and from no other.
  QWidget* focus = focusWidget();
  QLineEdit* const talk = ME.Made();
  QLineEdit* input = focus == Edit1 ? Edit1 : (talk && focus == talk) ? talk : nullptr;
  const ChatInput which = input == Edit1 ? ChatInput::Channel
                          : input == ME  ? ChatInput::Conversation
                                         : ChatInput::Other;
  if (::Button1Click(st_, which, input ? cp1251::FromQString(input->text()) : std::string()))
    input->clear();
}
void TMainForm::ChLDblClick() {
  ::ChLDblClick(st_);
}
void TMainForm::PCChange() {
  st_.Users.ActivePage = PC->currentIndex();
  ::PCChange(st_);
}
void TMainForm::Panel2Resize() {
  ShowRoles();
}
void TMainForm::RunTurn() {
  // A modal box opened inside a turn (an error of the decoder, a question) holds the
  // loop until it is closed: no turn runs inside another.
  if (!client_ || closing_ || inTurn_ || errorBoxes_ > 0) return;
  inTurn_ = true;
  // A reconnect that counts down needs the password when it connects.
  if (settings_ && client_->Runs(ClientSession::Timer::Reconnect)) settings_->OpenPass();
  usersBatch_ = true;
  chatBatch_.emplace(*CL);
  const ClientSession::TimePoint frameEnd = client_->Now() + kFrame;
  ClientSession::TimePoint next;
  do {
    const auto left = frameEnd - client_->Now();
    next = client_->Turn(
        std::min<ClientSession::Clock::duration>(ClientSession::kDispatchBudget, left));
  } while (client_->Backlog() && errorBoxes_ == 0 && !closing_ && client_->Now() < frameEnd);
  chatBatch_.reset();
  usersBatch_ = false;
  ShowChatInput();
  if (usersDirty_) RebuildUsers();
  ShowTurn();
  inTurn_ = false;
  ScheduleTurn(next);
}

void TMainForm::ScheduleTurn(ClientSession::TimePoint next) {
  if (!client_ || closing_ || inTurn_ || errorBoxes_ > 0) return;
  if (next == ClientSession::TimePoint::max()) {
    TurnTimer->stop();
    return;
  }
  const auto wait = std::clamp<std::chrono::milliseconds::rep>(
      std::chrono::ceil<std::chrono::milliseconds>(next - client_->Now()).count(), 0,
      std::numeric_limits<int>::max());
  // A turn already set for no later stays as it is.
  if (TurnTimer->isActive() && TurnTimer->remainingTime() <= wait) return;
  TurnTimer->start(static_cast<int>(wait));
}

void TMainForm::BeforeSleep() {
  if (!client_ || closing_ || inTurn_) return;
  ShowTurn();
  ScheduleTurn(client_->NextTurn());
}

void TMainForm::ShowChatInput() {
  // The input says why a line would be refused before the player types it.
  const QString why = cp1251::ToQString(ChannelMuted(st_));
  if (Edit1->placeholderText() != why) Edit1->setPlaceholderText(why);
}

void TMainForm::CTimerTimer() {
  gestures_.CTimerTimer();
}

namespace {
MouseButton FromQt(Qt::MouseButton b) {
  return b == Qt::LeftButton    ? MouseButton::Left
         : b == Qt::RightButton ? MouseButton::Right
                                : MouseButton::Other;
}
}  // namespace

void TMainForm::Image1Click(TPL* record) {
  gestures_.Image1Click(record);
}
void TMainForm::Image1MouseDown(TPL* record, Qt::MouseButton button, QPoint pos) {
  gestures_.Image1MouseDown(record, FromQt(button), {pos.x(), pos.y()});
}
void TMainForm::Image1MouseUp(TPL* record, Qt::MouseButton button, QPoint pos) {
  gestures_.Image1MouseUp(record, FromQt(button), {pos.x(), pos.y()});
}
void TMainForm::Image1DblClick(TPL* record) {
  gestures_.Image1DblClick(record);
}
void TMainForm::RDblClick(TPL* record) {
  gestures_.RDblClick(record);
}
void TMainForm::N2Click(int picture) {
  ::N2Click(st_, picture);
}
void TMainForm::fd1Click(QAction* item) {
  if (!st_.SelectedCard) return;
  const QString amount =
      msgbox::InputBox(this, item->text(), QStringLiteral("Сумма заказа"), QStringLiteral("0"));
  ::fd1Click(st_, item->data().toInt(), cp1251::FromQString(amount));
}
void TMainForm::N15Click() {
  ::N15Click(st_);
}
