// The event list: the live lines of the running game and the saved pages of earlier games,
// with the operations that add lines, save a page and page through the saved ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ClientState;

// What a saved page was: which page of this run, when its first line came, how it ended.
struct PageInfo {
  int Number = 0;       // 1 for the first page saved in this run
  int64_t Started = 0;  // seconds since the epoch of its first line
  std::string Result;   // CP1251: the winner line without its "-", or how it ended
};

struct EventList {
  // Pages kept: the most recent games; an older page goes when a new one comes.
  static constexpr std::size_t kKeptPages = 500;

  std::vector<std::string> Ev;                       // the live list
  std::vector<std::vector<std::string>> EventPages;  // saved pages, 0 the oldest
  std::vector<PageInfo> PageInfos;                   // one per saved page, same order
  int HistoryIndex = -1;                             // -1: the live list is shown
  int PagesSaved = 0;                                // in this run, dropped ones included
  int64_t LiveStarted = 0;                           // when the live list's first line came
  // Seconds since the epoch; the system clock when empty (tests give their own).
  std::function<int64_t()> Now;
};

// Each operation notifies view->EventsChanged(). Whether a list is shown and whether the
// two buttons are enabled follow from HistoryIndex and the page count alone, so the
// invariants of the view hold by construction.

// Adds a line to the live list, also while a history page is shown.
void AddEv(ClientState& s, std::string line);
// Saves a non-empty live list as a new page and empties the live list. Past
// kKeptPages the oldest page goes; a page on screen stays on screen.
void LogEv(ClientState& s);
// One page back (from the live list: to the newest page). Does nothing when disabled.
void SBPrevClick(ClientState& s);
// One page forward; from the newest page back to the live list. Nothing when disabled.
void SBNextClick(ClientState& s);

// The header of a saved page: "Игра 3 · 16.12 23:14 · ПОБЕДА МАФИИ!" (local time).
std::string PageHeader(const PageInfo& page);
// How the lines of a game ended: the winner line without its "-", or another word.
std::string PageResult(const std::vector<std::string>& lines);

bool PrevEnabled(const EventList& e);
bool NextEnabled(const EventList& e);
// The lines the visible list shows: the live list or the page of HistoryIndex.
const std::vector<std::string>& ShownLines(const EventList& e);
