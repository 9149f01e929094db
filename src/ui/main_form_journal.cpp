// SPDX-License-Identifier: GPL-3.0-or-later
// The main window and the game journal: opening it by the player's setting, keeping each
// finished game, history pages of earlier runs, and the "Мои игры" view.
#include "logic/display/event_list.h"
#include "ui/main_form.h"
#include "ui/my_games.h"

#include <QTabWidget>
#include <algorithm>
#include <utility>

void TMainForm::OpenJournal(const QString& path) {
  journalPath_ = path;
  journalOn_ = st_.Cfg.Journal;
  if (journalOn_) TellOnce(journal_.Open(path));
  st_.Events.LoadPage = [this](uint64_t key) { return journal_.Page(key); };
  ResetStoredPages();
}

void TMainForm::OpenJournalAfterFirstPaint(const QString& path) {
  pendingJournal_ = path;
}

void TMainForm::OpenPendingJournal() {
  if (!pendingJournal_.isEmpty()) OpenJournal(std::exchange(pendingJournal_, QString()));
}

void TMainForm::ApplyJournalSetting() {
  if (journalPath_.isEmpty() || st_.Cfg.Journal == journalOn_) return;
  journalOn_ = st_.Cfg.Journal;
  if (journalOn_)
    TellOnce(journal_.Open(journalPath_));
  else
    journal_.Close();
  ResetStoredPages();
  if (myGames_) myGames_->Refresh();
}

void TMainForm::ResetStoredPages() {
  EventList& e = st_.Events;
  const bool onStored =
      e.HistoryIndex >= 0 && e.HistoryIndex < static_cast<int>(e.StoredPages.size());
  if (e.HistoryIndex >= 0)
    e.HistoryIndex = onStored ? -1 : e.HistoryIndex - static_cast<int>(e.StoredPages.size());
  // The journal also holds the games of this run whose pages are still in memory.
  e.StoredPages = journal_.PageKeys();
  std::erase_if(e.StoredPages, [&e](uint64_t key) {
    return std::find(e.PageGames.begin(), e.PageGames.end(), key) != e.PageGames.end();
  });
  if (e.HistoryIndex >= 0) e.HistoryIndex += static_cast<int>(e.StoredPages.size());
  EventsChanged();
}

void TMainForm::GameFinished(const GameRecord& game) {
  OpenPendingJournal();
  if (!journalOn_) return;  // the player keeps no journal
  QString problem;
  journal_.Keep(game, problem);
  st_.Events.LastGame = game.Key;  // the page saved next is this game's
  if (!problem.isEmpty()) TellOnce(problem);
  if (myGames_ && myGames_->isVisible()) myGames_->Refresh();
}

MyGamesDialog* TMainForm::ShowMyGames() {
  OpenPendingJournal();
  if (!myGames_) {
    auto open = [this](uint64_t key) {
      if (!ShowGamePage(st_, key)) {
        TellOnce(QStringLiteral("*** Страница событий этой игры не сохранилась."));
        return;
      }
      PC->setCurrentWidget(TS1);
      activateWindow();
    };
    myGames_ = new MyGamesDialog(
        journal_, open, [this] { ResetStoredPages(); }, this);
  } else {
    myGames_->Refresh();
  }
  myGames_->show();
  myGames_->raise();
  return myGames_;
}
