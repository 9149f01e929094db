// SPDX-License-Identifier: GPL-3.0-or-later
// "mafia-cli replay LOG": dispatches every received line of a traffic log (in the form
// of "log.txt"; empty lines and sent ">" lines skipped) through the client's own
// dispatcher, headless, and prints the client's state as JSON: the object of "decode"
// with the channel users, the loaded conversation and the link flags added.
#include <fstream>
#include <iostream>

#include "commands.h"
#include "logic/irc/client_session.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "state_json.h"

namespace {

void AddLinkState(JsonObject& j, const ClientState& s, const Connection& conn) {
  JsonArray users;
  for (const ChannelUser& u : s.Users.ChL)
    users.Add(JsonObject()
                  .Add("nick", Json::Str(u.Nick))
                  .Add("unread", Json::Bool(u.Talk->Unread))
                  .Add("lines", Json::StrArray(u.Talk->Lines))
                  .Build());
  j.Add("users", users);
  j.Add(
      "conversation",
      JsonObject().Add("nick", Json::Str(s.Users.MLabel)).Add("lines", Json::StrArray(s.Users.MM)));
  j.Add("channelNames", Json::StrArray(s.ChannelNames));
  j.Add("voicedNames", Json::StrArray(s.VoicedNames));
  j.Add("quitting", Json::Bool(conn.Quitting()));
  j.Add("currentUnread", Json::Bool(s.CurrentUnread));
  j.Add("otherUnread", Json::Bool(s.OtherUnread));
}

}  // namespace

int RunReplay(const CliOptions& o) {
  if (o.positional.size() != 1) {
    std::cerr << "mafia-cli replay: give exactly one traffic log\n" << CliUsage();
    return 2;
  }
  const std::string& path = o.positional.front();
  RecordingView view;
  ClientState s;
  s.view = &view;
  if (!PrepareClient(s, o)) return 2;
  std::ifstream log(path, std::ios::binary);
  if (!log) {
    std::cerr << "mafia-cli replay: cannot read " << path << "\n";
    return 1;
  }
  // The client's own session driver, without a network, on a clock that stands still:
  // a replay gives the same result however fast the machine is. Unmatched sentences are
  // collected beside the replayed log, not in the working directory of whoever runs
  // the tool.
  ClientSession::Setup setup;
  setup.unmatchedLog = path + ".log2.txt";
  setup.networked = false;
  setup.clock = [start = ClientSession::Clock::now()] { return start; };
  ClientSession client(s, std::move(setup));
  ReplayLog(s, client, log);
  JsonObject j = StateJson(s, view);
  AddLinkState(j, s, client.Session().Conn);
  std::cout << j.Build().Text() << "\n";
  return 0;
}
