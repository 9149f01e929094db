// SPDX-License-Identifier: GPL-3.0-or-later
// mafia-cli as a user runs it: the built binary, real files, stdin and stdout.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/text_file.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The exit code and everything the tool wrote to stdout for one run.
struct CliRun {
  int status;
  std::string out;
};

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both trees come from the environment; without them SetUp fails, so the tests only run where
    // those variables are set.
    const char* bin = std::getenv("MAFIA_BINARY_DIR");
    const char* src = std::getenv("MAFIA_SOURCE_DIR");
    ASSERT_TRUE(bin && src) << "run through ctest";
    cli_ = fs::path(bin) / "mafia-cli";
    table_ = fs::path(src) / "data" / "botmsgs.txt";
  }

  // Runs the tool in the temporary folder with `input` on stdin.
  CliRun Exec(const std::string& args, const std::string& input) {
    // popen opened for reading gives no stdin to write to, so the input is put in a file in the
    // scratch folder and redirected into the tool.
    const fs::path in = dir_ / "stdin.txt";
    textfile::WriteAll(in.string(), input);
    // Changing into the scratch folder lets the tool find its tables in the working directory, and
    // dropping stderr keeps out to stdout alone.
    const std::string cmd = "cd '" + dir_.string() + "' && '" + cli_.string() + "' " + args +
                            " < '" + in.string() + "' 2>/dev/null";
    CliRun r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int status = pclose(p);
    // A child that did not exit normally, or a failed popen, reports -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
  }

  fs::path cli_, table_;
  ScratchFolder scratch_{"mafia-cli"};
  // Binds to the folder's path, so it must stay declared after scratch_; a reference declared
  // first would bind before the folder exists.
  const fs::path& dir_ = scratch_.Path();
};

TEST_F(Cli, TranslateWithTheTableOfTheWorkingDirectory) {
  fs::copy_file(table_, dir_ / "botmsgs.txt");
  const CliRun r = Exec("translate --utf8",
                        "Выбрана кандидатура гражданина Bob. Голосуйте!\r\nпросто \"текст\"\\\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "{\"text\": \"Выбрана кандидатура гражданина Bob. Голосуйте!\", \"event\": \"AD1Bob\", "
            "\"args\": [\"Bob\"]}\n"
            "{\"text\": \"просто \\\"текст\\\"\\\\\", \"event\": null, \"args\": []}\n");
  EXPECT_TRUE(fs::exists(dir_ / "botmsgs.dat"));  // start-up rewrites the scrambled file

  // the same table, read back from the scrambled file alone, and CP1251 input
  fs::remove(dir_ / "botmsgs.txt");
  // With botmsgs.txt gone, the table can only come from the .dat file that the first run wrote.
  const CliRun d = Exec("translate --templates botmsgs.dat", "Password incorrect.\n");
  EXPECT_EQ(d.out, "{\"text\": \"Password incorrect.\", \"event\": \"NN\", \"args\": []}\n");
}

TEST_F(Cli, DecodeWritesTheStateAfterTheEvents) {
  const CliRun r = Exec("decode --utf8 --in-game --nick Me --bot Вед --players Bob,Me",
                        "AD1Bob\nAD+7 3 голос\nBZ\nB0zz\n");
  EXPECT_EQ(r.status, 0);
  for (const char* part : {
           "\"players\": [{\"name\": \"Bob\", \"index\": 0, \"roleIcon\": -1, \"number\": -1, "
           "\"votes\": 703, \"isMe\": false}, {\"name\": \"Me\", \"index\": 1, ",
           "\"accused\": \"Bob\"",
           "\"info\": \"&4Выбрана кандидатура гражданина &9Bob&4. &4Вы за его казнь или против?\"",
           "\"events\": [\"- %20 1: Bob\", \"голос\"]",
           "\"out\": [\"PRIVMSG Вед :!заменить\"]",
           "\"errors\": [\"'zz' is not a valid integer value\"]",
           "\"SBYEs\": {\"enabled\": true}",
       }) {
    // Each part is searched as a substring, so field order and the fields not listed do not
    // matter; a failure prints the whole output.
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  }
}

TEST_F(Cli, EmptyInputAndBadRuns) {
  fs::copy_file(table_, dir_ / "botmsgs.txt");
  EXPECT_EQ(Exec("translate", "").out, "");
  const CliRun d = Exec("decode", "");
  EXPECT_EQ(d.status, 0);
  // rfind with position 0 only matches at the start, so this checks that the output begins with
  // the game object.
  EXPECT_EQ(d.out.rfind("{\"game\": {\"phase\": 0,", 0), 0u);
  fs::remove(dir_ / "botmsgs.txt");
  fs::remove(dir_ / "botmsgs.dat");
  EXPECT_NE(Exec("translate", "x\n").status, 0);  // no table at all
  EXPECT_NE(Exec("decode --templates missing.txt", "").status, 0);
  EXPECT_NE(Exec("decode --nick", "").status, 0);
  EXPECT_NE(Exec("frobnicate", "").status, 0);
  // The bytes 0xff 0xfe are not valid UTF-8, so a --utf8 run with a real table still fails on
  // them.
  EXPECT_NE(Exec("translate --utf8 --templates '" + table_.string() + "'", "\xff\xfe\n").status, 0);
}

}  // namespace
