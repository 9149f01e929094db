#include "ui/main_form_dialogs.h"

#include <QApplication>

namespace msgbox {
namespace {

QMessageBox::StandardButton g_next = QMessageBox::NoButton;
std::function<void(const QString&)> g_observer;

// Takes the hooked answer, if any, and tells the observer.
bool Hooked(const QString& text, QMessageBox::StandardButton& answer) {
  if (g_observer) g_observer(text);
  if (g_next == QMessageBox::NoButton) return false;
  answer = g_next;
  g_next = QMessageBox::NoButton;
  return true;
}

QMessageBox::StandardButton Run(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton fallback) {
  QMessageBox::StandardButton answer = fallback;
  if (Hooked(text, answer)) return answer;
  QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, parent);
  const int result = box.exec();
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
  return answer == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

void Critical(QWidget* parent, const QString& text) {
  Run(parent, QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok);
}

}  // namespace msgbox
