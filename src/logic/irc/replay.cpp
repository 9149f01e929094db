#include "logic/irc/replay.h"

#include "logic/board/players.h"
#include "logic/board/tpl.h"
#include "logic/irc/dispatcher.h"
#include "logic/state.h"

bool SkippedInReplay(std::string_view line) {
  return line.empty() || line.front() == '>';
}

size_t ReplayLog(ClientState& s, Dispatcher& dispatcher, std::string_view log) {
  size_t replayed = 0;
  int pending = 0;
  size_t p = 0;
  while (p < log.size()) {
    size_t end = log.find('\n', p);
    if (end == std::string_view::npos) end = log.size();
    std::string_view line = log.substr(p, end - p);
    p = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (SkippedInReplay(line)) continue;
    s.Queues.PushIn(std::string(line));
    ++replayed;
    if (++pending == Dispatcher::kLinesPerTick) {
      dispatcher.Timer1Timer();
      pending = 0;
    }
  }
  while (dispatcher.Timer1Timer() > 0) {
  }
  return replayed;
}

bool Replay::SpeedButton4Click() {
  in_.close();
  in_.clear();
  in_.open(path_, std::ios::binary);
  if (!in_.is_open()) {
    if (s_.view) s_.view->ShowError("File not found: " + path_);
    return false;
  }
  if (s_.view) s_.view->ShowDebugWindow();
  return true;
}

int Replay::SpeedButton6Click(int count) {
  if (!in_.is_open()) {
    if (s_.view) s_.view->ShowError("File not open: " + path_);
    return 0;
  }
  int queued = 0;
  std::string line;
  for (int i = 0; i < count; ++i) {
    // Past the end every read gives an empty line, which is skipped.
    if (!std::getline(in_, line)) line.clear();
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
