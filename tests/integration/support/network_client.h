// SPDX-License-Identifier: GPL-3.0-or-later
// The headless client of the integration tests: the client's own logic, network thread
// and TCP client on the session driver the window runs, with what the tests ask of it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "irc_network.h"
#include "logic/bot/translator.h"
#include "logic/chat/channel_users.h"
#include "logic/irc/channel_events.h"
#include "platform/cp1251.h"
#include "platform/text_file.h"
#include "support/headless_client.h"
#include "support/source_folder.h"

using namespace std::chrono_literals;

// The client on the session driver, logged in to the test network's channel: its logs
// in a folder of its own under the network's.
class Client : public HeadlessClient {
 public:
  Client(const IrcNetwork& network, std::string nick, std::string pass = "Secret-pass-42")
      : HeadlessClient(FolderFor(network, nick)) {
    s.Cfg = {"127.0.0.1", std::to_string(network.Port()), "#veskzone", nick, pass, "VeskBot"};
    EXPECT_TRUE(LoadTemplateFile(s, ShippedTemplates()));
    session->Conn.Spread = [] { return 1.0; };  // reconnect delays without the random spread
  }

  bool Chatted(std::string_view utf8) const {
    const std::string cp = cp1251::FromUtf8(utf8);
    for (const auto& l : view.Chat)
      if (l == cp) return true;
    return false;
  }
  bool Shows(std::string_view utf8) const { return view.Info == cp1251::FromUtf8(utf8); }
  bool ShowsStart(std::string_view utf8) const {
    return view.Info.rfind(cp1251::FromUtf8(utf8), 0) == 0;
  }
  // The log holds every line the thread received or sent, as echoed, and the client's
  // own notes ("*** ...") besides. The thread echoes a line before it writes it to the
  // log, so the two are compared once the log has caught up (or the time is out).
  void ExpectLogHoldsTheEcho() {
    std::string traffic, echoed;
    RunUntil(
        [&] {
          traffic = LogTraffic();
          echoed.clear();
          for (const auto& l : echo) echoed += l + "\r\n";
          return traffic == echoed;
        },
        std::chrono::seconds(5));
    EXPECT_EQ(traffic, echoed);
  }
  // The log's lines of traffic, without the client's own notes.
  std::string LogTraffic() const {
    std::string log;
    EXPECT_TRUE(textfile::ReadAll(LogPath(), log));
    std::string traffic;
    for (std::size_t p = 0; p < log.size();) {
      const std::size_t end = log.find("\r\n", p);
      const std::string line = log.substr(p, end - p);
      if (line.rfind("*** ", 0) != 0) traffic += line + "\r\n";
      p = end == std::string::npos ? log.size() : end + 2;
    }
    return traffic;
  }
  // Whether the info bar ever showed a text that begins with `utf8`.
  bool Showed(std::string_view utf8) const {
    const std::string cp = cp1251::FromUtf8(utf8);
    for (const auto& call : view.InfoCalls)
      if (call.first.rfind(cp, 0) == 0) return true;
    return false;
  }
  // Everything the info bar showed, for a failure message.
  std::string InfoHistory() const {
    std::string out;
    for (const auto& call : view.InfoCalls) out += cp1251::ToUtf8(call.first) + "\n";
    return out;
  }
  // Whether a line that begins with `start` went out (as the echo shows it).
  bool Sent(std::string_view start) const {
    const std::string echoed = ">>> " + std::string(start);
    for (const auto& l : echo)
      if (l.rfind(echoed, 0) == 0) return true;
    return false;
  }
  // On the channel now: a partner who left keeps a greyed entry for the conversation.
  bool HasUser(std::string_view nick) const {
    const int at = FindOnChannel(s.Users, nick);
    return at >= 0 && !s.Users.ChL[at].Departed;
  }
  // Joined, and the channel's modes are known: a game, or the wait for the game master.
  bool InChannel() const {
    return HasUser(s.Nick()) && (s.Game.Phase != PhaseUnknown || AwaitingGameMaster(s));
  }

 private:
  static std::string FolderFor(const IrcNetwork& network, const std::string& nick) {
    const auto dir =
        std::filesystem::path(network.Dir()) / ("client-" + nick + "-" + std::to_string(++count_));
    std::filesystem::create_directories(dir);
    return dir.string();
  }
  static inline int count_ = 0;  // a folder per client, even for the same nickname
};
