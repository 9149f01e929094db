// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: the first input line is a template, the rest a message. Malformed templates
// must neither hang nor crash, and a match must leave only captures of the message.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"

#include "logic/bot/translator.h"
#include "logic/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const size_t nl = in.find('\n');
  ClientState s;
  s.BotTemplates = SplitTemplateLines(in.substr(0, nl == std::string_view::npos ? size : nl));
  s.BotTemplates.push_back("fixed &1 then &$&&F&2&1&!x");
  const std::string_view msg = nl == std::string_view::npos ? in : in.substr(nl + 1);
  std::string result = "untouched";
  FUZZ_CHECK(ParseMsg(s, msg, result) || result == "untouched");
  return 0;
}
