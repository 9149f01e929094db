// SPDX-License-Identifier: GPL-3.0-or-later
// Text files of the working directory: logs appended one line per entry, opened and
// closed for every entry, so that they are complete on disk at every moment. Every file
// written here is created readable by its owner only (0600; on Windows an access list of
// the owner alone). Paths are UTF-8 on every system.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace textfile {

// Creates the file empty when it is missing; an existing file keeps its content and is
// made owner-only. False when the file can neither be found nor created.
bool EnsureExists(const std::string& path);

// Makes an existing file owner-only (a missing one is fine). False when it cannot.
bool MakePrivate(const std::string& path);

// Whether the file is the user's alone (0600 or stricter and the user's own; on Windows
// an access list that grants nobody but the user, the system and the administrators,
// who may read any file). False when it cannot be looked at.
bool IsPrivate(const std::string& path);

// Appends the bytes of `line` and a carriage return and line feed. False on failure.
bool AppendLine(const std::string& path, std::string_view line);

// Reads a whole file; false when it cannot be opened.
bool ReadAll(const std::string& path, std::string& out);

// Replaces a file with `data`; false on failure.
bool WriteAll(const std::string& path, std::string_view data);

}  // namespace textfile
