// SPDX-License-Identifier: GPL-3.0-or-later
#include <iostream>

#include "commands.h"
#include "logic/bot/translator.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

// Checks only the shape of each sequence: the lead byte gives how many continuation bytes follow,
// and each of those must be of the form 10xxxxxx.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte pick the length: 0xD0 >> 5 is 0x6, so one extra byte; 0xE2 >>
    // 4 is 0xE, so two; a stray continuation byte such as 0x80 matches no pattern and gives -1.
    int extra = b < 0x80           ? 0
                : (b >> 5) == 0x6  ? 1
                : (b >> 4) == 0xE  ? 2
                : (b >> 3) == 0x1E ? 3
                                   : -1;
    // The leads 0xC0 and 0xC1 could only spell values below 0x80 in two bytes, so they are refused
    // even though their pattern matches.
    if (extra < 0 || (extra == 1 && b < 0xC2)) return false;
    // The whole sequence must fit: a lone 0xD0 as the last byte has i + 1 equal to the size, so
    // the line is refused before the loop below reads past its end.
    if (i + static_cast<size_t>(extra) >= s.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
    i += static_cast<size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

// A named file that cannot be read stops the run, while problems with the working directory's
// files are only printed.
bool LoadTemplatesForCli(ClientState& s, const CliOptions& o, bool required) {
  if (o.templates) {
    if (!LoadTemplateFile(s, *o.templates)) {
      std::cerr << "mafia-cli: cannot read the templates file " << *o.templates << "\n";
      return false;
    }
  } else {
    // The reported problems are CP1251 text, so they are turned into UTF-8 before they reach
    // stderr.
    for (const auto& problem : LoadBotTemplates(s, "."))
      std::cerr << "mafia-cli: " << cp1251::ToUtf8(problem) << "\n";
  }
  // The emptiness check runs after either way of loading.
  if (required && s.BotTemplates.empty()) {
    std::cerr << "mafia-cli: the template table is empty; nothing can be translated\n";
    return false;
  }
  return true;
}

bool ForEachInputLine(std::istream& in, bool utf8,
                      const std::function<void(const std::string&)>& each) {
  bool allRead = true;
  std::string line;
  // The count includes skipped lines, so a reported number matches the line's position in the
  // input.
  for (size_t number = 1; std::getline(in, line); ++number) {
    // Dropping a trailing CR lets CR LF input give the same lines as LF input.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (utf8) {
      if (!ValidUtf8(line)) {
        std::cerr << "mafia-cli: input line " << number << " is not valid UTF-8; skipped\n";
        allRead = false;
        continue;
      }
      line = cp1251::FromUtf8(line);
    }
    each(line);
  }
  return allRead;
}

// Templates are not required here, so an empty table does not stop decode or replay.
bool PrepareClient(ClientState& s, const CliOptions& o) {
  if (!LoadTemplatesForCli(s, o, false)) return false;
  s.Cfg.Nick = o.nick;
  s.Cfg.Chan = o.chan;
  s.Cfg.BotName = o.bot;
  s.Cfg.Pass = o.pass;
  // Options given as UTF-8 are brought to the CP1251 the client state holds.
  if (o.utf8) {
    for (std::string* field : {&s.Cfg.Nick, &s.Cfg.Chan, &s.Cfg.BotName, &s.Cfg.Pass})
      *field = cp1251::FromUtf8(*field);
  }
  return true;
}
