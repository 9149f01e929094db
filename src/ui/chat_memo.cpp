// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chat_memo.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/main_form.h"

void AppendChatLine(QPlainTextEdit& memo, const QString& text, bool marked) {
  QScrollBar* bar = memo.verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  QTextBlockFormat block;
  QTextCharFormat chars;
  if (marked) {
    // Set apart the way chat programs mark a line for its reader: bold on a pale yellow
    // ground across the memo's width.
    block.setBackground(MentionBackground());
    chars.setFontWeight(QFont::Bold);
  }
  QTextCursor cursor(memo.document());
  cursor.movePosition(QTextCursor::End);
  if (memo.document()->isEmpty()) {
    cursor.setBlockFormat(block);
  } else {
    cursor.insertBlock(block, chars);
  }
  cursor.insertText(text, chars);
  if (atEnd) bar->setValue(bar->maximum());
}

ChatBatch::ChatBatch(QPlainTextEdit& memo)
    : memo_(memo), cursor_(memo.document()), editStart_(memo.document()->characterCount()) {
  const QScrollBar* bar = memo.verticalScrollBar();
  atEnd_ = bar->value() == bar->maximum();
  cursor_.beginEditBlock();
}

void ChatBatch::Appended() {
  const int length = memo_.document()->characterCount();
  if (length - editStart_ < kCharsPerEdit) return;
  cursor_.endEditBlock();
  editStart_ = memo_.document()->characterCount();  // the lines past the bound are gone now
  cursor_.beginEditBlock();
}

ChatBatch::~ChatBatch() {
  cursor_.endEditBlock();
  if (atEnd_) memo_.verticalScrollBar()->setValue(memo_.verticalScrollBar()->maximum());
}
