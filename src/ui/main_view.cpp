// The main window as the logic's View: each call shows the state on its widget.
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "platform/cp1251.h"
#include "ui/board.h"
#include "ui/dbg_form.h"
#include "ui/event_list_view.h"
#include "ui/image_list.h"
#include "ui/info_bar.h"
#include "ui/main_form.h"
#include "ui/main_form_dialogs.h"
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
  if (state.Image >= 0) buttons[i]->setIcon(IL2().Icon(state.Image));
}

void TMainForm::AddChatLine(std::string_view line) {
  CL->appendPlainText(cp1251::ToQString(line));
}

void TMainForm::ShowError(std::string_view message) {
  // The dispatcher may have called this: it must not run again under the box.
  ++errorBoxes_;
  Timer1->stop();
  msgbox::Critical(this, cp1251::ToQString(message));
  if (--errorBoxes_ == 0 && !closing_) Timer1->start();
}

void TMainForm::UsersChanged() {
  const auto& users = st_.Users.ChL;
  const QSignalBlocker block(ChL);
  if (ChL->count() != static_cast<int>(users.size())) {
    ChL->clear();
    for (size_t i = 0; i < users.size(); ++i) ChL->addItem(QString());
  }
  for (int i = 0; i < ChL->count(); ++i)
    ChL->item(i)->setText(cp1251::ToQString(users[static_cast<size_t>(i)].Nick));
  ChL->setCurrentRow(st_.Users.Selected);
  ChL->viewport()->update();
}

void TMainForm::ConversationChanged() {
  MLabel->setText(cp1251::ToQString(st_.Users.MLabel));
  QString text;
  for (const std::string& line : st_.Users.MM) {
    if (!text.isEmpty()) text += QLatin1Char('\n');
    text += cp1251::ToQString(line);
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

void TMainForm::PingTimerChanged(bool enabled) {
  if (enabled)
    TimerPing->start();
  else
    TimerPing->stop();
}

void TMainForm::ShowDebugWindow() {
  if (!dbg_) return;
  dbg_->show();
  dbg_->raise();
}

void TMainForm::DebugEcho(std::string_view line) {
  if (dbg_) dbg_->AddLine(line);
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
  if (PlayerCard* card = Board::CardOf(record)) PM->popup(card->mapToGlobal(QPoint(x, y)));
}

void TMainForm::SetCaption(std::string_view text) {
  setWindowTitle(cp1251::ToQString(text));
}

void TMainForm::SetInfoTip(std::string_view text) {
  Info->setToolTip(cp1251::ToQString(text));
}
