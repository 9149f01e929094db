// SPDX-License-Identifier: GPL-3.0-or-later
// "Мои игры": the player's record from the journal — totals, per role, the longest runs,
// a small chart, and the last games, each of which opens its event-list page.
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class JournalKeeper;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class WinsChart;

class MyGamesDialog : public QDialog {
 public:
  // The last games the list shows, newest first.
  static constexpr int kListed = 100;

  MyGamesDialog(JournalKeeper& journal, std::function<void(uint64_t key)> openPage,
                std::function<void()> cleared, QWidget* parent = nullptr);
  // Reads the journal again and shows what it holds.
  void Refresh();

  QLabel* Totals;
  QLabel* Streaks;
  QTableWidget* Roles;
  WinsChart* Chart;
  QListWidget* LastGames;
  QPushButton* ClearButton;

 private:
  void AskClear();

  JournalKeeper& journal_;
  std::function<void(uint64_t)> openPage_;
  std::function<void()> cleared_;
};
