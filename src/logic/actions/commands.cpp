// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/actions/commands.h"

#include <string>

#include "logic/actions/delayed_actions.h"
#include "logic/board/own_marks.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

// The replacement button comes back after this many ticks of the action timer.
constexpr char kReplacementTicks = 30;

std::string Privmsg(const std::string& target, std::string_view command) {
  std::string line = "PRIVMSG " + target + " :";
  line.append(command);
  return line;
}

// Yes and no share one shape: an answer to the role offer while the roles are dealt,
// a vote otherwise. The vote leaves the buttons as they are, so the player may vote
// again.
void Answer(ClientState& s, std::string_view command, OwnMark vote) {
  if (!s.Game.InGame) return;
  if (s.Game.Phase == PhaseDealing) {
    ToBot(s, command);
    s.SetEnabled(Button::SBYEs, false);
    s.SetEnabled(Button::SBNo, false);
  } else {
    ToChannel(s, command);
    const uint8_t p = s.Game.Phase;
    if (p == PhaseVote || p == PhaseDefence || p == PhaseFinalVote)
      MarkMine(s, s.AccusedCard, vote);
  }
}

}  // namespace

void ToChannel(ClientState& s, std::string_view command) {
  s.QueueLine(Privmsg(s.Cfg.Chan, command));
}

void ToBot(ClientState& s, std::string_view command) {
  s.QueueLine(Privmsg(s.Cfg.BotName, command));
}

void SB2Click(ClientState& s) {
  // The button's picture is set by the bot's events only: the game state decides.
  // Leaving is asked first: a click meant to make sure of a registration must not
  // silently give the seat away.
  if (s.Game.InGame) {
    if (s.view && s.view->Confirm("Покинуть регистрацию?"_cp)) ToChannel(s, "!unreg");
  } else if (s.Game.Phase == PhaseStopped) {
    ToChannel(s, "!!");
  } else {
    ToChannel(s, "!reg");
  }
}

void SBYEsClick(ClientState& s) {
  Answer(s, "!да"_cp, OwnMark::VotedFor);
}

void SBNoClick(ClientState& s) {
  Answer(s, "!нет"_cp, OwnMark::VotedAgainst);
}

bool ReplacementWorks(const ClientState& s) {
  return s.Game.ChannelModerated && !s.Game.Departed && s.Game.Phase != PhaseGameOver;
}

void SBAllClick(ClientState& s) {
  if (s.Game.Phase == PhaseDefence) ToChannel(s, "!все"_cp);
}

void SBChClick(ClientState& s) {
  s.SetEnabled(Button::SBCh, false);
  s.DelayedActions.push_back({kReplacementTicks, DelayedActions::kReplacement});
  ToBot(s, s.Game.InGame ? "!замена"_cp : "!заменю"_cp);
}

void SpeedButton2Click(ClientState& s, std::string_view text) {
  // The phrase is one line: a line break would end the IRC line and send the rest to
  // the server as a command of its own.
  const size_t end = text.find_first_of(std::string_view("\r\n\0", 3));
  std::string command(std::string_view("!фраза "_cp));
  command.append(text.substr(0, end));
  ToBot(s, command);
}
