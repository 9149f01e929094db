// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up loading sequence of the template table, in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "logic/bot/translator.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

class Loading : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  std::string Read(const char* name) const {
    std::string bytes;
    textfile::ReadAll(Path(name), bytes);
    return bytes;
  }
  ScratchFolder scratch_{"mafia-tpl"};
  const fs::path& dir_ = scratch_.Path();
};

const std::string kPlain =
    std::string("# Ночь\r\nНочь&&AN0\r\n\r\n&1 is now called &2.&&Z&1 &2"_cp);

TEST_F(Loading, PlainFileWinsAndRewritesTheScrambledOne) {
  ASSERT_TRUE(textfile::WriteAll(Path("botmsgs.txt"), kPlain));
  ASSERT_TRUE(textfile::WriteAll(Path("botmsgs.dat"), "stale"));
  ClientState s;
  EXPECT_TRUE(LoadBotTemplates(s, dir_.string()).empty());
  const std::vector<std::string> expected = SplitTemplateLines(kPlain);
  EXPECT_EQ(s.BotTemplates, expected);

  // the scrambled file has every line, CR LF after each, the last one included
  const std::string dat = Read("botmsgs.dat");
  EXPECT_EQ(dat.size(), kPlain.size() + 2);
  EXPECT_EQ(dat.substr(dat.size() - 2), "\r\n");
  EXPECT_EQ(dat.find("AN0"), std::string::npos);

  // without the plain file the same table comes from the scrambled one
  fs::remove(Path("botmsgs.txt"));
  ClientState t;
  EXPECT_TRUE(LoadBotTemplates(t, dir_.string()).empty());
  EXPECT_EQ(t.BotTemplates, expected);
  std::string event;
  ASSERT_TRUE(ParseMsg(t, "Bob is now called Rob.", event));
  EXPECT_EQ(event, "ZBob Rob");

  // and a named .dat file is unscrambled, a named .txt file is not
  ClientState u;
  ASSERT_TRUE(LoadTemplateFile(u, Path("botmsgs.dat")));
  EXPECT_EQ(u.BotTemplates, expected);
}

TEST_F(Loading, MissingFilesAreReportedAndLeaveAnEmptyTable) {
  ClientState s;
  s.BotTemplates = {"old&&X"};
  const auto problems = LoadBotTemplates(s, dir_.string());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("botmsgs.txt"), std::string::npos);
  EXPECT_TRUE(s.BotTemplates.empty());
  std::string event = "kept";
  EXPECT_FALSE(ParseMsg(s, "old", event));
  EXPECT_EQ(event, "kept");
  EXPECT_FALSE(LoadTemplateFile(s, Path("nothing.dat")));
}

TEST_F(Loading, ALineTheScrambledFileCannotHoldIsReportedNotWritten) {
  // 0x12 scrambles to CR: writing it would split the line in the scrambled file
  ASSERT_TRUE(textfile::WriteAll(Path("botmsgs.txt"), "ok&&X\r\nbad\x12&&Y\r\n"));
  ASSERT_TRUE(textfile::WriteAll(Path("botmsgs.dat"), "earlier"));
  ClientState s;
  const auto problems = LoadBotTemplates(s, dir_.string());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("строка 2"_cp), std::string::npos);
  EXPECT_EQ(s.BotTemplates.size(), 2u);  // the table itself is complete
  EXPECT_EQ(Read("botmsgs.dat"), "earlier");
}

TEST_F(Loading, ADamagedLineOfTheScrambledFileIsLeftOutAndReported) {
  // Bytes that unscramble to NUL, LF and CR: no line the client wrote holds them.
  std::string dat = "ok&&X";
  for (char& c : dat) c = static_cast<char>(c ^ kScrambleKey);
  dat += "\r\n\x1F\x15\x12&&Y\r\n";
  dat += dat.substr(0, 5) + "\r\n";
  ASSERT_TRUE(textfile::WriteAll(Path("botmsgs.dat"), dat));
  ClientState s;
  const auto problems = LoadBotTemplates(s, dir_.string());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("строка 2"_cp), std::string::npos);
  EXPECT_EQ(s.BotTemplates, (std::vector<std::string>{"ok&&X", "ok&&X"}));
  ClientState named;
  ASSERT_TRUE(LoadTemplateFile(named, Path("botmsgs.dat")));
  EXPECT_EQ(named.BotTemplates, s.BotTemplates);
}

}  // namespace
