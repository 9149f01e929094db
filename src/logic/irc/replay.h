// SPDX-License-Identifier: GPL-3.0-or-later
// The maintainers' tools: replay of a recorded traffic log ("log3.txt") into the
// dispatcher a few lines at a time, the test card, and the debug window's raw line.
#pragma once

#include <fstream>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

struct ClientState;

// True for the lines of a traffic log that a replay skips: empty lines, the client's
// own sent lines (">>> ...", ">!> ..." when the send failed) and its notes ("*** ...").
bool SkippedInReplay(std::string_view line);

class ClientSession;

// Dispatches every received line of a whole traffic log (in the form of "log.txt")
// through the client's own turn, a batch at a time, so that the queue never holds a
// whole log. `s` is the state `client` runs on. Returns the number of lines dispatched.
size_t ReplayLog(ClientState& s, ClientSession& client, std::string_view log);
// The same, read from a stream line by line, so that a long log is never held whole.
size_t ReplayLog(ClientState& s, ClientSession& client, std::istream& log);

class Replay {
 public:
  explicit Replay(ClientState& s, std::string path = "log3.txt") : s_(s), path_(std::move(path)) {}

  // SpeedButton4: open the log from its first line and show the debug window. A
  // missing file is reported and the window stays hidden.
  bool SpeedButton4Click();
  // SpeedButton6: the next `count` lines (SpinEdit1, 1 to 10) into InQueue; skipped
  // lines count too. Before SpeedButton4 the error is reported and nothing replayed.
  // Returns the number of lines put into InQueue.
  int SpeedButton6Click(int count);
  // SpeedButton5: a test card "fff" with the number 10.
  void SpeedButton5Click();
  // The debug window's Enter: the typed text goes out as one raw line, empty or not.
  void Button2Click(std::string_view text);

 private:
  ClientState& s_;
  std::string path_;
  std::unique_ptr<std::ifstream> in_;  // made when opened: a stream costs its locale at start
};
