// SPDX-License-Identifier: GPL-3.0-or-later
// The parts of one received IRC line: prefix, command, first parameter, trailing
// text and sender, split the way the dispatcher and the channel handlers read them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct IrcLine {
  std::string Prefix;    // the source without its colon, or the first word of a sourceless line
  std::string Command;   // the command word or the three-digit reply number
  std::string Param;     // the first parameter
  std::string Trailing;  // everything after the first parameter, one leading colon removed
  std::string Sender;    // the prefix up to its first "!", or the whole prefix
};

// Splits a line into its parts. The first word always lands in the prefix position,
// so "PING :server" reads as sender "PING" with command "server", and the server's
// "ERROR :Closing link ..." as sender "ERROR" with command "Closing". Never fails:
// missing parts are empty.
IrcLine SplitLine(std::string_view line);

// The same split into views of `line` (no allocation); `line` must outlive them.
struct IrcLineView {
  std::string_view Prefix, Command, Param, Trailing, Sender;
};
IrcLineView SplitLineView(std::string_view line);

// The answer to a server's PING ("PING :token", with or without a source before
// it): "PONG :token". Nothing for any other line.
std::optional<std::string> PongFor(std::string_view line);
