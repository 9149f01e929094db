// SPDX-License-Identifier: GPL-3.0-or-later
// The command line of mafia-cli: a subcommand, its options and positional arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct CliOptions {
  std::string command;
  std::optional<std::string> templates;  // --templates FILE
  bool utf8 = false;                     // --utf8: input lines are UTF-8, not CP1251
  std::string nick = "Me", chan = "#mafia", bot = "Bot", pass;
  bool inGame = false;                  // --in-game
  std::vector<std::string> players;     // --players A,B,C
  std::vector<std::string> positional;  // e.g. the log file of a replay
  bool csv = false;                     // journal: --csv (else --json, the default)
  std::optional<std::string> db;        // journal: --db FILE
};

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<CliOptions> ParseCliOptions(int argc, char** argv, std::string& error);

// Usage text for stderr.
const char* CliUsage();
