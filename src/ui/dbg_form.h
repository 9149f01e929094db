// The debug window "Debug": the raw traffic (Out), a raw IRC line to send (Edit1 and
// its default button Button2), and the never-filled list ListBox1 behind a splitter.
#pragma once

#include <QWidget>
#include <functional>
#include <string_view>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

class TDBG : public QWidget {
  Q_OBJECT
 public:
  // `send` queues one raw line (CP1251), whatever it holds, an empty line included.
  explicit TDBG(std::function<void(std::string_view)> send, QWidget* parent = nullptr);

  // Appends one line of traffic. Main thread only: the network thread's echo comes
  // here through the main window's loop.
  void AddLine(std::string_view cp1251Line);

  // Enter in Edit1: the typed text goes out as one raw line and Edit1 is emptied.
  void Button2Click();

  QPlainTextEdit* Out;
  QLineEdit* Edit1;
  QPushButton* Button2;
  QListWidget* ListBox1;
  QSplitter* Splitter1;

 private:
  std::function<void(std::string_view)> send_;
};
