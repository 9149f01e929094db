#include "logic/display/event_list.h"

#include "logic/state.h"

namespace {
void Changed(ClientState& s) {
  if (s.view) s.view->EventsChanged();
}
}  // namespace

bool PrevEnabled(const EventList& e) {
  return (e.HistoryIndex == -1 && !e.EventPages.empty()) || e.HistoryIndex > 0;
}

bool NextEnabled(const EventList& e) {
  return e.HistoryIndex >= 0;
}

const std::vector<std::string>& ShownLines(const EventList& e) {
  return e.HistoryIndex < 0 ? e.Ev : e.EventPages[static_cast<size_t>(e.HistoryIndex)];
}

void AddEv(ClientState& s, std::string line) {
  s.Events.Ev.push_back(std::move(line));
  Changed(s);
}

void LogEv(ClientState& s) {
  EventList& e = s.Events;
  if (e.Ev.empty()) return;
  e.EventPages.push_back(std::move(e.Ev));
  e.Ev.clear();
  if (e.EventPages.size() > EventList::kKeptPages) {
    e.EventPages.erase(e.EventPages.begin());
    if (e.HistoryIndex > 0) --e.HistoryIndex;  // the same page stays shown
  }
  Changed(s);
}

void SBPrevClick(ClientState& s) {
  EventList& e = s.Events;
  if (!PrevEnabled(e)) return;
  if (e.HistoryIndex == -1)
    e.HistoryIndex = static_cast<int>(e.EventPages.size()) - 1;
  else
    --e.HistoryIndex;
  Changed(s);
}

void SBNextClick(ClientState& s) {
  EventList& e = s.Events;
  if (!NextEnabled(e)) return;
  if (e.HistoryIndex == static_cast<int>(e.EventPages.size()) - 1)
    e.HistoryIndex = -1;
  else
    ++e.HistoryIndex;
  Changed(s);
}
