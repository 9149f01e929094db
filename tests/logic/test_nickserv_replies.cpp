// SPDX-License-Identifier: GPL-3.0-or-later
// What stock NickServ really says, as recorded from Anope and Atheme on a loopback network
// (tests/data/nickserv_replies.txt), cleaned as the network thread cleans it and read
// through the shipped template table: every reply the login acts on is understood.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "logic/bot/translator.h"
#include "logic/irc/irc_line.h"
#include "logic/irc/line_cleaning.h"
#include "logic/state.h"

namespace {

using Events = std::vector<std::string>;

struct Recorded {
  std::map<std::string, std::vector<std::string>> byCase;  // "services/case" -> raw lines
};

Recorded ReadRecording(const std::string& path) {
  Recorded r;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    const size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    r.byCase[line.substr(0, tab)].push_back(line.substr(tab + 1));
  }
  return r;
}

class NickServReplies : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* src = std::getenv("MAFIA_SOURCE_DIR");
    ASSERT_TRUE(src) << "run through ctest";
    ASSERT_TRUE(LoadTemplateFile(s, std::string(src) + "/data/botmsgs.txt"));
    rec = ReadRecording(std::string(src) + "/tests/data/nickserv_replies.txt");
    ASSERT_FALSE(rec.byCase.empty());
  }
  // The events NickServ's notices of one case turn into, in order; replies of the
  // server itself (numerics) as their number.
  Events Translate(const std::string& key) {
    Events out;
    for (const std::string& raw : rec.byCase.at(key)) {
      const std::string clean = CleanLine(raw);
      const IrcLineView l = SplitLineView(clean);
      if (l.Command != "NOTICE") {
        out.emplace_back(l.Command);
        continue;
      }
      EXPECT_EQ(l.Sender, "NickServ") << raw;
      std::string event;
      if (ParseMsg(s, l.Trailing, event)) out.push_back(event);
    }
    return out;
  }
  ClientState s;
  Recorded rec;
};

TEST_F(NickServReplies, EveryRecordedReplyTranslatesToWhatTheLoginActsOn) {
  const std::map<std::string, Events> expected = {
      // The short identify that stock services lack; Anope's answer carries the password.
      {"anope/short-identify", {"NI"}},
      {"atheme/short-identify", {"NI"}},
      {"anope/identify-unregistered", {"N0"}},
      {"atheme/identify-unregistered", {"N0"}},
      // Anope explains a weak password over three notices; only the first one counts.
      {"anope/register-weak", {"NP"}},
      {"atheme/register-weak", {"NP"}},
      {"anope/register", {"NR"}},
      {"atheme/register", {"NR"}},
      // A registered nickname that has not identified yet: the services ask for it.
      {"anope/protected", {"NW"}},
      {"atheme/protected", {"NW"}},
      {"anope/identify-wrong", {"NN"}},
      {"atheme/identify-wrong", {"NN"}},
      {"anope/identify", {"-identified"}},
      {"atheme/identify", {"-identified"}},
      // Taking back one's own nickname from its ghost: Anope's RECOVER, Atheme's GHOST
      // and REGAIN (the latter only with the enforcement module); a refused password; a
      // command these services lack; a nickname that is free already.
      {"anope/in-use", {"433", "433", "433"}},
      {"anope/recover", {"NG"}},
      {"anope/recover-wrong", {"NN"}},
      {"anope/regain", {"NI"}},
      {"anope/ghost", {"NI"}},
      {"atheme/recover", {"NI"}},
      {"atheme/regain", {"NI"}},
      {"atheme/ghost", {"NG"}},
      {"atheme/ghost-wrong", {"NN"}},
      {"atheme-enforce/regain", {"NG"}},
      {"atheme-enforce/regain-wrong", {"NN"}},
      {"atheme-enforce/ghost", {"NG"}},
      {"anope/recover-unregistered", {"N0"}},
      {"atheme/ghost-unregistered", {"N0"}},
      {"atheme-enforce/regain-unregistered", {"N0"}},
      // The services away: the server answers for them.
      {"anope/down-short", {"408"}},
      {"anope/down-privmsg", {"401"}},
      {"atheme/down-short", {"408"}},
  };
  for (const auto& [key, events] : expected) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(rec.byCase.count(key));
    EXPECT_EQ(Translate(key), events);
  }
}

// The ghost's side of a recovery is no answer to the player's request: nothing the
// login acts on, whatever the services tell the connection that loses the nickname.
TEST_F(NickServReplies, TheGhostsOwnNoticesMeanNothing) {
  for (const char* key :
       {"anope/recover-holder", "atheme/ghost-holder", "atheme-enforce/regain-holder"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Translate(key), Events{});
  }
}

}  // namespace
