// SPDX-License-Identifier: GPL-3.0-or-later
// Lines of the chat memo CL: each line its own block with its own formats, so that a
// marked line (one that names the player) never passes its marking on to the next.
#pragma once

#include <QString>
#include <QTextCursor>

class QPlainTextEdit;

// Appends one line; a memo scrolled to its end stays at its end.
void AppendChatLine(QPlainTextEdit& memo, const QString& text, bool marked = false);

// Lines appended to the memo while a batch lives are laid out together when it ends:
// a tick of the dispatcher that adds many lines costs a layout of the memo per few
// thousand characters, and a memo that was at its end is at its end again.
class ChatBatch {
 public:
  explicit ChatBatch(QPlainTextEdit& memo);
  ~ChatBatch();
  ChatBatch(const ChatBatch&) = delete;
  ChatBatch& operator=(const ChatBatch&) = delete;

  // Called after each line appended while the batch lives.
  void Appended();

  // The memo's document gives back the text of the lines it drops (the memo keeps a
  // bounded number) only when an edit ends while its text buffer is nearly full, and
  // the window of "nearly full" is a tenth of the buffer, never less than about 4,800
  // characters. An edit that adds more than that may step over the window and the
  // buffer doubles again: under a flood, one tick's lines in one edit let it grow to
  // megabytes at random. So the batch ends its edit after this many characters.
  static constexpr int kCharsPerEdit = 4000;

 private:
  QPlainTextEdit& memo_;
  QTextCursor cursor_;
  int editStart_;  // the document's length when the current edit began
  bool atEnd_;
};
