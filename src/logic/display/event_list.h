// The event list: the live lines of the running game and the saved pages of earlier games.
#pragma once

#include <string>
#include <vector>

struct EventList {
  std::vector<std::string> Ev;                      // the live list
  std::vector<std::vector<std::string>> EventPages; // saved pages, 0 the oldest
  int HistoryIndex = -1;                            // -1: the live list is shown
};
