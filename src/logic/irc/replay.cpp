#include "logic/irc/replay.h"

#include "logic/board/players.h"
#include "logic/board/tpl.h"
#include "logic/state.h"

bool SkippedInReplay(std::string_view line) {
  return line.empty() || line.front() == '>';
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
