// Lines of the chat memo CL: each line its own block with its own formats, so that a
// marked line (one that names the player) never passes its marking on to the next.
#pragma once

#include <QString>

class QPlainTextEdit;

// Appends one line; a memo scrolled to its end stays at its end.
void AppendChatLine(QPlainTextEdit& memo, const QString& text, bool marked = false);
