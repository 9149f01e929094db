// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/irc/dispatcher.h"

#include <array>
#include <optional>

#include "logic/board/own_marks.h"
#include "logic/bot/decoder.h"
#include "logic/bot/decoder_util.h"
#include "logic/bot/my_turn.h"
#include "logic/bot/translator.h"
#include "logic/chat/mention.h"
#include "logic/irc/channel_events.h"
#include "logic/irc/irc_names.h"
#include "logic/state.h"
#include "platform/text_file.h"

namespace {

// What a command is, in the order in which the first fitting row decides.
using Handler = void (ChannelEvents::*)(const IrcLineView&);
struct ChannelCommand {
  std::string_view command;
  Handler handler;
};
constexpr std::array<ChannelCommand, 22> kChannelCommands = {{
    {"MODE", &ChannelEvents::Mode},         {"JOIN", &ChannelEvents::JoinLine},
    {"PART", &ChannelEvents::Part},         {"KICK", &ChannelEvents::Kick},
    {"NICK", &ChannelEvents::Nick},         {"QUIT", &ChannelEvents::Quit},
    {"353", &ChannelEvents::Names},         {"366", &ChannelEvents::NamesEnd},
    {"324", &ChannelEvents::ChannelModes},  {"376", &ChannelEvents::EndOfMotd},
    {"422", &ChannelEvents::EndOfMotd},     {"900", &ChannelEvents::LoggedIn},
    {"CAP", &ChannelEvents::Cap},           {"902", &ChannelEvents::SaslEnded},
    {"903", &ChannelEvents::SaslEnded},     {"904", &ChannelEvents::SaslEnded},
    {"905", &ChannelEvents::SaslEnded},     {"906", &ChannelEvents::SaslEnded},
    {"907", &ChannelEvents::SaslEnded},     {"432", &ChannelEvents::NickRefused},
    {"408", &ChannelEvents::NoSuchService}, {"401", &ChannelEvents::NoSuchService},
}};

// A line without a source: the server speaks itself ("ERROR :...", "AUTHENTICATE +").
bool Sourceless(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word &&
         (line.size() == word.size() || line[word.size()] == ' ');
}

// What an "ERROR" line says, without the word and the colon.
std::string_view ErrorText(std::string_view line) {
  line.remove_prefix(std::min(line.size(), std::string_view("ERROR").size()));
  while (!line.empty() && (line.front() == ' ' || line.front() == ':')) line.remove_prefix(1);
  return line;
}

}  // namespace

int Dispatcher::Timer1Timer(Clock::duration budget) {
  const Clock::time_point end = Now() + budget;
  int taken = 0;
  do {
    std::optional<std::string> line = s_.Queues.TakeIn();
    if (!line) break;
    ++taken;
    if (!line->empty()) Dispatch(*line);
  } while (Now() < end);
  if (Drained && !Pending()) Drained();
  return taken;
}

bool Dispatcher::Pending() const {
  return s_.Queues.InPending();
}

void Dispatcher::Dispatch(std::string_view line) {
  const uint8_t before = s_.Game.Phase;
  cue_ = {};
  Route(line);
  // Lines of a part of the game that ended go, also when a channel event ended it.
  FollowStage(s_);
  FollowOwnMarks(s_);
  // The clock learns when a part of the game begins, and the seconds the bot gave it.
  if (!s_.view) return;
  if (cue_.began || s_.Game.Phase != before) s_.view->PhaseBegan(s_.Game.Phase, cue_.began);
  if (cue_.seconds) s_.view->CountdownStarted(*cue_.seconds);
}

void Dispatcher::Route(std::string_view line) {
  const IrcLineView l = SplitLineView(line);
  const std::string_view cmd = l.Command;
  // Every ERROR line closes the link, whatever its wording ("Closing link", ngIRCd's
  // "Ping timeout"); only the server sends a line that begins with the bare word.
  if (Sourceless(line, "ERROR")) return events_.Closing(ErrorText(line));
  if (Sourceless(line, "AUTHENTICATE")) return events_.Authenticate(l);
  if (cmd == "PRIVMSG") return RouteMessage(l);
  if (cmd == "NOTICE" && l.Sender == s_.Cfg.BotName) return RouteMessage(l);
  for (const ChannelCommand& c : kChannelCommands)
    if (c.command == cmd) return (events_.*c.handler)(l);
  if (cmd == "NOTICE") {
    // NickServ's answers go through the templates; an unknown one leaves no trace.
    if (l.Sender == "NickServ" && ParseMsg(s_, l.Trailing, event_)) Decode();
    return;
  }
  if (cmd == "433") return events_.NickInUse(l);
  if (cmd == "404") return events_.CannotSend();
  if (cmd == "440") return events_.ServicesDown();
  if (cmd == "421") return events_.UnknownCommand(l);
  // Anything else, the server's PING included, is dropped.
}

void Dispatcher::RouteMessage(const IrcLineView& l) {
  const bool toChannel = SameIrcName(l.Param, s_.Cfg.Chan);
  if (l.Sender == s_.Cfg.BotName) return BotSentence(l.Trailing, !toChannel);
  if (toChannel) {
    static constexpr std::string_view kAction = "ACTION ";
    std::string chat;
    if (l.Trailing.substr(0, kAction.size()) == kAction) {
      chat = "* ";
      chat += l.Sender;
      chat += ' ';
      chat += l.Trailing.substr(kAction.size());
    } else {
      chat = "<";
      chat += l.Sender;
      chat += "> ";
      chat += l.Trailing;
    }
    if (!s_.view) return;
    if (NamesPlayer(l.Trailing, s_.Nick())) {
      s_.view->AddChatMention(chat);
      // Told as a private line is: "nick: text" (an action as the memo shows it).
      std::string told = chat;
      if (chat.front() == '<') told = std::string(l.Sender) + ": " + std::string(l.Trailing);
      s_.view->Notify(Notification::Mention, told);
    } else {
      s_.view->AddChatLine(chat);
    }
    return;
  }
  DeliverPrivateLine(s_, l.Sender, l.Trailing);
}

void Dispatcher::Decode() {
  // The decoder may translate again (sub-events), so it gets its own copy.
  const std::string event = event_;
  GameAction(s_, event);
}

namespace {

// The seconds the bot gave the part of the game it speaks of: the registration's from its
// event, any other from the words "N секунд" of the sentence.
std::optional<int> SecondsSaid(std::string_view event, std::string_view text) {
  if (event.substr(0, 3) == "AR1" || event.substr(0, 3) == "AR2") {
    const auto n = decoder::ParseDecimal(event.substr(3));
    if (n && *n >= 0) return *n;
    return std::nullopt;
  }
  static constexpr std::string_view kSeconds = " секунд"_cp;
  const size_t at = text.find(kSeconds);
  if (at == std::string_view::npos) return std::nullopt;
  size_t from = at;
  while (from > 0 && text[from - 1] >= '0' && text[from - 1] <= '9') --from;
  if (from == at || at - from > 4) return std::nullopt;
  return decoder::ParseDecimal(text.substr(from, at - from));
}

// Whether the bot's sentence is one the player must be able to read after the bar moved
// on: what it said to the player alone, and the answers meant for the player wherever the
// bot said them. An offer and the call for the night move stay on the bar until answered.
bool ForThePlayer(std::string_view event, bool alone) {
  const std::string_view code = event.substr(0, 3);
  if (code.substr(0, 2) == "B0" || code.substr(0, 2) == "BQ") return false;
  return alone || code.substr(0, 2) == "B1" || code.substr(0, 2) == "B2" || code == "BC0" ||
         code == "BC1";
}

}  // namespace

void Dispatcher::BotSentence(std::string_view text, bool alone) {
  if (ParseMsg(s_, text, event_)) {
    const bool personal = ForThePlayer(event_, alone);
    cue_.began = BeginsPhase(event_);
    cue_.seconds = SecondsSaid(event_, text);
    Decode();
    if (personal) TellPlayer(s_, text);
    return;
  }
  if (alone) TellPlayer(s_, text);
  // Template authors take new sentences from log2.txt. A log that cannot be written
  // must not cost the player the line in the chat.
  std::string chat = "-";
  chat += text;
  if (s_.view) s_.view->AddChatLine(chat);
  textfile::AppendLine(log2Path_, text);
}
