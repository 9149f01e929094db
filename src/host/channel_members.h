// SPDX-License-Identifier: GPL-3.0-or-later
// Who sits in the game channel, as the game master follows it from the names list,
// joins, parts, quits, kicks and nick changes; and whether one of them is a person,
// neither the game master itself nor one of its simulated players.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace host {

class ChannelMembers {
 public:
  // `self` and `simulated` are never counted as people.
  ChannelMembers(std::string self, const std::vector<std::string>& simulated);

  // One names reply's list ("@Bot +Ann Bob"): status marks are not part of a name.
  void Names(std::string_view list);
  void Join(std::string_view nick);
  void Leave(std::string_view nick);
  void Rename(std::string_view from, std::string_view to);
  void Clear() { here_.clear(); }

  bool PersonPresent() const;
  size_t Count() const { return here_.size(); }

 private:
  std::set<std::string> here_;       // folded nicks
  std::set<std::string> notPeople_;  // folded
};

}  // namespace host
