// SPDX-License-Identifier: GPL-3.0-or-later
// The debug window "Debug": the raw traffic (Out), a raw IRC line to send (Edit1 and
// its default button Button2), and the never-filled list ListBox1 behind a splitter.
#pragma once

#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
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

  // The traffic view keeps the most recent lines only; the whole traffic is in
  // "log.txt".
  static constexpr int kKeptLines = 10000;

  // Appends one line of traffic. Main thread only: the network thread's echo comes
  // here through the main window's loop. Lines are laid out in batches, and only
  // while the window is shown: a hidden window just keeps the most recent ones.
  void AddLine(std::string_view cp1251Line);
  // Lines held for the view and not laid out yet.
  std::size_t Waiting() const { return waiting_.size(); }

  // Enter in Edit1: the typed text goes out as one raw line and Edit1 is emptied.
  void Button2Click();

  QPlainTextEdit* Out;
  QLineEdit* Edit1;
  QPushButton* Button2;
  QListWidget* ListBox1;
  QSplitter* Splitter1;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FillView();

  std::function<void(std::string_view)> send_;
  std::deque<std::string> waiting_;  // at most kKeptLines, oldest first
  bool fillQueued_ = false;
};
