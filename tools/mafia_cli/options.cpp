// SPDX-License-Identifier: GPL-3.0-or-later
#include "options.h"

#include <string_view>

namespace {

// Splits on commas and drops empty fields, so "A,,B," gives ["A","B"] and an empty string gives an
// empty vector. The loop ends at the first find that returns npos, after the trailing field has
// been taken.
std::vector<std::string> SplitCommas(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const size_t end = comma == std::string::npos ? list.size() : comma;
    if (end > start) out.push_back(list.substr(start, end - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

const char* CliUsage() {
  return "usage:\n"
         "  mafia-cli translate [--templates FILE] [--utf8]\n"
         "  mafia-cli decode [--nick N] [--chan C] [--bot B] [--pass P] [--templates FILE]\n"
         "                   [--utf8] [--in-game] [--players A,B,C]\n"
         "  mafia-cli replay [--nick N] [--chan C] [--bot B] [--pass P] [--templates FILE]\n"
         "                   [--utf8] LOG\n"
         "  mafia-cli journal [--json|--csv] [--db FILE]\n";
}

// argv[1] is always taken as the command and is not checked here. Every later argument is an
// option or a positional argument, in any order.
std::optional<CliOptions> ParseCliOptions(int argc, char** argv, std::string& error) {
  if (argc < 2) {
    error = "no command given";
    return std::nullopt;
  }
  CliOptions o;
  o.command = argv[1];
  // A later option overrides an earlier one. Because --json clears csv, "--csv --json" ends as
  // JSON and "--json --csv" ends as CSV.
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes the next argument as the value and advances i past it, so the loop does not read that
    // value again as an option. A value that begins with "--" is still accepted. The lambda fails
    // only when the option is the last argument.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--utf8") {
      o.utf8 = true;
    } else if (arg == "--csv") {
      o.csv = true;
    } else if (arg == "--json") {
      o.csv = false;
    } else if (arg == "--db") {
      if (!value(v)) return std::nullopt;
      o.db = v;
    } else if (arg == "--in-game") {
      o.inGame = true;
    } else if (arg == "--templates") {
      if (!value(v)) return std::nullopt;
      o.templates = v;
    } else if (arg == "--nick") {
      if (!value(o.nick)) return std::nullopt;
    } else if (arg == "--chan") {
      if (!value(o.chan)) return std::nullopt;
    } else if (arg == "--bot") {
      if (!value(o.bot)) return std::nullopt;
    } else if (arg == "--pass") {
      if (!value(o.pass)) return std::nullopt;
    } else if (arg == "--players") {
      if (!value(v)) return std::nullopt;
      // A repeated --players replaces the earlier list rather than extending it.
      o.players = SplitCommas(v);
    } else if (arg.starts_with("--")) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    } else {
      o.positional.emplace_back(arg);
    }
  }
  return o;
}
