// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/irc_line.h"

IrcLineView SplitLineView(std::string_view line) {
  IrcLineView out;
  std::string_view* const words[3] = {&out.Prefix, &out.Command, &out.Param};
  size_t p = 0;
  for (std::string_view* word : words) {
    // A colon that opens a word is not part of it (the source, a command after a
    // sourceless word, a lone parameter such as the channel of a JOIN).
    if (p < line.size() && line[p] == ':') ++p;
    if (p >= line.size()) {
      p = line.size();
      break;
    }
    const size_t space = line.find(' ', p);
    if (space == std::string_view::npos) {
      *word = line.substr(p);
      p = line.size();
      break;
    }
    *word = line.substr(p, space - p);
    p = space + 1;
  }
  if (p < line.size()) {
    out.Trailing = line.substr(p);
    if (out.Trailing.front() == ':') out.Trailing.remove_prefix(1);
  }
  out.Sender = out.Prefix.substr(0, out.Prefix.find('!'));
  return out;
}

IrcLine SplitLine(std::string_view line) {
  const IrcLineView v = SplitLineView(line);
  return {std::string(v.Prefix), std::string(v.Command), std::string(v.Param),
          std::string(v.Trailing), std::string(v.Sender)};
}

std::optional<std::string> PongFor(std::string_view line) {
  if (!line.empty() && line.front() == ':') {  // a source before the command
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    line.remove_prefix(space + 1);
  }
  while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
  static constexpr std::string_view kPing = "PING";
  if (line.substr(0, kPing.size()) != kPing) return std::nullopt;
  line.remove_prefix(kPing.size());
  if (line.empty()) return std::string("PONG");
  if (line.front() != ' ') return std::nullopt;  // "PINGS" is another command
  return "PONG" + std::string(line);
}
