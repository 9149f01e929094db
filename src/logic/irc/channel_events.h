// Channel membership, modes and server replies: who is in the game channel, who plays
// (voice), whether a game runs (moderated), the last steps of the login and the
// server's refusals.
#pragma once

#include "logic/irc/irc_line.h"

struct ClientState;
class Connection;

class ChannelEvents {
 public:
  ChannelEvents(ClientState& s, Connection& conn) : s_(s), conn_(conn) {}

  void Mode(const IrcLineView& l);
  void JoinLine(const IrcLineView& l);
  void Part(const IrcLineView& l);
  void Quit(const IrcLineView& l);
  void Kick(const IrcLineView& l);
  void Nick(const IrcLineView& l);
  void Names(const IrcLineView& l);         // 353
  void NamesEnd(const IrcLineView& l);      // 366
  void ChannelModes(const IrcLineView& l);  // 324
  void NickInUse();                         // 433
  void CannotSend();                        // 404
  void ServicesDown();                      // 440
  void Closing(std::string_view text = {});  // the server's closing line and what it says

 private:
  void UserMode(const IrcLineView& l);
  void ChannelMode(const IrcLineView& l);
  void VoiceGiven(const std::string& nick);
  void VoiceTaken(const std::string& nick);
  void Show(std::string_view text);
  void Chat(std::string line);
  void DelayedDisconnect();

  ClientState& s_;
  Connection& conn_;
};
