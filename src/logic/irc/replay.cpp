// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/replay.h"

#include "logic/board/players.h"
#include "logic/board/tpl.h"
#include "logic/irc/client_session.h"
#include "logic/state.h"

bool SkippedInReplay(std::string_view line) {
  return line.empty() || line.front() == '>' || line.substr(0, 4) == "*** ";
}

namespace {

// Lines fed before the dispatcher works them off: the queue never holds more.
constexpr int kBatch = 64;

// Feeds the lines of a log to InQueue and turns the client until they are worked off, a
// batch at a time.
class LogFeeder {
 public:
  LogFeeder(ClientState& s, ClientSession& client) : s_(s), client_(client) {}
  void Line(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (SkippedInReplay(line)) return;
    s_.Queues.PushIn(std::string(line));
    ++replayed_;
    if (++pending_ == kBatch) {
      WorkOff();
      pending_ = 0;
    }
  }
  size_t Finish() {
    WorkOff();
    return replayed_;
  }

 private:
  void WorkOff() {
    do client_.Turn();
    while (client_.Backlog());
  }
  ClientState& s_;
  ClientSession& client_;
  size_t replayed_ = 0;
  int pending_ = 0;
};

}  // namespace

size_t ReplayLog(ClientState& s, ClientSession& client, std::string_view log) {
  LogFeeder feeder(s, client);
  size_t p = 0;
  while (p < log.size()) {
    size_t end = log.find('\n', p);
    if (end == std::string_view::npos) end = log.size();
    feeder.Line(log.substr(p, end - p));
    p = end + 1;
  }
  return feeder.Finish();
}

size_t ReplayLog(ClientState& s, ClientSession& client, std::istream& log) {
  LogFeeder feeder(s, client);
  std::string line;
  while (std::getline(log, line)) feeder.Line(line);
  return feeder.Finish();
}

bool Replay::SpeedButton4Click() {
  in_ = std::make_unique<std::ifstream>(path_, std::ios::binary);
  if (!in_->is_open()) {
    in_.reset();
    if (s_.view) s_.view->ShowError("File not found: " + path_);
    return false;
  }
  if (s_.view) s_.view->ShowDebugWindow();
  return true;
}

int Replay::SpeedButton6Click(int count) {
  if (!in_) {
    if (s_.view) s_.view->ShowError("File not open: " + path_);
    return 0;
  }
  int queued = 0;
  std::string line;
  for (int i = 0; i < count; ++i) {
    // Past the end every read gives an empty line, which is skipped.
    if (!std::getline(*in_, line)) line.clear();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (SkippedInReplay(line)) continue;
    // Lines of the log are already clean: they go in as they are.
    if (s_.view) s_.view->DebugEcho(line);
    s_.Queues.PushIn(line);
    ++queued;
  }
  return queued;
}

void Replay::SpeedButton5Click() {
  TPL* card = AddPlayer(s_, "fff");
  card->Number = 10;
  if (s_.view) s_.view->ArImages(1);
}

void Replay::Button2Click(std::string_view text) {
  s_.QueueLine(std::string(text));
}
