// The event list: the live lines of the running game and the saved pages of earlier games,
// with the operations that add lines, save a page and page through the saved ones.
#pragma once

#include <string>
#include <vector>

struct ClientState;

struct EventList {
  // Pages kept: the most recent games; an older page goes when a new one comes.
  static constexpr std::size_t kKeptPages = 500;

  std::vector<std::string> Ev;                       // the live list
  std::vector<std::vector<std::string>> EventPages;  // saved pages, 0 the oldest
  int HistoryIndex = -1;                             // -1: the live list is shown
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

bool PrevEnabled(const EventList& e);
bool NextEnabled(const EventList& e);
// The lines the visible list shows: the live list or the page of HistoryIndex.
const std::vector<std::string>& ShownLines(const EventList& e);
