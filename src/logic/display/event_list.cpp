#include "logic/display/event_list.h"

#include <algorithm>
#include <utility>

#include "logic/state.h"

namespace {
void Changed(ClientState& s) {
  if (s.view) s.view->EventsChanged();
}

int Stored(const EventList& e) {
  return static_cast<int>(e.StoredPages.size());
}

// Reads the stored page HistoryIndex points at, if it points at one.
void Load(EventList& e) {
  if (e.HistoryIndex < 0 || e.HistoryIndex >= Stored(e)) return;
  e.Loaded.clear();
  if (e.LoadPage) e.Loaded = e.LoadPage(e.StoredPages[static_cast<size_t>(e.HistoryIndex)]);
}
}  // namespace

int PageCount(const EventList& e) {
  return Stored(e) + static_cast<int>(e.EventPages.size());
}

bool PrevEnabled(const EventList& e) {
  return (e.HistoryIndex == -1 && PageCount(e) > 0) || e.HistoryIndex > 0;
}

bool NextEnabled(const EventList& e) {
  return e.HistoryIndex >= 0;
}

const std::vector<std::string>& ShownLines(const EventList& e) {
  if (e.HistoryIndex < 0) return e.Ev;
  if (e.HistoryIndex < Stored(e)) return e.Loaded;
  return e.EventPages[static_cast<size_t>(e.HistoryIndex - Stored(e))];
}

void AddEv(ClientState& s, std::string line) {
  s.Events.Ev.push_back(std::move(line));
  Changed(s);
}

void LogEv(ClientState& s) {
  EventList& e = s.Events;
  if (e.Ev.empty()) return;
  e.EventPages.push_back(std::move(e.Ev));
  e.PageGames.resize(e.EventPages.size() - 1);
  e.PageGames.push_back(std::exchange(e.LastGame, 0));
  e.Ev.clear();
  if (e.EventPages.size() > EventList::kKeptPages) {
    const uint64_t oldest = e.PageGames.front();
    e.EventPages.erase(e.EventPages.begin());
    e.PageGames.erase(e.PageGames.begin());
    if (oldest != 0 && e.LoadPage) {
      e.StoredPages.push_back(oldest);  // the same index, now read from the journal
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
  if (e.HistoryIndex == PageCount(e) - 1)
    e.HistoryIndex = -1;
  else
    ++e.HistoryIndex;
  Load(e);
  Changed(s);
}

bool ShowGamePage(ClientState& s, uint64_t key) {
  EventList& e = s.Events;
  if (key == 0) return false;
  int index = -1;
  const auto mem = std::find(e.PageGames.begin(), e.PageGames.end(), key);
  if (mem != e.PageGames.end()) {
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
