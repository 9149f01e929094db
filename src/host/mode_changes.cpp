// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/mode_changes.h"

namespace host {

std::vector<ModeChange> ModeChanges(std::string_view modes) {
  std::string text(modes);
  std::erase(text, ':');
  std::vector<std::string> words;
  for (size_t p = 0; p < text.size();) {
    const size_t space = text.find(' ', p);
    const size_t end = space == std::string::npos ? text.size() : space;
    if (end > p) words.push_back(text.substr(p, end - p));
    p = end + 1;
  }
  std::vector<ModeChange> out;
  if (words.empty()) return out;
  size_t next = 1;
  bool plus = true;
  for (char c : words[0]) {
    if (c == '+' || c == '-') {
      plus = c == '+';
      continue;
    }
    // Letters that take a parameter on this network's channels (status and list modes,
    // the key, and the limit when it is set).
    const bool takes = c == 'o' || c == 'v' || c == 'b' || c == 'k' || (c == 'l' && plus);
    std::string param;
    if (takes && next < words.size()) param = words[next++];
    out.push_back({c, plus, std::move(param)});
  }
  return out;
}

}  // namespace host
