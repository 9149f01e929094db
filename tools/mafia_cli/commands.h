// SPDX-License-Identifier: GPL-3.0-or-later
// The subcommands of mafia-cli and the pieces they share: loading the template table as
// the client does, and reading input lines.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "options.h"

struct ClientState;

int RunTranslate(const CliOptions& o);
int RunDecode(const CliOptions& o);
int RunReplay(const CliOptions& o);
int RunJournal(const CliOptions& o);

// Loads the table: the named file (unscrambled when it ends in ".dat"), or the working
// directory's files exactly as start-up loads them. Problems go to stderr. False when
// the run cannot go on: a named file is missing, or `required` and the table is empty.
bool LoadTemplatesForCli(ClientState& s, const CliOptions& o, bool required);

// Loads the table and fills Cfg from the options, as decode and replay start. False
// when the run cannot go on.
bool PrepareClient(ClientState& s, const CliOptions& o);

// Calls `each` with every line of `in` (CR LF or LF ended) as CP1251 bytes; with `utf8`
// the lines are converted from UTF-8, and one that is not valid UTF-8 is reported on
// stderr and skipped. Returns false when a line was skipped.
bool ForEachInputLine(std::istream& in, bool utf8,
                      const std::function<void(const std::string&)>& each);
