// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_form_dialogs.h"

#include <QApplication>
#include <QInputDialog>

namespace msgbox {
namespace {

// One-shot button answer; Hooked clears it after one use, so the next box shows again. NoButton
// (0) means no answer is waiting.
QMessageBox::StandardButton g_next = QMessageBox::NoButton;
std::function<void(const QString&)> g_observer;
// Outer: whether an input answer is hooked; inner: its text, or none for Cancel.
std::optional<std::optional<QString>> g_nextInput;

// Takes the hooked answer, if any, and tells the observer.
bool Hooked(const QString& text, QMessageBox::StandardButton& answer) {
  if (g_observer) g_observer(text);
  // The observer is told first, so it hears the text whether the box is hooked or shown.
  if (g_next == QMessageBox::NoButton) return false;
  answer = g_next;
  // Only one box takes a hooked answer; a second call with nothing set opens a real box.
  g_next = QMessageBox::NoButton;
  return true;
}

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton fallback,
                                const QString& title = QApplication::applicationDisplayName()) {
  QMessageBox::StandardButton answer = fallback;
  if (Hooked(text, answer)) return answer;
  QMessageBox box(icon, title, text, buttons, parent);
  const int result = box.exec();
  // A result of 0 equals NoButton, which is not a usable answer, so the caller's fallback is
  // returned instead.
  return result == 0 ? fallback : static_cast<QMessageBox::StandardButton>(result);
}

}  // namespace

void SetNextAnswer(QMessageBox::StandardButton answer) {
  g_next = answer;
}
void SetObserver(std::function<void(const QString&)> observer) {
  g_observer = std::move(observer);
}

QMessageBox::StandardButton Question(QWidget* parent, const QString& text) {
  const auto answer =
      Run(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
  // Any answer but Yes becomes No, including a hooked one such as Ok: SetNextAnswer(Ok) then
  // Question gives No.
  return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

void Critical(QWidget* parent, const QString& text) {
  Run(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

void Information(QWidget* parent, const QString& title, const QString& text) {
  Run(parent, QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok, title);
}

void SetNextInput(std::optional<QString> answer) {
  g_nextInput = std::move(answer);
}
void ClearNextInput() {
  g_nextInput.reset();
}

QString InputBox(QWidget* parent, const QString& caption, const QString& prompt,
                 const QString& defaultText) {
  // Only the caption reaches the observer; the prompt never does.
  if (g_observer) g_observer(caption);
  if (g_nextInput) {
    // The answer is copied before reset, because reset destroys the stored value.
    const std::optional<QString> answer = *g_nextInput;
    g_nextInput.reset();
    // A hooked nullopt acts like Cancel and returns defaultText.
    return answer.value_or(defaultText);
  }
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, defaultText, &ok);
  // On Cancel the typed text is dropped and defaultText is returned, the same as for a hooked
  // nullopt.
  return ok ? text : defaultText;
}

}  // namespace msgbox
