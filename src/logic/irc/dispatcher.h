// The dispatcher: takes received lines from InQueue on the main thread, splits them
// and routes them: the bot's sentences and NickServ's notices through the template
// table into events, chat into CL or a private conversation, and membership, modes,
// replies and the closing line to the channel handlers.
#pragma once

#include <string>
#include <string_view>

#include "logic/irc/irc_line.h"

struct ClientState;
class ChannelEvents;

class Dispatcher {
 public:
  // Lines taken from InQueue per tick of Timer1, empty ones included.
  static constexpr int kLinesPerTick = 10;

  Dispatcher(ClientState& s, ChannelEvents& events, std::string log2Path = "log2.txt")
      : s_(s), events_(events), log2Path_(std::move(log2Path)) {}

  // Timer1's tick: at most kLinesPerTick lines; returns how many were taken.
  int Timer1Timer();
  // Splits and handles one line. Lines of any shape are handled or ignored.
  void Dispatch(std::string_view line);

 private:
  void RouteMessage(const IrcLineView& l);
  void BotSentence(std::string_view text);
  void Decode();

  ClientState& s_;
  ChannelEvents& events_;
  std::string log2Path_;
  std::string event_;  // reused for every ParseMsg result
};
