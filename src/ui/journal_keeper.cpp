// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/journal_keeper.h"

#include <QDir>
#include <chrono>

#include "platform/free_memory.h"

// Turns a save result into one chat line. None gives an empty string. DiskFull names no detail,
// since the game stays held in memory. Other leaves the switch and gets the generic line with the
// result's detail.
QString JournalProblem(const JournalResult& r) {
  const QString detail = QString::fromStdString(r.Detail);
  switch (r.Fault) {
    case JournalFault::None:
      return {};
    case JournalFault::DiskFull:
      return QStringLiteral(
          "*** Игра не записана в журнал: нет места на диске. Она остаётся в памяти до "
          "закрытия программы и будет записана вместе со следующей игрой.");
    case JournalFault::ReadOnly:
      return QStringLiteral(
                 "*** Игра не записана в журнал: файл журнала недоступен для записи (%1).")
          .arg(detail);
    case JournalFault::Damaged:
      return QStringLiteral(
                 "*** Игра не записана в журнал: файл журнала повреждён (%1). При следующем "
                 "запуске "
                 "он будет отложен и начат новый.")
          .arg(detail);
    case JournalFault::Other:
      break;
  }
  return QStringLiteral("*** Игра не записана в журнал: %1.").arg(detail);
}

// Close runs first, so a checkpoint in flight is waited for and any journal given by Use is
// dropped. journal_ is set only in the Opened case, so every other outcome leaves Active false and
// Keep holds games in memory.
QString JournalKeeper::Open(const QString& path) {
  Close();
  path_ = path;
  file_ = OpenJournalFile(path);
  const QString where = QDir::toNativeSeparators(path);
  switch (file_.state) {
    case JournalOpening::Opened:
      journal_ = file_.journal.get();
      // A non-empty movedTo means the old file was set aside and a fresh journal was opened, which
      // is still usable.
      if (file_.movedTo.isEmpty()) return {};
      return QStringLiteral(
                 "*** Журнал игр был повреждён или не принадлежит клиенту: он отложен как %1, "
                 "начат новый журнал.")
          .arg(QDir::toNativeSeparators(file_.movedTo));
    case JournalOpening::Locked:
      return QStringLiteral(
          "*** Журнал игр занят другой запущенной копией клиента: эта копия работает без "
          "журнала.");
    case JournalOpening::Unwritable:
      return QStringLiteral("*** Журнал игр не ведётся: нельзя писать в %1.").arg(where);
    case JournalOpening::Newer:
      return QStringLiteral(
                 "*** Журнал игр %1 записан более новой версией клиента: он не тронут, эта "
                 "копия работает без журнала.")
          .arg(where);
    case JournalOpening::Failed:
      break;
  }
  return QStringLiteral("*** Журнал игр %1 не открылся (%2): игры не сохраняются.")
      .arg(where, QString::fromStdString(file_.detail));
}

// unsaved_ is left alone, so games held in memory outlive a close and are saved by the next Keep
// after a reopen.
void JournalKeeper::Close() {
  if (checkpoint_.valid()) checkpoint_.wait();
  journal_ = nullptr;
  own_.reset();
  file_ = OpenedJournal{};
}

void JournalKeeper::Use(std::unique_ptr<GameJournal> journal) {
  Close();
  own_ = std::move(journal);
  journal_ = own_.get();
}

// The game is queued before anything else, so a missing journal or a failed save still keeps it.
// For example, with one older game held and the new one failing, the older one is erased, the new
// one stays, and `problem` is set. Without a journal, `problem` is not touched.
bool JournalKeeper::Keep(const GameRecord& game, QString& problem) {
  unsaved_.push_back(game);
  if (!journal_) return false;
  // The games the disk would not take before go first, in their order.
  while (!unsaved_.empty()) {
    const JournalResult r = journal_->Save(unsaved_.front());
    if (!r) {
      problem = JournalProblem(r);
      return false;
    }
    unsaved_.erase(unsaved_.begin());
  }
  CheckpointWhenLong();
  return true;
}

void JournalKeeper::CheckpointWhenLong() {
  // SQLite's own threshold: a thousand pages, about 4 MB.
  constexpr int kLongLog = 1000;
  // Only a journal this keeper opened from a file is checkpointed, never one passed in through
  // Use, and only once its log reaches the threshold.
  if (!file_.journal || journal_ != file_.journal.get() || file_.journal->LogFrames() < kLongLog)
    return;
  using namespace std::chrono_literals;
  // wait_for(0s) only polls, so a checkpoint still running is not started twice.
  if (checkpoint_.valid() && checkpoint_.wait_for(0s) != std::future_status::ready) return;
  // The finished thread is joined first, so that the next one takes over its stack.
  checkpoint_ = {};
  // The path is copied into the task, so the thread never reads the keeper.
  checkpoint_ = std::async(std::launch::async, [path = path_] {
    CheckpointJournal(path);
    // The thread's connection is closed, but its memory (SQLite sets 120 kB aside at every
    // open) would stay with the thread's allocator for good.
    ReleaseFreeMemory();
  });
}

std::vector<GameSummary> JournalKeeper::Summaries() {
  std::vector<GameSummary> out;
  if (journal_) out = journal_->Summaries();
  // Games held in memory come after the stored ones, because Keep saves them in order.
  for (const GameRecord& g : unsaved_) out.push_back(Summarize(g));
  return out;
}

std::vector<uint64_t> JournalKeeper::PageKeys() {
  return journal_ ? journal_->PageKeys() : std::vector<uint64_t>{};
}

// Memory is searched first. A key found nowhere gives an empty StoredPage.
StoredPage JournalKeeper::Page(uint64_t key) {
  for (const GameRecord& g : unsaved_)
    if (g.Key == key) return {g.Page, g.Started};
  if (!journal_) return {};
  return journal_->Page(key).value_or(StoredPage{});
}

QString JournalKeeper::Clear() {
  // Held games are dropped even when there is no journal to clear.
  unsaved_.clear();
  if (!journal_) return {};
  const JournalResult r = journal_->Clear();
  if (r) return {};
  return QStringLiteral("*** Журнал не очищен: %1.").arg(QString::fromStdString(r.Detail));
}
