// SPDX-License-Identifier: GPL-3.0-or-later
// The template table that turns the bot's sentences (and NickServ's notices) into
// coded event strings, its two files, and the translator ParseMsg.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ClientState;

// One-byte key of the scrambled "botmsgs.dat". It is a control byte: the bytes that it
// would turn into NUL, LF or CR are 0x1F, 0x15 and 0x12, control characters that the
// network thread strips from every received line, so no useful template holds them.
inline constexpr uint8_t kScrambleKey = 0x1F;

inline constexpr std::string_view kPlainTemplatesFile = "botmsgs.txt";
inline constexpr std::string_view kScrambledTemplatesFile = "botmsgs.dat";

// Splits file bytes into lines: CR LF, a lone CR or a lone LF ends a line, a NUL byte
// ends the file. A final line without an end is kept; no empty line follows a final end.
std::vector<std::string> SplitTemplateLines(std::string_view bytes);

// The start-up loading sequence, with the two files looked up in `dir`: the plain file
// wins and rewrites the scrambled one; otherwise the scrambled file is read. Returns the
// problems to tell the player (files missing or unwritable, lines the scrambled file
// cannot hold); an empty list means all went well. BotTemplates is replaced.
std::vector<std::string> LoadBotTemplates(ClientState& s, const std::string& dir);

// Runs the put-off reading of the table, if any, once; a table already given (a file
// loaded by hand) is kept.
void LoadPendingTemplates(ClientState& s);

// Reads one named file into BotTemplates, unscrambling it when the name ends in ".dat".
// False (and BotTemplates untouched) when the file cannot be read.
bool LoadTemplateFile(ClientState& s, const std::string& path);

// Scrambles or unscrambles every non-empty line in place; twice restores the lines.
void ScrambleTemplates(std::vector<std::string>& lines);
void ScrambleTemplates(ClientState& s);

// True when a byte of `line` would scramble to NUL, LF or CR.
bool UnscramblableLine(std::string_view line);

// Matches `msg` against the table (read first if it was put off); on the first match sets `result`
// to the event string and TemplateArgs to the captures and returns true. Otherwise returns false
// and leaves `result` untouched. A malformed template never matches.
bool ParseMsg(ClientState& s, std::string_view msg, std::string& result);
