// SPDX-License-Identifier: GPL-3.0-or-later
// The window's modal message boxes and its input box, with a "next answer" hook so
// that a test can answer a box before it opens and never blocks on it.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace msgbox {

// The answer the next box gives without being shown; NoButton lets it show.
void SetNextAnswer(QMessageBox::StandardButton answer);
// Called with the text of every box, shown or answered by the hook (tests read it).
void SetObserver(std::function<void(const QString& text)> observer);

// A confirmation with Yes and No; anything but Yes (the box closed otherwise) is No.
QMessageBox::StandardButton Question(QWidget* parent, const QString& text);
// An error box with OK.
void Critical(QWidget* parent, const QString& text);
// A box that tells something, with OK, under its own title.
void Information(QWidget* parent, const QString& title, const QString& text);

// The answer the next input box gives without being shown: a text as if typed and
// confirmed, or nullopt as if cancelled. ClearNextInput lets it show again.
void SetNextInput(std::optional<QString> answer);
void ClearNextInput();
// The platform's modal input box: the text typed, or `defaultText` when cancelled.
// The observer is told the caption.
QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                 const QString& defaultText);

}  // namespace msgbox
