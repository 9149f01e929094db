// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/display/event_list.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <utility>

#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/system_time.h"

namespace {
// Every operation that changes the list ends here, after the state is consistent again; with no
// view attached the change goes unannounced.
void Changed(ClientState& s) {
  if (s.view) s.view->EventsChanged();
}

// Tests set Now so that page times are fixed; otherwise this is whole seconds since the epoch by
// the system clock.
int64_t Now(const EventList& e) {
  if (e.Now) return e.Now();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Journal pages take the first indices of the combined page order (0 to Stored-1); pages in memory
// follow from Stored on.
int Stored(const EventList& e) {
  return static_cast<int>(e.StoredPages.size());
}

// Reads the stored page HistoryIndex points at, if it points at one.
void Load(EventList& e) {
  // At -1 or on a page in memory nothing is read and Loaded keeps its old lines, so Load may be
  // called after any change of HistoryIndex.
  if (e.HistoryIndex < 0 || e.HistoryIndex >= Stored(e)) return;
  const uint64_t key = e.StoredPages[static_cast<size_t>(e.HistoryIndex)];
  StoredPage page;
  // With no loader the page stays default: no lines and Started 0, so its header has no time.
  if (e.LoadPage) page = e.LoadPage(key);
  e.Loaded = std::move(page.Lines);
  // A page moved out of memory keeps the header it had in this run; a page of an earlier run gets
  // Number 0 and a result worked out from the lines just read.
  const auto moved = e.MovedInfos.find(key);
  e.LoadedInfo =
      moved != e.MovedInfos.end() ? moved->second : PageInfo{0, page.Started, PageResult(e.Loaded)};
}
}  // namespace

// The first line that starts with a winner word decides the result, and it is returned without its
// leading dash; the end header only chooses between the two fallback words.
std::string PageResult(const std::vector<std::string>& lines) {
  // The decoder writes the end of a game as a header line, the winner after it.
  static constexpr std::string_view kEnded = "-ИГРА ЗАКОНЧЕНА"_cp;
  static constexpr std::string_view kWinners[] = {"-ПОБЕДА"_cp, "-НИЧЬЯ"_cp};
  bool ended = false;
  for (const std::string& line : lines) {
    for (std::string_view w : kWinners)
      if (line.starts_with(w)) return line.substr(1);
    ended = ended || line == kEnded;
  }
  return std::string(ended ? "игра окончена"_cp : "не доиграна"_cp);
}

// Example: Number 3, a nonzero Started and Result R give "Игра 3 · dd.mm hh:mm · R"; Number 0 and
// Started 0 give "Игра из журнала · R".
std::string PageHeader(const PageInfo& page) {
  // A page of an earlier run has no number in this one.
  std::string out(page.Number > 0 ? "Игра "_cp : "Игра из журнала"_cp);
  if (page.Number > 0) out += std::to_string(page.Number);
  if (page.Started > 0) {
    const std::time_t t = static_cast<std::time_t>(page.Started);
    std::tm local{};
    systime::Local(t, local);
    char when[32];
    std::strftime(when, sizeof when, "%d.%m %H:%M", &local);
    out += " · "_cp;
    out += when;
  }
  out += " · "_cp;
  return out + page.Result;
}

int PageCount(const EventList& e) {
  return Stored(e) + static_cast<int>(e.EventPages.size());
}

bool PrevEnabled(const EventList& e) {
  // From the live list Prev works only when at least one page exists; on a page it works unless
  // that page is index 0, the oldest.
  return (e.HistoryIndex == -1 && PageCount(e) > 0) || e.HistoryIndex > 0;
}

bool NextEnabled(const EventList& e) {
  // From any page, Next has somewhere to go: the next page or, from the newest, the live list.
  return e.HistoryIndex >= 0;
}

const std::vector<std::string>& ShownLines(const EventList& e) {
  if (e.HistoryIndex < 0) return e.Ev;
  if (e.HistoryIndex < Stored(e)) return e.Loaded;
  return e.EventPages[static_cast<size_t>(e.HistoryIndex - Stored(e))];
}

const PageInfo* ShownInfo(const EventList& e) {
  if (e.HistoryIndex < 0) return nullptr;
  if (e.HistoryIndex < Stored(e)) return &e.LoadedInfo;
  const auto i = static_cast<size_t>(e.HistoryIndex - Stored(e));
  // An in-memory index with no matching PageInfo yields no header rather than an out-of-range
  // read.
  return i < e.PageInfos.size() ? &e.PageInfos[i] : nullptr;
}

void AddEv(ClientState& s, std::string line) {
  // Only the first line sets LiveStarted, so a page's time is when its first event came.
  if (s.Events.Ev.empty()) s.Events.LiveStarted = Now(s.Events);
  s.Events.Ev.push_back(std::move(line));
  Changed(s);
}

void LogEv(ClientState& s) {
  EventList& e = s.Events;
  if (e.Ev.empty()) return;
  // PagesSaved is raised before it is used, so the first page is 1; it never falls, even when
  // pages leave memory.
  e.PageInfos.push_back({++e.PagesSaved, e.LiveStarted, PageResult(e.Ev)});
  e.EventPages.push_back(std::move(e.Ev));
  // Padding with 0 up to one short of EventPages puts the new key at the same index as the new
  // page.
  e.PageGames.resize(e.EventPages.size() - 1);
  // LastGame is used up here, so a later page with no newly kept game gets key 0.
  e.PageGames.push_back(std::exchange(e.LastGame, 0));
  e.Ev.clear();
  // With kKeptPages at 50, saving the 51st page in memory pushes out the oldest one.
  if (e.EventPages.size() > EventList::kKeptPages) {
    const uint64_t oldest = e.PageGames.front();
    e.EventPages.erase(e.EventPages.begin());
    e.PageGames.erase(e.PageGames.begin());
    PageInfo info = std::move(e.PageInfos.front());
    e.PageInfos.erase(e.PageInfos.begin());
    // Only a page with a game key and a loader can be read back. Appending it to StoredPages gives
    // it the same combined index it had, so no other page's index moves.
    if (oldest != 0 && e.LoadPage) {
      e.MovedInfos.emplace(oldest, std::move(info));
      e.StoredPages.push_back(oldest);  // the same index, now read from the journal
      // If that very page is on screen, it is now read from the journal so that ShownLines keeps
      // showing it.
      if (e.HistoryIndex == Stored(e) - 1) Load(e);
    } else if (e.HistoryIndex > Stored(e)) {
      --e.HistoryIndex;  // the same page stays shown
    }
  }
  Changed(s);
}

void SBPrevClick(ClientState& s) {
  EventList& e = s.Events;
  if (!PrevEnabled(e)) return;
  // From the live list, go to the newest page, the last combined index.
  if (e.HistoryIndex == -1)
    e.HistoryIndex = PageCount(e) - 1;
  else
    --e.HistoryIndex;
  Load(e);
  Changed(s);
}

void SBNextClick(ClientState& s) {
  EventList& e = s.Events;
  if (!NextEnabled(e)) return;
  // From the newest page, go back to the live list.
  if (e.HistoryIndex == PageCount(e) - 1)
    e.HistoryIndex = -1;
  else
    ++e.HistoryIndex;
  Load(e);
  Changed(s);
}

void ShowLiveEvents(ClientState& s) {
  EventList& e = s.Events;
  // Returning early here avoids an EventsChanged call when nothing changed.
  if (e.HistoryIndex == -1) return;
  e.HistoryIndex = -1;
  Load(e);
  Changed(s);
}

bool ShowGamePage(ClientState& s, uint64_t key) {
  EventList& e = s.Events;
  // Key 0 means "no game" and is also the padding in PageGames, so it never selects a page.
  if (key == 0) return false;
  int index = -1;
  // Pages in memory are searched first, and the first match wins.
  const auto mem = std::find(e.PageGames.begin(), e.PageGames.end(), key);
  if (mem != e.PageGames.end()) {
    // Pages in memory come after the journal pages, so their index is offset by Stored.
    index = Stored(e) + static_cast<int>(mem - e.PageGames.begin());
  } else {
    const auto st = std::find(e.StoredPages.begin(), e.StoredPages.end(), key);
    if (st == e.StoredPages.end()) return false;
    index = static_cast<int>(st - e.StoredPages.begin());
  }
  e.HistoryIndex = index;
  Load(e);
  Changed(s);
  return true;
}
