// SPDX-License-Identifier: GPL-3.0-or-later
// "mafia-cli translate": bot sentences in, one JSON object per sentence out.
#include <iostream>

#include "commands.h"
#include "json.h"
#include "logic/bot/translator.h"
#include "logic/state.h"

// A template load failure exits with 2 before any input is read. After that, each input line
// yields exactly one JSON line. The exit code is 1 only if ForEachInputLine reports failure.
int RunTranslate(const CliOptions& o) {
  ClientState s;
  if (!LoadTemplatesForCli(s, o, true)) return 2;
  const bool ok = ForEachInputLine(std::cin, o.utf8, [&](const std::string& text) {
    std::string event;
    const bool matched = ParseMsg(s, text, event);
    // An unmatched sentence gets a null event and an empty args array. s.TemplateArgs is read only
    // after a successful ParseMsg, so it always belongs to the current sentence.
    std::cout << JsonObject()
                     .Add("text", Json::Str(text))
                     .Add("event", matched ? Json::Str(event) : Json::Null())
                     .Add("args", matched ? Json::StrArray(s.TemplateArgs) : JsonArray().Build())
                     .Build()
                     .Text()
              << "\n";
  });
  return ok ? 0 : 1;
}
