// SPDX-License-Identifier: GPL-3.0-or-later
// The working folder's files on either system: made the user's alone, appended whole
// beside other writers, and found under a folder with a Cyrillic name.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/log_file.h"
#include "platform/text_file.h"
#include "support/scratch_folder.h"

namespace {

TEST(TextFiles, EveryWayOfWritingMakesAPrivateFile) {
  ScratchFolder dir("mafia-files");
  const struct {
    const char* what;
    std::function<bool(const std::string&)> write;
  } cases[] = {
      {"EnsureExists", [](const std::string& p) { return textfile::EnsureExists(p); }},
      {"AppendLine", [](const std::string& p) { return textfile::AppendLine(p, "line"); }},
      {"WriteAll", [](const std::string& p) { return textfile::WriteAll(p, "data"); }},
      {"LogFile", [](const std::string& p) { return LogFile(p).Append("line"); }},
  };
  for (const auto& c : cases) {
    const std::string path = dir / (std::string(c.what) + ".txt");
    ASSERT_TRUE(c.write(path)) << c.what;
    EXPECT_TRUE(textfile::IsPrivate(path)) << c.what;
  }
  EXPECT_FALSE(textfile::IsPrivate(dir / "missing.txt"));
  EXPECT_TRUE(textfile::MakePrivate(dir / "missing.txt"));  // nothing to tighten
}

// Writers that each open the file for every line (two clients on one working folder)
// and writers that keep it open (the traffic log): no line is split or lost.
TEST(TextFiles, AppendsFromManyWritersStayWhole) {
  ScratchFolder dir("mafia-files");
  const std::string path = dir / "log.txt";
  constexpr int kWriters = 4;
  constexpr int kLines = 300;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      LogFile kept(path);
      for (int i = 0; i < kLines; ++i) {
        const std::string line = "writer " + std::to_string(w) + " line " + std::to_string(i) +
                                 " " + std::string(static_cast<std::size_t>(50 + i % 200), 'x');
        if (w % 2)
          kept.Append(line);
        else
          textfile::AppendLine(path, line);
      }
    });
  }
  for (auto& t : writers) t.join();

  std::string all;
  ASSERT_TRUE(textfile::ReadAll(path, all));
  std::map<int, int> next;  // each writer's lines come in its own order, each whole
  std::istringstream in(all);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r') << line;
    line.pop_back();
    int w = -1, i = -1;
    char tail[512] = {};
    ASSERT_EQ(std::sscanf(line.c_str(), "writer %d line %d %511s", &w, &i, tail), 3) << line;
    EXPECT_EQ(i, next[w]++) << line;
    EXPECT_EQ(std::string(tail), std::string(static_cast<std::size_t>(50 + i % 200), 'x'));
    ++count;
  }
  EXPECT_EQ(count, kWriters * kLines);
}

TEST(TextFiles, PathsAreUtf8) {
  ScratchFolder dir("mafia-files");
  const std::string folder = dir / "Игрок";
  std::filesystem::create_directory(
      std::filesystem::path(std::u8string(folder.begin(), folder.end())));
  const std::string path = folder + "/журнал.txt";
  ASSERT_TRUE(textfile::AppendLine(path, "первая"));
  ASSERT_TRUE(LogFile(path).Append("вторая"));
  std::string content;
  ASSERT_TRUE(textfile::ReadAll(path, content));
  EXPECT_EQ(content, "первая\r\nвторая\r\n");
  // The file carries the name it was given, not that name in another code page.
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / u8"Игрок" / u8"журнал.txt"));
  EXPECT_TRUE(textfile::IsPrivate(path));
}

}  // namespace
