// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer: raw server lines and the player's gestures, in any order, through the same
// session object the window and the replay tool use, with the shipped template table.
// After every step the board must be consistent and every queued line one clean command.
//
// Input: lines. A line that starts with byte 1 is a gesture (the next byte chooses it,
// the one after picks a card or an item, the rest is typed text); any other line is
// received from the server and cleaned as the network thread cleans it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board_invariants.h"
#include "logic/actions/card_gestures.h"
#include "logic/actions/card_menu.h"
#include "logic/actions/commands.h"
#include "logic/bot/decoder.h"
#include "logic/bot/translator.h"
#include "logic/chat/chat_input.h"
#include "logic/irc/irc_session.h"
#include "logic/irc/line_cleaning.h"

namespace {

constexpr char kGesture = 1;

bool KnownCommand(std::string_view line) {
  const std::string_view word = line.substr(0, line.find(' '));
  for (std::string_view known : {"PRIVMSG", "NICK", "USER", "JOIN", "MODE", "PING", "PONG", "QUIT",
                                 "NS", "NAMES", "PART", "NOTICE"})
    if (word == known) return true;
  return false;
}

void CheckQueued(ClientState& s) {
  while (std::optional<std::string> line = s.Queues.PeekOut()) {
    FUZZ_CHECK(!line->empty());
    FUZZ_CHECK(line->find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos);
    FUZZ_CHECK(KnownCommand(*line));
    s.Queues.PopOut();  // as the network thread would send it
  }
}

void CheckUsers(const ClientState& s) {
  const int n = static_cast<int>(s.Users.ChL.size());
  FUZZ_CHECK(s.Users.Selected >= -1 && s.Users.Selected < n);
  FUZZ_CHECK(s.Users.ActivePage >= 0 && s.Users.ActivePage <= 2);
}

TPL* Card(ClientState& s, uint8_t pick) {
  if (s.Players.empty()) return nullptr;
  return s.Players[pick % s.Players.size()].get();
}

void Gesture(ClientState& s, IrcSession& session, CardGestures& cards, fuzz::Reader in) {
  const uint8_t which = in.Byte();
  const uint8_t pick = in.Byte();
  const std::string_view text = in.Rest();
  TPL* card = Card(s, pick);
  const CardPoint at{pick % 180, pick % 40};
  const MouseButton button = pick & 1 ? MouseButton::Right : MouseButton::Left;
  switch (which % 24) {
    case 0:
      SB2Click(s);
      break;
    case 1:
      SBYEsClick(s);
      break;
    case 2:
      SBNoClick(s);
      break;
    case 3:
      SBAllClick(s);
      break;
    case 4:
      SBChClick(s);
      break;
    case 5:
      SpeedButton2Click(s, text);
      break;
    case 6:
      if (card) cards.Image1Click(card);
      break;
    case 7:
      if (card) cards.Image1DblClick(card);
      break;
    case 8:
      if (card) cards.Image1MouseDown(card, button, at);
      break;
    case 9:
      if (card) cards.Image1MouseUp(card, button, at);
      break;
    case 10:
      if (card) cards.RDblClick(card);
      break;
    case 11:
      cards.CTimerTimer();
      break;
    case 12:
      N2Click(s, pick % 17);
      break;
    case 13:
      fd1Click(s, pick % 3, text);
      break;
    case 14:
      N15Click(s);
      break;
    case 15:
      Button1Click(s, static_cast<ChatInput>(pick % 3), text);
      break;
    case 16:
      session.Actions.ActionTimerTimer();
      break;
    case 17:
      session.Conn.TimerPingTimer();
      break;
    case 18:
      session.Conn.CheckSilence();
      break;
    case 19:
      if (!s.Users.ChL.empty()) s.Users.Selected = pick % static_cast<int>(s.Users.ChL.size());
      ChLDblClick(s);
      break;
    case 20:
      s.Users.ActivePage = pick % 3;
      PCChange(s);
      break;
    case 21:
      session.Conn.OnConnected(pick & 1, {LinkErrorKind::Refused, "refused", {}});
      break;
    case 22:
      session.Conn.OnLinkEnded({LinkErrorKind::Reset, "reset", {}});
      break;
    case 23:
      session.Conn.SB1Click();
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> table = [] {
    ClientState t;
    LoadTemplateFile(t, MAFIA_SOURCE_DIR "/data/botmsgs.txt");
    return t.BotTemplates;
  }();
  RecordingView view;
  ClientState s;
  s.view = &view;
  s.BotTemplates = table;
  s.Cfg = {"127.0.0.1", "6667", "#veskzone", "Dasha", "secret12", "VeskBot", false};
  NoLink link;
  {
    IrcSession session(s, link, "/dev/null", "/dev/null");
    CardGestures cards(s);
    fuzz::Reader in(data, size);
    while (!in.Empty()) {
      const std::string_view line = in.Line();
      if (!line.empty() && line.front() == kGesture) {
        Gesture(s, session, cards, fuzz::Reader(line.substr(1)));
      } else {
        s.Queues.PushIn(CleanLine(line));
        session.Dispatch.Timer1Timer();
      }
      fuzz::CheckBoard(s, view);
      CheckQueued(s);
      CheckUsers(s);
    }
  }
  GameClear(s);
  FUZZ_CHECK(view.CardsAlive == 0);
  return 0;
}
