// SPDX-License-Identifier: GPL-3.0-or-later
// The event list: the live lines of the running game and the saved pages of earlier games,
// with the operations that add lines, save a page and page through the saved ones.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct ClientState;

// What a saved page was: which page of this run, when its first line came, how it ended.
struct PageInfo {
  int Number = 0;       // 1 for the first page saved in this run; 0 a page of an earlier run
  int64_t Started = 0;  // seconds since the epoch of its first line
  std::string Result;   // CP1251: the winner line without its "-", or how it ended
};

// A page read back from the journal: its lines and when its game started.
struct StoredPage {
  std::vector<std::string> Lines;
  int64_t Started = 0;  // seconds since the epoch; 0 unknown
};

struct EventList {
  // Pages kept in memory: the most recent games. An older page goes when a new one
  // comes, to the journal's pages when its game is kept there (so a long evening does
  // not grow), else for good.
  static constexpr std::size_t kKeptPages = 50;

  std::vector<std::string> Ev;                       // the live list
  std::vector<std::vector<std::string>> EventPages;  // pages in memory, 0 the oldest
  std::vector<PageInfo> PageInfos;                   // one per page in memory, same order
  std::vector<uint64_t> PageGames;  // beside EventPages: the key of each page's game, 0 none
  // Older pages kept in the journal only (earlier runs, or past the bound in memory),
  // oldest first; they come before EventPages. Each is read when it is shown.
  std::vector<uint64_t> StoredPages;
  std::function<StoredPage(uint64_t)> LoadPage;
  std::vector<std::string> Loaded;  // the stored page on screen
  PageInfo LoadedInfo;              // and its header
  // The headers of the pages of this run that went to the journal past the bound.
  std::unordered_map<uint64_t, PageInfo> MovedInfos;
  // The game whose record was last kept: the next page saved is that game's page.
  uint64_t LastGame = 0;
  int HistoryIndex = -1;    // -1: the live list is shown; else a page of PageCount
  int PagesSaved = 0;       // in this run, dropped ones included
  int64_t LiveStarted = 0;  // when the live list's first line came
  // Seconds since the epoch; the system clock when empty (tests give their own).
  std::function<int64_t()> Now;
};

// Each operation notifies view->EventsChanged(). Whether a list is shown and whether the
// two buttons are enabled follow from HistoryIndex and the page count alone, so the
// invariants of the view hold by construction.

// Adds a line to the live list, also while a history page is shown.
void AddEv(ClientState& s, std::string line);
// Saves a non-empty live list as a new page (of LastGame) and empties the live list.
// Past kKeptPages the oldest page leaves memory: to the stored pages when its game is
// kept, else for good; a page on screen stays on screen.
void LogEv(ClientState& s);
// One page back (from the live list: to the newest page). Does nothing when disabled.
void SBPrevClick(ClientState& s);
// One page forward; from the newest page back to the live list. Nothing when disabled.
void SBNextClick(ClientState& s);

// Opens the page of the game with `key` (in memory or in the journal); false when none.
bool ShowGamePage(ClientState& s, uint64_t key);

// The header of a saved page: "Игра 3 · 16.12 23:14 · ПОБЕДА МАФИИ!" (local time); a page
// of an earlier run is "Игра из журнала · ...".
std::string PageHeader(const PageInfo& page);
// How the lines of a game ended: the winner line without its "-", or another word.
std::string PageResult(const std::vector<std::string>& lines);

// Stored pages first, then the pages in memory.
int PageCount(const EventList& e);
bool PrevEnabled(const EventList& e);
bool NextEnabled(const EventList& e);
// The lines the visible list shows: the live list, a page in memory or the stored page
// read for HistoryIndex.
const std::vector<std::string>& ShownLines(const EventList& e);
// The header of the page shown; none for the live list.
const PageInfo* ShownInfo(const EventList& e);
