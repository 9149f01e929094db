// SPDX-License-Identifier: GPL-3.0-or-later
// "mafia-cli journal" as a player runs it: the built binary on a real journal file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "journal/journal_file.h"
#include "platform/cp1251.h"

namespace {

// Result of one CLI run: `status` stays -1 when the binary was not started or did not exit
// normally, and `out` holds stdout and stderr together.
struct CliRun {
  int status = -1;
  std::string out;
};

// Runs the built `mafia-cli journal` through the shell with `args` appended as-is, so callers
// quote paths themselves. With MAFIA_BINARY_DIR unset it returns the default run (status -1, no
// output), and the status checks then fail.
CliRun Cli(const std::string& args) {
  const char* bin = std::getenv("MAFIA_BINARY_DIR");
  if (!bin) return {};
  // Redirecting stderr into the pipe lets error text such as "no journal" be searched in `out`.
  const std::string cmd = std::string("'") + bin + "/mafia-cli' journal " + args + " 2>&1";
  CliRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  // pclose gives a wait status, so only a normal exit yields its code; a run ended by a signal
  // counts as -1.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

TEST(JournalCli, PrintsTheGamesAsJsonAndCsv) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("journal.sqlite"));
  OpenedJournal j = OpenJournalFile(path);  // held open: the export reads beside a client
  ASSERT_EQ(j.state, JournalOpening::Opened);
  GameRecord g;
  g.Key = 42;
  g.Channel = "#veskzone";
  g.GameMaster = "DoMiVex";
  g.Started = 0;
  g.Ended = 3600;
  // Names with an equals sign, spaces, quotes and a cp1251 letter exercise how both outputs quote,
  // escape and convert names to UTF-8.
  g.Players = {"Me", "=cmd|' /C calc'!A0", cp1251::FromUtf8("Вася\"")};
  g.FinalRoles = {{"Me", 3}};
  g.Departures = {{g.Players[2], 4, DepartureCause::KilledAtNight, 1, 0}};
  g.Won = Winner::Town;
  g.TookPart = true;
  g.MyRole = 3;
  g.Survived = true;
  ASSERT_TRUE(j.journal->Save(g));
  GameRecord cut = g;
  cut.Key = 43;
  cut.Won = Winner::Unknown;
  cut.End = GameEnd::LinkLost;
  cut.Ended = 6918000000000000;  // a damaged row: a year past 9999 is written as no date
  ASSERT_TRUE(j.journal->Save(cut));

  const std::string db = "--db '" + path.toStdString() + "'";
  const CliRun json = Cli(db);
  EXPECT_EQ(json.status, 0) << json.out;
  for (const char* part :
       {"\"started\": \"1970-01-01T00:00:00Z\"", "\"ended\": \"1970-01-01T01:00:00Z\"",
        "\"winner\": \"town\"", "\"role\": \"Доктор\"", "\"result\": \"won\"",
        "{\"name\": \"Вася\\\"\", \"role\": \"Мафиози\", \"cause\": \"killed-at-night\"",
        "{\"name\": \"Me\", \"finalRole\": \"Доктор\"}", "\"end\": \"link-lost\"",
        "\"result\": \"unfinished\"", "\"ended\": null"})
    EXPECT_NE(json.out.find(part), std::string::npos) << part << "\n" << json.out;

  const CliRun csv = Cli("--csv " + db);
  EXPECT_EQ(csv.status, 0);
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n') + 1),
            "started,ended,channel,game_master,took_part,role,result,survived,winner,nights,days,"
            "players,departures\r\n");
  // Game 42's tail: took part, role quoted, won, survived, town, 0 nights, 0 days, 3 players, 1
  // departure.
  EXPECT_NE(csv.out.find(",1,\"Доктор\",won,1,town,0,0,3,1\r\n"), std::string::npos) << csv.out;
  // The cut row's out-of-range end leaves the ended column empty, while the channel is quoted.
  EXPECT_NE(csv.out.find("\n1970-01-01T00:00:00Z,,\"#veskzone\""), std::string::npos) << csv.out;
  // The cut row has no winner, so the winner field is empty between survived and nights.
  EXPECT_NE(csv.out.find(",unfinished,1,,0,0,3,1\r\n"), std::string::npos) << csv.out;

  const CliRun none =
      Cli("--db '" + dir.filePath(QStringLiteral("none.sqlite")).toStdString() + "'");
  // A journal path that does not exist exits with status 1.
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("no journal"), std::string::npos);
}

}  // namespace
