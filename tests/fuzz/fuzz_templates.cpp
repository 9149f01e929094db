// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: template files, plain or scrambled, through the start-up loading. Whatever
// the bytes, no table line holds a line end, the table translates without harm, and a
// plain table that could be stored comes back whole from the scrambled file it wrote.
//
// Input: the first byte chooses the file (even: plain, odd: scrambled); the rest is
// its content.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "logic/bot/translator.h"
#include "logic/state.h"
#include "platform/text_file.h"
#include "temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Reader in(data, size);
  const bool plain = in.Byte() % 2 == 0;
  const std::string_view bytes = in.Rest();
  const std::string& dir = fuzz::ScratchDir();
  const std::string txt = dir + "/" + std::string(kPlainTemplatesFile);
  const std::string dat = dir + "/" + std::string(kScrambledTemplatesFile);
  std::filesystem::remove(txt);
  std::filesystem::remove(dat);
  FUZZ_CHECK(textfile::WriteAll(plain ? txt : dat, bytes));

  ClientState s;
  const std::vector<std::string> problems = LoadBotTemplates(s, dir);
  for (const std::string& line : s.BotTemplates)
    FUZZ_CHECK(line.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
  std::string result;
  for (std::string_view msg : {"x y z", "", "Игра начинается через 90 сек"})
    ParseMsg(s, msg, result);

  if (plain && problems.empty()) {
    std::filesystem::remove(txt);
    ClientState again;
    FUZZ_CHECK(LoadBotTemplates(again, dir).empty());
    FUZZ_CHECK(again.BotTemplates == s.BotTemplates);
  }
  return 0;
}
