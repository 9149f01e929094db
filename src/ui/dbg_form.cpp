// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dbg_form.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/cp1251.h"

TDBG::TDBG(std::function<void(std::string_view)> send, QWidget* parent)
    : QWidget(parent, Qt::Window), send_(std::move(send)) {
  setObjectName(QStringLiteral("DBG"));
  setWindowTitle(QStringLiteral("Debug"));
  resize(649, 316);

  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  auto* left = new QWidget(Splitter1);
  Out = new QPlainTextEdit(left);
  Out->setObjectName(QStringLiteral("Out"));
  Out->setReadOnly(true);
  // The document drops its oldest blocks past kKeptLines, the same cap waiting_ keeps, so neither
  // the view nor the queue grows without bound.
  Out->setMaximumBlockCount(kKeptLines);
  Out->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Out->setLineWrapMode(QPlainTextEdit::NoWrap);
  Edit1 = new QLineEdit(left);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  QFont bold = Edit1->font();
  bold.setBold(true);
  Edit1->setFont(bold);
  // The default button stays out of sight: Enter in Edit1 is the way to reach it.
  Button2 = new QPushButton(QStringLiteral("Send"), left);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setDefault(true);
  Button2->hide();
  auto* col = new QVBoxLayout(left);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(2);
  col->addWidget(Out, 1);
  col->addWidget(Edit1);

  ListBox1 = new QListWidget(Splitter1);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  // setSizes gives the starting split; with stretch 1 against 0, any later widening goes to the
  // traffic pane and ListBox1 keeps its width.
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setSizes({560, 81});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(Splitter1);

  // Enter in Edit1 and a click on the hidden button reach the same handler.
  connect(Edit1, &QLineEdit::returnPressed, this, &TDBG::Button2Click);
  connect(Button2, &QPushButton::clicked, this, &TDBG::Button2Click);
}

void TDBG::AddLine(std::string_view cp1251Line) {
  waiting_.emplace_back(cp1251Line);
  // With 10,000 lines already waiting, the 10,001st pushes out the oldest, so a long-hidden window
  // holds only what the view could keep anyway.
  if (waiting_.size() > static_cast<std::size_t>(kKeptLines)) waiting_.pop_front();
  // While hidden, lines only collect and showEvent lays them out; if a flush is already queued it
  // will take this line too.
  if (!isVisible() || fillQueued_) return;
  // One layout for all the lines that come before the loop turns again.
  fillQueued_ = true;
  QTimer::singleShot(0, this, &TDBG::FillView);
}

void TDBG::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Lines gathered while the window was hidden appear as soon as it is shown.
  FillView();
}

void TDBG::FillView() {
  // Cleared first, so a line arriving after this point queues a flush of its own.
  fillQueued_ = false;
  if (waiting_.empty() || !isVisible()) return;
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(waiting_.size()));
  for (const std::string& line : waiting_) lines << cp1251::ToQString(line);
  waiting_.clear();
  // One call for the whole batch; each '\n' in the joined text starts its own line in the view.
  Out->appendPlainText(lines.join(QLatin1Char('\n')));
}

void TDBG::Button2Click() {
  const std::string line = cp1251::FromQString(Edit1->text());
  // With no send_ the line goes nowhere, but Edit1 is emptied either way.
  if (send_) send_(line);
  Edit1->clear();
}
