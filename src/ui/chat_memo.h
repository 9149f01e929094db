// Lines of the chat memo CL: each line its own block with its own formats, so that a
// marked line (one that names the player) never passes its marking on to the next.
#pragma once

#include <QString>
#include <QTextCursor>

class QPlainTextEdit;

// Appends one line; a memo scrolled to its end stays at its end.
void AppendChatLine(QPlainTextEdit& memo, const QString& text, bool marked = false);

// Lines appended to the memo while a batch lives are laid out together when it ends:
// a tick of the dispatcher that adds many lines costs one layout of the memo, and a
// memo that was at its end is at its end again.
class ChatBatch {
 public:
  explicit ChatBatch(QPlainTextEdit& memo);
  ~ChatBatch();
  ChatBatch(const ChatBatch&) = delete;
  ChatBatch& operator=(const ChatBatch&) = delete;

 private:
  QPlainTextEdit& memo_;
  QTextCursor cursor_;
  bool atEnd_;
};
