// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the logic's View: each call shows the state on its widget.
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "logic/actions/card_menu.h"
#include "logic/bot/my_turn.h"
#include "logic/irc/irc_session.h"
#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/chat_memo.h"
#include "ui/dbg_form.h"
#include "ui/event_list_view.h"
#include "ui/image_list.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
#include "ui/notice_line.h"
#include "ui/notifier.h"
#include "ui/phase_clock.h"
#include "ui/roles_panel.h"

void TMainForm::SetInfo(std::string_view text, bool append) {
  Info->SetInfo(text, append);
}

void TMainForm::EventsChanged() {
  EvView->EventsChanged();
}

void TMainForm::ArImages(int mode) {
  SB->ArImages(mode);
}

void TMainForm::ShowRoles() {
  ::ShowRoles(*RI, *ImRole, Panel2->width());
}

std::unique_ptr<CardHandle> TMainForm::InitImage(TPL& record) {
  return SB->InitImage(record);
}

void TMainForm::ButtonChanged(Button b) {
  QToolButton* const buttons[] = {SB1, SB2, SBYEs, SBNo, SBAll, SBCh, SBFr};
  const auto i = static_cast<size_t>(b);
  if (i >= std::size(buttons) || !buttons[i]) return;
  const ButtonState& state = st_.Btn(b);
  buttons[i]->setEnabled(state.Enabled);
  // A button keeps its picture until the logic names another one.
  if (state.Image >= 0 && state.Image != buttonImage_[i]) {
    buttonImage_[i] = state.Image;
    buttons[i]->setIcon(IL2().Icon(state.Image));
  }
}

void TMainForm::AppendChat(const QString& text, bool marked) {
  AppendChatLine(*CL, text, marked);
  if (chatBatch_) chatBatch_->Appended();
}

void TMainForm::AddChatLine(std::string_view line) {
  AppendChat(cp1251::ToQString(line));
}

void TMainForm::ShowError(std::string_view message) {
  // The dispatcher may have called this: no turn runs under the box.
  ++errorBoxes_;
  TurnTimer->stop();
  chatBatch_.reset();  // the memo shows the lines so far while the box is open
  // The box may stay open for long: the user list shows what the tick changed so far.
  if (usersDirty_) RebuildUsers();
  msgbox::Critical(this, cp1251::ToQString(message));
  if (--errorBoxes_ == 0 && !closing_ && client_) ScheduleTurn(client_->NextTurn());
}

void TMainForm::UsersChanged() {
  if (usersBatch_)
    usersDirty_ = true;
  else
    RebuildUsers();
}

void TMainForm::RebuildUsers() {
  usersDirty_ = false;
  // A page not yet made is filled when it is.
  if (!ChL.Made()) {
    ShowConversationTitle();
    return;
  }
  const auto& users = st_.Users.ChL;
  const QSignalBlocker block(ChL);
  if (ChL->count() != static_cast<int>(users.size())) {
    QStringList nicks;
    nicks.reserve(static_cast<qsizetype>(users.size()));
    for (const ChannelUser& u : users) nicks.append(cp1251::ToQString(u.Nick));
    ChL->clear();
    ChL->addItems(nicks);  // one insertion, not one per user
  } else {
    for (int i = 0; i < ChL->count(); ++i) {
      const QString nick = cp1251::ToQString(users[static_cast<size_t>(i)].Nick);
      if (ChL->item(i)->text() != nick) ChL->item(i)->setText(nick);
    }
  }
  ChL->setCurrentRow(st_.Users.Selected);
  ChL->viewport()->update();
  // A partner who leaves or comes back changes the conversation page's title.
  ShowConversationTitle();
}

void TMainForm::ShowConversationTitle() {
  if (!MM.Made()) return;  // filled when made
  const ChannelUsers& u = st_.Users;
  const int entry = u.MLabel.empty() ? -1 : FindOnChannel(u, u.MLabel);
  const bool departed = entry >= 0 && u.ChL[static_cast<size_t>(entry)].Departed;
  const QString title =
      cp1251::ToQString(u.MLabel) + (departed ? QStringLiteral(" — покинул канал") : QString());
  if (MLabel->text() != title) MLabel->setText(title);
  CloseTalk->setEnabled(!u.MLabel.empty());
}

void TMainForm::ConversationChanged() {
  if (!MM.Made()) return;  // filled when made
  const ChannelUsers& u = st_.Users;
  ShowConversationTitle();
  QString text;
  for (size_t i = 0; i < u.MM.size(); ++i) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += cp1251::ToQString(ShownLine(u, i, st_.Nick()));
  }
  if (MM->toPlainText() != text) {
    MM->setPlainText(text);
    MM->moveCursor(QTextCursor::End);
  }
}

void TMainForm::PageChanged() {
  // A page chosen by the program raises no page-change handler.
  const QSignalBlocker block(PC);
  PC->setCurrentIndex(st_.Users.ActivePage);
}

void TMainForm::TabImagesChanged() {
  for (int i = 0; i < PC->count() && i < 3; ++i) {
    const int image = st_.Users.TabImage[i];
    PC->setTabIcon(i, image >= 0 ? IL().Icon(image) : QIcon());
  }
}

void TMainForm::ShowDebugWindow() {
  if (!dbg_) {
    dbg_ = new TDBG([this](std::string_view line) { Session().Tools.Button2Click(line); }, this);
    for (const std::string& line : debugBacklog_) dbg_->AddLine(line);
    debugBacklog_ = {};
  }
  dbg_->show();
  dbg_->raise();
}

void TMainForm::DebugEcho(std::string_view line) {
  if (dbg_) return dbg_->AddLine(line);
  debugBacklog_.emplace_back(line);
  if (debugBacklog_.size() > kEchoHeld) debugBacklog_.pop_front();
}

void TMainForm::ImageDraw(TPL& record, bool selected) {
  SB->ImageDraw(record, selected);
}

void TMainForm::CTimerChanged(bool running) {
  // A start begins the 350 ms afresh.
  if (running)
    CTimer->start();
  else
    CTimer->stop();
}

void TMainForm::PopupCardMenu(TPL& record, int x, int y) {
  QMenu* menu = CardMenu();
  // An order is offered only where it can be placed.
  fd1->setEnabled(OrderPossible(st_, kKillerOrderTag));
  N1->setEnabled(OrderPossible(st_, 0));
  if (PlayerCard* card = Board::CardOf(record)) menu->popup(card->mapToGlobal(QPoint(x, y)));
}

void TMainForm::SetCaption(std::string_view text) {
  setWindowTitle(cp1251::ToQString(text));
}

namespace {

QString NotificationTitle(Notification kind) {
  switch (kind) {
    case Notification::RoleOffer:
      return QStringLiteral("Вам предлагают роль");
    case Notification::NightMove:
      return QStringLiteral("Ваш ход");
    case Notification::Accused:
      return QStringLiteral("Вас выбрали для казни");
    case Notification::Defence:
      return QStringLiteral("Ваша оправдательная речь");
    case Notification::VoteOnPlayer:
      return QStringLiteral("Голосование о вашей казни");
    case Notification::VoteRequest:
      return QStringLiteral("Голосование");
    case Notification::GameOver:
      return QStringLiteral("Игра закончена");
    case Notification::Departed:
      return QStringLiteral("Вы выбыли из игры");
    case Notification::PrivateLine:
      return QStringLiteral("Личное сообщение");
    case Notification::Mention:
      return QStringLiteral("Вас упомянули в чате");
  }
  return QStringLiteral("Мафия");
}

}  // namespace

void TMainForm::Notify(Notification kind, std::string_view text) {
  // A player who looks at the window sees it already.
  if (!st_.Cfg.Notify || isActiveWindow()) return;
  if (!notifier_) notifier_ = new Notifier(this);
  notifier_->Show(NotificationTitle(kind), cp1251::ToQString(text));
  QApplication::alert(this);
}

void TMainForm::PhaseBegan(uint8_t /*phase*/, bool fromStart) {
  Clock->SetChannel(st_.Cfg.Chan);
  Clock->Begin(fromStart);
}

void TMainForm::CountdownStarted(int seconds) {
  Clock->Start(seconds);
}

void TMainForm::ShowTurn() {
  // Between events and gestures, once per turn of the loop: whether the game waits for
  // the player follows from the state.
  const bool turn = MyTurn(st_);
  Clock->SetTurn(turn);
  Info->SetTurn(turn);
}

void TMainForm::AddChatMention(std::string_view line) {
  AppendChat(cp1251::ToQString(line), true);
}

void TMainForm::SetInfoTip(std::string_view text) {
  Info->setToolTip(cp1251::ToQString(text));
}

void TMainForm::SetNotice(NoticeKind kind, std::string_view text) {
  Notice->SetNotice(kind, text);
}

bool TMainForm::Confirm(std::string_view question) {
  chatBatch_.reset();  // the memo shows the lines so far while the box is open
  return msgbox::Question(this, cp1251::ToQString(question)) == QMessageBox::Yes;
}
