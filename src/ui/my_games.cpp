// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/my_games.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "logic/bot/roles.h"
#include "platform/cp1251.h"
#include "ui/journal_keeper.h"
#include "ui/main_form_dialogs.h"
#include "ui/wins_chart.h"

namespace {

// Outcome::Unknown, and any value the switch does not name, falls through to the closing "итог
// неизвестен".
QString ResultWord(Outcome o) {
  switch (o) {
    case Outcome::Won:
      return QStringLiteral("победа");
    case Outcome::Lost:
      return QStringLiteral("поражение");
    case Outcome::Draw:
      return QStringLiteral("ничья");
    case Outcome::Unfinished:
      return QStringLiteral("прервана");
    case Outcome::Watched:
      return QStringLiteral("наблюдение");
    case Outcome::Unknown:
      break;
  }
  return QStringLiteral("итог неизвестен");
}

// RoleTitles is indexed only after IsRoleNumber accepts the number; any other number is shown as a
// dash.
QString RoleTitle(int role) {
  return IsRoleNumber(role) ? cp1251::ToQString(RoleTitles[static_cast<size_t>(role)])
                            : QStringLiteral("—");
}

// One line of the list: when, as whom, how it ended, where.
QString GameLine(const GameSummary& g) {
  // Started is read as seconds since the Unix epoch and shown in local time as day.month.year
  // hours:minutes.
  QString line =
      QDateTime::fromSecsSinceEpoch(g.Started).toString(QStringLiteral("dd.MM.yyyy HH:mm"));
  // A watched game has no role of the player's, so its line skips the role and goes straight to
  // the result word.
  if (g.Result != Outcome::Watched) line += QStringLiteral(" · ") + RoleTitle(g.MyRole);
  line += QStringLiteral(" · ") + ResultWord(g.Result);
  // Survival is told only for the three endings that finished a game; unfinished, watched and
  // unknown games go from the result word straight to the channel.
  if (g.Result == Outcome::Won || g.Result == Outcome::Lost || g.Result == Outcome::Draw)
    line += g.Survived ? QStringLiteral(" · выжил") : QStringLiteral(" · выбыл");
  // The channel's name came from the network: shown as text, cut to a sane length.
  line += QStringLiteral(" · ") + cp1251::ToQString(g.Channel).left(40);
  return line;
}

// With only ItemIsEnabled set, a cell can be neither selected nor edited, so the role table is
// read-only.
QTableWidgetItem* Cell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled);
  return item;
}

}  // namespace

// Either callback may be empty; each is tested before it is called.
MyGamesDialog::MyGamesDialog(JournalKeeper& journal, std::function<void(uint64_t)> openPage,
                             std::function<void()> cleared, QWidget* parent)
    : QDialog(parent),
      journal_(journal),
      openPage_(std::move(openPage)),
      cleared_(std::move(cleared)) {
  setObjectName(QStringLiteral("MyGames"));
  setWindowTitle(QStringLiteral("Мои игры"));
  Totals = new QLabel(this);
  Totals->setObjectName(QStringLiteral("Totals"));
  Totals->setWordWrap(true);
  Streaks = new QLabel(this);
  Streaks->setObjectName(QStringLiteral("Streaks"));
  Roles = new QTableWidget(0, 4, this);
  Roles->setObjectName(QStringLiteral("Roles"));
  Roles->setHorizontalHeaderLabels({QStringLiteral("Роль"), QStringLiteral("Игр"),
                                    QStringLiteral("Побед"), QStringLiteral("Выжил")});
  Roles->verticalHeader()->hide();
  Roles->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  Roles->setAccessibleName(QStringLiteral("Игры по ролям"));
  Chart = new WinsChart(this);
  LastGames = new QListWidget(this);
  LastGames->setObjectName(QStringLiteral("LastGames"));
  LastGames->setToolTip(QStringLiteral("Двойной щелчок открывает страницу игры в списке событий"));
  LastGames->setAccessibleName(QStringLiteral("Последние игры"));
  ClearButton = new QPushButton(QStringLiteral("Очистить журнал…"), this);
  ClearButton->setObjectName(QStringLiteral("ClearJournal"));
  ClearButton->setToolTip(QStringLiteral("Удалить все игры из журнала"));
  auto* close = new QPushButton(QStringLiteral("Закрыть"), this);
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  connect(ClearButton, &QPushButton::clicked, this, [this] { AskClear(); });
  connect(LastGames, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // The key is the one Refresh stored under Qt::UserRole for this item.
    if (openPage_) openPage_(item->data(Qt::UserRole).toULongLong());
  });

  auto* top = new QHBoxLayout;
  top->addWidget(Roles, 1);
  top->addWidget(Chart, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ClearButton);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Totals);
  all->addWidget(Streaks);
  all->addLayout(top);
  all->addWidget(new QLabel(QStringLiteral("Последние игры:"), this));
  all->addWidget(LastGames, 1);
  all->addLayout(buttons);
  resize(560, 480);
  // Refresh runs last, once every label, the table, the chart and the list exist to be filled.
  Refresh();
}

void MyGamesDialog::Refresh() {
  const std::vector<GameSummary> games = journal_.Summaries();
  const RecordStats r = CountRecord(games);
  Totals->setText(QStringLiteral("Сыграно игр: %1 · побед: %2 · поражений: %3 · ничьих: %4 · "
                                 "прервано: %5 · просмотрено: %6")
                      .arg(r.Played)
                      .arg(r.Won)
                      .arg(r.Lost)
                      .arg(r.Drawn)
                      .arg(r.Unfinished)
                      .arg(r.Watched));
  Streaks->setText(QStringLiteral("Самая длинная серия побед: %1 · поражений: %2")
                       .arg(r.LongestWinStreak)
                       .arg(r.LongestLossStreak));
  // Clearing the rows first lets Refresh run again, as AskClear does, without doubling the table.
  Roles->setRowCount(0);
  for (int role = 0; role < static_cast<int>(r.PerRole.size()); ++role) {
    const RoleRecord& rr = r.PerRole[static_cast<size_t>(role)];
    // Roles with no games get no row, so a row number is not a role number; the first column names
    // the role.
    if (rr.Games == 0) continue;
    const int row = Roles->rowCount();
    Roles->insertRow(row);
    Roles->setItem(row, 0, Cell(RoleTitle(role)));
    Roles->setItem(row, 1, Cell(QString::number(rr.Games)));
    Roles->setItem(row, 2, Cell(QString::number(rr.Wins)));
    Roles->setItem(row, 3, Cell(QString::number(rr.Survived)));
  }
  Chart->SetRecord(r);
  LastGames->clear();
  // Only the last kListed entries are listed, the vector's last entry first. With 130 games, first
  // is 30 and i runs from 129 down to 30, giving 100 lines; with 40 games, first is 0 and all 40
  // are listed.
  const int first = std::max(0, static_cast<int>(games.size()) - kListed);
  for (int i = static_cast<int>(games.size()) - 1; i >= first; --i) {
    auto* item = new QListWidgetItem(GameLine(games[static_cast<size_t>(i)]), LastGames);
    item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(games[static_cast<size_t>(i)].Key));
  }
}

void MyGamesDialog::AskClear() {
  if (msgbox::Question(this, QStringLiteral("Удалить все игры из журнала? Это нельзя отменить.")) !=
      QMessageBox::Yes)
    return;
  // An error from Clear is shown, but cleared_ and Refresh still run, so the dialog ends up
  // showing whatever the journal holds after the attempt.
  const QString problem = journal_.Clear();
  if (!problem.isEmpty()) msgbox::Critical(this, problem);
  if (cleared_) cleared_();
  Refresh();
}
