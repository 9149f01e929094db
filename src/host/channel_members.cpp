// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/channel_members.h"

#include "host/mode_changes.h"

namespace host {

// Both sets hold names passed through Lower, and every method below folds its argument the same
// way before looking it up.
ChannelMembers::ChannelMembers(std::string self, const std::vector<std::string>& simulated) {
  notPeople_.insert(Lower(std::move(self)));
  for (const auto& n : simulated) notPeople_.insert(Lower(n));
}

// The list is split on single spaces, and empty pieces from doubled or trailing spaces are
// skipped. All leading status marks are stripped, so "@+Ann" becomes "Ann", and a piece made only
// of marks adds nobody.
void ChannelMembers::Names(std::string_view list) {
  for (size_t p = 0; p < list.size();) {
    size_t end = list.find(' ', p);
    if (end == std::string_view::npos) end = list.size();
    std::string_view name = list.substr(p, end - p);
    while (!name.empty() && std::string_view("@+%&~").find(name.front()) != std::string_view::npos)
      name.remove_prefix(1);
    if (!name.empty()) Join(name);
    p = end + 1;
  }
}

void ChannelMembers::Join(std::string_view nick) {
  here_.insert(Lower(std::string(nick)));
}

void ChannelMembers::Leave(std::string_view nick) {
  here_.erase(Lower(std::string(nick)));
}

void ChannelMembers::Rename(std::string_view from, std::string_view to) {
  // The new nick is added only if the old one was present, so a rename outside the channel adds
  // nobody.
  if (here_.erase(Lower(std::string(from)))) Join(to);
}

bool ChannelMembers::PersonPresent() const {
  // An empty channel, or one holding only the game master and its simulated players, gives false.
  for (const auto& n : here_)
    if (!notPeople_.count(n)) return true;
  return false;
}

}  // namespace host
