// SPDX-License-Identifier: GPL-3.0-or-later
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
  void Names(const IrcLineView& l);          // 353
  void NamesEnd(const IrcLineView& l);       // 366
  void ChannelModes(const IrcLineView& l);   // 324
  void NickInUse(const IrcLineView& l);      // 433
  void CannotSend();                         // 404
  void ServicesDown();                       // 440
  void Closing(std::string_view text = {});  // the server's closing line and what it says

  // The login's replies (channel_events_login.cpp).
  void EndOfMotd(const IrcLineView& l);       // 376, 422
  void LoggedIn(const IrcLineView& l);        // 900
  void Cap(const IrcLineView& l);             // CAP LS / ACK / NAK
  void Authenticate(const IrcLineView& l);    // "AUTHENTICATE +"
  void SaslEnded(const IrcLineView& l);       // 902 to 907
  void NickRefused(const IrcLineView& l);     // 432
  void NoSuchService(const IrcLineView& l);   // 401, 408
  void UnknownCommand(const IrcLineView& l);  // 421

 private:
  void UserMode(const IrcLineView& l);
  void ChannelMode(const IrcLineView& l);
  // "-m" after a game's end: the pause before the next one.
  void Pause();
  void VoiceGiven(const std::string& nick);
  void VoiceTaken(const std::string& nick);
  void Show(std::string_view text);
  void Chat(std::string line);
  void OwnNickChanged(std::string_view nick);
  // The moment to identify: the first own "+i" or the end of the MOTD, once per link.
  void IdentifyDue();
  void MarkIdentified();
  void JoinOnce();
  // The server gave the own nickname back to the link.
  void OwnNickBack();

  ClientState& s_;
  Connection& conn_;
};

// The action timer's wait after a join is over and the bot has said nothing: no game
// runs, and "!!" may start one.
void GameMasterSilent(ClientState& s);
// Joined to a channel without a game, the client waits for the bot's first word.
bool AwaitingGameMaster(const ClientState& s);
