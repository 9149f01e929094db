#include "logic/display/event_list.h"

#include <chrono>
#include <ctime>

#include "logic/state.h"
#include "platform/cp1251.h"

namespace {
void Changed(ClientState& s) {
  if (s.view) s.view->EventsChanged();
}

int64_t Now(const EventList& e) {
  if (e.Now) return e.Now();
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
}  // namespace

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

std::string PageHeader(const PageInfo& page) {
  std::string out("Игра "_cp);
  out += std::to_string(page.Number);
  if (page.Started > 0) {
    const std::time_t t = static_cast<std::time_t>(page.Started);
    std::tm local{};
    localtime_r(&t, &local);
    char when[32];
    std::strftime(when, sizeof when, "%d.%m %H:%M", &local);
    out += " · "_cp;
    out += when;
  }
  out += " · "_cp;
  return out + page.Result;
}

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
  if (s.Events.Ev.empty()) s.Events.LiveStarted = Now(s.Events);
  s.Events.Ev.push_back(std::move(line));
  Changed(s);
}

void LogEv(ClientState& s) {
  EventList& e = s.Events;
  if (e.Ev.empty()) return;
  e.PageInfos.push_back({++e.PagesSaved, e.LiveStarted, PageResult(e.Ev)});
  e.EventPages.push_back(std::move(e.Ev));
  e.Ev.clear();
  if (e.EventPages.size() > EventList::kKeptPages) {
    e.EventPages.erase(e.EventPages.begin());
    e.PageInfos.erase(e.PageInfos.begin());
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
