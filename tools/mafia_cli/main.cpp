// SPDX-License-Identifier: GPL-3.0-or-later
// mafia-cli: the client's brain without a window. Each subcommand reads lines on stdin
// (or the game journal) and writes JSON (or CSV) on stdout.
#include <iostream>
#include <string_view>

#include "commands.h"

namespace {

struct Command {
  std::string_view name;
  int (*run)(const CliOptions&);
};

constexpr Command kCommands[] = {
    {"translate", RunTranslate},
    {"decode", RunDecode},
    {"replay", RunReplay},
    {"journal", RunJournal},
};

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::string error;
  const auto options = ParseCliOptions(argc, argv, error);
  if (!options) {
    std::cerr << "mafia-cli: " << error << "\n" << CliUsage();
    return 2;
  }
  for (const Command& c : kCommands)
    if (c.name == options->command) return c.run(*options);
  std::cerr << "mafia-cli: unknown command " << options->command << "\n" << CliUsage();
  return 2;
}
