// The window's modal message boxes, with a "next answer" hook so that a test can
// answer a box before it opens and never blocks on it.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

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

}  // namespace msgbox
