// SPDX-License-Identifier: GPL-3.0-or-later
// The game command buttons: which line each click sends where, and what the clicks do
// to the buttons themselves.
#include "logic/actions/commands.h"

#include "logic/actions/delayed_actions.h"
#include "test_card_gestures_fixture.h"

namespace {

using Commands = ActionsTest;

// One row of the table: the button, the game's InGame flag and phase, and the one line expected in
// the out queue.
struct ClickCase {
  const char* button;
  bool inGame;
  int phase;
  const char* line;  // empty: nothing is sent
};

// Each name fires at most one handler; a name not listed here clicks nothing.
void Click(ClientState& s, std::string_view button) {
  if (button == "SB2") SB2Click(s);
  if (button == "SBYEs") SBYEsClick(s);
  if (button == "SBNo") SBNoClick(s);
  if (button == "SBAll") SBAllClick(s);
}

TEST_F(Commands, EachClickSendsByGameStateAndPhase) {
  // SB2 sends !unreg while in the game, !! when not in it and the game is stopped, and !reg
  // otherwise; yes and no go to Bot while dealing and to the channel during votes, and send
  // nothing when not in the game.
  const ClickCase cases[] = {
      {"SB2", true, PhaseStopped, "PRIVMSG #mafia :!unreg"},
      {"SB2", true, PhaseDay, "PRIVMSG #mafia :!unreg"},
      {"SB2", false, PhaseStopped, "PRIVMSG #mafia :!!"},
      {"SB2", false, PhaseUnknown, "PRIVMSG #mafia :!reg"},
      {"SB2", false, PhaseRegistration, "PRIVMSG #mafia :!reg"},
      {"SBYEs", true, PhaseDealing, "PRIVMSG Bot :!да"},
      {"SBYEs", true, PhaseVote, "PRIVMSG #mafia :!да"},
      {"SBYEs", false, PhaseVote, ""},
      {"SBYEs", false, PhaseDealing, ""},
      {"SBNo", true, PhaseDealing, "PRIVMSG Bot :!нет"},
      {"SBNo", true, PhaseFinalVote, "PRIVMSG #mafia :!нет"},
      {"SBNo", false, PhaseFinalVote, ""},
      {"SBAll", false, PhaseDefence, "PRIVMSG #mafia :!все"},
      {"SBAll", true, PhaseDefence, "PRIVMSG #mafia :!все"},
      {"SBAll", true, PhaseFinalVote, ""},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " in game " + std::to_string(c.inGame) + " phase " +
                 std::to_string(c.phase));
    // Out() returns only the lines sent since its last call, which is why each row and the later
    // tests can check just the newest lines.
    Game(c.inGame, c.phase);
    Click(s, c.button);
    // An empty line in the row means that nothing must be sent.
    EXPECT_EQ(Out(), *c.line ? Lines{c.line} : Lines{});
  }
}

TEST_F(Commands, LeavingARegistrationIsAskedFirst) {
  Game(true, PhaseRegistration);
  // ConfirmAnswer is what the recording view answers when asked to confirm; a refusal sends
  // nothing at all.
  view.ConfirmAnswer = false;
  SB2Click(s);
  EXPECT_EQ(Out(), Lines{});
  view.ConfirmAnswer = true;
  SB2Click(s);
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :!unreg"});
  // The question is recorded on both clicks, whatever the answer was.
  EXPECT_EQ(view.Questions, Lines(2, cp1251::FromUtf8("Покинуть регистрацию?")));
  // taking part and starting are not asked
  Game(false, PhaseRegistration);
  SB2Click(s);
  Game(false, PhaseStopped);
  SB2Click(s);
  EXPECT_EQ(Out(), (Lines{"PRIVMSG #mafia :!reg", "PRIVMSG #mafia :!!"}));
  // Still two questions: taking part in a registration and starting a game do not ask.
  EXPECT_EQ(view.Questions.size(), 2u);
}

TEST_F(Commands, AnOfferAnswerDisablesBothButtonsAVoteLeavesThemForAnother) {
  Game(true, PhaseVote);
  s.SetEnabled(Button::SBYEs, true);
  s.SetEnabled(Button::SBNo, true);
  // A vote leaves both buttons enabled, so a second click sends a second vote.
  SBYEsClick(s);
  SBYEsClick(s);
  EXPECT_EQ(Out(), (Lines{"PRIVMSG #mafia :!да", "PRIVMSG #mafia :!да"}));
  EXPECT_TRUE(s.Btn(Button::SBYEs).Enabled);
  EXPECT_TRUE(s.Btn(Button::SBNo).Enabled);

  Game(true, PhaseDealing);
  // Answering an offer during dealing disables both buttons, unlike a vote.
  SBNoClick(s);
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!нет"});
  EXPECT_FALSE(s.Btn(Button::SBYEs).Enabled);
  EXPECT_FALSE(s.Btn(Button::SBNo).Enabled);
  SBYEsClick(s);  // the click runs even on a disabled button: the rules decide
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!да"});
}

TEST_F(Commands, ReplacementRestsTheButtonAndComesBackByTheActionTimer) {
  s.SetEnabled(Button::SBCh, true);
  Game(false, PhaseNight);
  SBChClick(s);
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!заменю"});
  EXPECT_FALSE(s.Btn(Button::SBCh).Enabled);
  // The click queues one delayed action, which the action timer later works off to enable the
  // button again.
  EXPECT_EQ(s.DelayedActions, Lines{std::string("\x1e"
                                                "Z")});

  // In the game by day the line differs, and a second delayed action joins the first rather than
  // replacing it.
  Game(true, PhaseDay);
  SBChClick(s);
  EXPECT_EQ(Out(), Lines{"PRIVMSG Bot :!замена"});
  EXPECT_EQ(s.DelayedActions.size(), 2u);
}

TEST_F(Commands, PhraseSendsTheTextAsTypedAndAnEmptyOneToo) {
  // An empty phrase is still sent as the command followed by its space.
  SpeedButton2Click(s, "");
  SpeedButton2Click(s, cp1251::FromUtf8("  всем привет! "));
  // A line break would start a raw command of its own: the phrase ends there.
  SpeedButton2Click(s, "hi\r\nQUIT :bye");
  // The third phrase is cut at the CR, so nothing after the break reaches the server.
  EXPECT_EQ(Out(), (Lines{"PRIVMSG Bot :!фраза ", "PRIVMSG Bot :!фраза   всем привет! ",
                          "PRIVMSG Bot :!фраза hi"}));
}

}  // namespace
