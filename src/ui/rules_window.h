// SPDX-License-Identifier: GPL-3.0-or-later
// The rules page "Правила игры": the phases, each role and its night move, who wins and
// how to play in this window, with the pictures the window uses.
#pragma once

#include <QDialog>

class QTextBrowser;

class RulesWindow : public QDialog {
  Q_OBJECT
 public:
  explicit RulesWindow(QWidget* parent = nullptr);
  QTextBrowser* Text() const { return text_; }

 private:
  QTextBrowser* text_;
};
