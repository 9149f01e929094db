#include "ui/dbg_form.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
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
  Out->setMaximumBlockCount(0);  // the traffic view keeps every line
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
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setSizes({560, 81});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(Splitter1);

  connect(Edit1, &QLineEdit::returnPressed, this, &TDBG::Button2Click);
  connect(Button2, &QPushButton::clicked, this, &TDBG::Button2Click);
}

void TDBG::AddLine(std::string_view cp1251Line) {
  Out->appendPlainText(cp1251::ToQString(cp1251Line));
}

void TDBG::Button2Click() {
  const std::string line = cp1251::FromQString(Edit1->text());
  if (send_) send_(line);
  Edit1->clear();
}
