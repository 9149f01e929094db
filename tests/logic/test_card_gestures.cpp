// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse on the cards: selection, the right-button detector (menu after a pause,
// right double-click, a press on another card, a left click in between) and the moves
// made by left and right double-clicks.
#include "logic/actions/card_gestures.h"

#include "logic/bot/roles.h"
#include "test_card_gestures_fixture.h"

namespace {

// The base ActionsTest is built first, so its view and state s exist before g is bound to s and
// before the constructor body puts Ann and Bob on the board for every test.
class CardGesturesTest : public ActionsTest {
 protected:
  CardGesturesTest() { Board({"Ann", "Bob"}); }

  // The press and release have different default points, (1,2) and (3,4), so a test can tell which
  // point the popup takes; the menu test shows that it takes the release point.
  void RightDown(TPL* c, int x = 1, int y = 2) { g.Image1MouseDown(c, MouseButton::Right, {x, y}); }
  void RightUp(TPL* c, int x = 3, int y = 4) { g.Image1MouseUp(c, MouseButton::Right, {x, y}); }

  CardGestures g{s};
};

// The first click has no earlier selection to clear, so it causes one draw; the second clears a
// and then selects b, which gives three draws in that order.
TEST_F(CardGesturesTest, ClickRedrawsThePreviousCardUnselectedAndTheNewSelected) {
  TPL *a = Card("Ann"), *b = Card("Bob");
  g.Image1Click(a);
  g.Image1Click(b);
  using Draw = std::pair<const TPL*, bool>;
  EXPECT_EQ(view.Draws, (std::vector<Draw>{{a, true}, {a, false}, {b, true}}));
  EXPECT_EQ(s.SelectedCard, b);
}

// The count goes to 1 on the press and 2 on the release, and only the release starts CTimer; when
// the timer fires, it opens the menu at (7,8), resets the count to 0 and stops itself.
TEST_F(CardGesturesTest, RightClickOpensTheMenuAfterThePauseAtTheReleasePoint) {
  TPL* a = Card("Ann");
  RightDown(a, 5, 6);
  EXPECT_EQ(s.SelectedCard, a);
  EXPECT_EQ(g.RightClickCount(), 1);
  EXPECT_FALSE(g.CTimerRunning());  // never while the button is held
  RightUp(a, 7, 8);
  EXPECT_EQ(g.RightClickCount(), 2);
  EXPECT_TRUE(g.CTimerRunning());
  EXPECT_TRUE(view.Popups.empty());
  g.CTimerTimer();
  ASSERT_EQ(view.Popups.size(), 1u);
  EXPECT_EQ(view.Popups[0].card, a);
  EXPECT_EQ(view.Popups[0].x, 7);
  EXPECT_EQ(view.Popups[0].y, 8);
  EXPECT_EQ(g.RightClickCount(), 0);
  EXPECT_FALSE(g.CTimerRunning());
}

// A press on the same card while the count is 2 counts as a right double-click: in PhaseVote with
// a accused, it sends the "no" vote and leaves no count and no timer behind.
TEST_F(CardGesturesTest, SecondRightPressOnTheSameCardIsADoubleClickWithoutMenu) {
  TPL* a = Card("Ann");
  Game(true, PhaseVote);
  s.AccusedCard = a;
  RightDown(a);
  RightUp(a);
  RightDown(a);
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :!нет"});
  EXPECT_EQ(g.RightClickCount(), 0);
  EXPECT_FALSE(g.CTimerRunning());
  RightUp(a);  // the release of the second press starts nothing
  EXPECT_FALSE(g.CTimerRunning());
  EXPECT_TRUE(view.Popups.empty());
}

// A press on a different card restarts the count at 1 and moves the selection to b, so the popup
// later opens on b at b's release point, (9,9).
TEST_F(CardGesturesTest, RightPressOnAnotherCardStartsOverThere) {
  TPL *a = Card("Ann"), *b = Card("Bob");
  RightDown(a);
  RightUp(a);
  RightDown(b);
  EXPECT_EQ(s.SelectedCard, b);
  EXPECT_EQ(g.RightClickCount(), 1);
  EXPECT_FALSE(g.CTimerRunning());
  RightUp(b, 9, 9);
  g.CTimerTimer();
  ASSERT_EQ(view.Popups.size(), 1u);
  EXPECT_EQ(view.Popups[0].card, b);
  EXPECT_EQ(view.Popups[0].x, 9);
}

// The left-button events stop the timer, but they keep the count at 2 and record their own point
// as ClickPoint, so the next right press on a is still a double-click, here the "no" vote in
// PhaseDefence.
TEST_F(CardGesturesTest, LeftClickCancelsTheMenuButTheNextRightPressIsStillADoubleClick) {
  TPL* a = Card("Ann");
  Game(true, PhaseDefence);
  s.AccusedCard = a;
  RightDown(a);
  RightUp(a);
  g.Image1MouseDown(a, MouseButton::Left, {20, 21});
  g.Image1Click(a);
  g.Image1MouseUp(a, MouseButton::Left, {20, 21});
  EXPECT_FALSE(g.CTimerRunning());
  EXPECT_EQ(g.RightClickCount(), 2);
  EXPECT_EQ(g.ClickPoint().x, 20);
  RightDown(a);
  EXPECT_EQ(Out(), Lines{"PRIVMSG #mafia :!нет"});
  EXPECT_TRUE(view.Popups.empty());
}

// When the selected card is deleted, SelectedCard becomes null; the timer then opens no menu but
// still resets the count to 0.
TEST_F(CardGesturesTest, NoMenuWhenTheSelectionWentMeanwhile) {
  RightDown(Card("Ann"));
  RightUp(Card("Ann"));
  DelPlayer(s, Card("Ann"));
  EXPECT_EQ(s.SelectedCard, nullptr);
  g.CTimerTimer();
  EXPECT_TRUE(view.Popups.empty());
  EXPECT_EQ(g.RightClickCount(), 0);
}

// Empty line and info strings are tested with *c.line and *c.info, so an empty string means that
// the row expects no output at all.
struct MoveCase {
  bool right;  // right double-click, else left
  bool inGame;
  int role;
  int phase;
  const char* card;
  const char* line;  // empty: nothing sent
  const char* info;  // empty: info bar untouched
};

// Bob stays the accused card for every row, so the vote rows that aim at Ann send nothing; the
// extra kNightCardName player gives the board one more card that Card() can find.
TEST_F(CardGesturesTest, DoubleClicksNominateVoteAndMakeNightMoves) {
  AddPlayer(s, kNightCardName);
  s.AccusedCard = Card("Bob");
  const char* none = "";
  const MoveCase cases[] = {
      // Day: a nomination, by a ghost too; nothing from anyone else out of the game.
      {false, true, RoleCivilian, PhaseDay, "Ann", "PRIVMSG #mafia :!Ann",
       "&4Вы предлагаете кандидатуру: Ann... "},
      {false, false, RoleGhost, PhaseDay, "Ann", "PRIVMSG #mafia :!Ann",
       "&4Вы предлагаете кандидатуру: Ann... "},
      {false, false, RoleDoctor, PhaseDay, "Ann", none, none},
      {false, true, RoleCivilian, PhaseDay, "!ночь", "PRIVMSG #mafia :!!ночь",
       "&4Вы предлагаете кандидатуру: !ночь... "},
      // Votes: yes on the left, no on the right, and only on the accused card.
      {false, true, RoleCivilian, PhaseVote, "Bob", "PRIVMSG #mafia :!да", none},
      {false, true, RoleCivilian, PhaseFinalVote, "Ann", none, none},
      {true, true, RoleCivilian, PhaseDefence, "Bob", "PRIVMSG #mafia :!нет", none},
      {true, true, RoleCivilian, PhaseVote, "Ann", none, none},
      {true, false, RoleGhost, PhaseVote, "Bob", none, none},
      // The night move: the first verb on the left, the second on the right.
      {false, true, RoleDoctor, PhaseMyMove, "Ann", "PRIVMSG Bot :!Ann",
       "&4Делается заказ: лечить &9Ann&4... "},
      {false, true, RoleKatani, PhaseMyMove, "Ann", "PRIVMSG Bot :!Ann",
       "&4Делается заказ: проверить &9Ann&4... "},
      {false, true, RoleHacker, PhaseMyMove, "Ann", "PRIVMSG Bot :!Ann",
       "&4Делается заказ: хакнуть &9Ann&4... "},
      {false, false, RoleGhost, PhaseMyMove, "Ann", "PRIVMSG Bot :!Ann",
       "&4Делается заказ: навестить &9Ann&4... "},
      {false, true, -1, PhaseMyMove, "Ann", "PRIVMSG Bot :!Ann", "&4Делается заказ:  &9Ann&4... "},
      {true, true, RoleKatani, PhaseMyMove, "Ann", "PRIVMSG Bot :!!Ann",
       "&4Делается заказ: убить &9Ann... "},
      {true, true, RoleHacker, PhaseMyMove, "Me", "PRIVMSG Bot :!!Me",
       "&4Делается заказ: пустить утку &9Me... "},
      {true, true, RoleDoctor, PhaseMyMove, "Ann", none, none},
      {true, false, RoleGhost, PhaseMyMove, "Ann", none, none},
      // Phases that ask for nothing.
      {false, true, RoleKatani, PhaseNight, "Ann", none, none},
      {true, true, RoleKatani, PhaseDay, "Ann", none, none},
  };
  // Me is added after the table but before the loop, so the Hacker row that aims at Me finds a
  // card.
  AddPlayer(s, "Me");
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(std::string(c.right ? "right " : "left ") + c.card + " role " +
                 std::to_string(c.role) + " phase " + std::to_string(c.phase));
    // Each row sets in-game, phase and role afresh; with role -1 the order text has an empty verb,
    // as the table's expected info shows.
    Game(c.inGame, c.phase, c.role);
    // Info is preset to a marker, so any write by the gesture, even an empty one, makes the row
    // fail unless the row expects it.
    view.Info = "<untouched>";
    TPL* card = Card(c.card);
    ASSERT_NE(card, nullptr);
    if (c.right)
      g.RDblClick(card);
    else
      g.Image1DblClick(card);
    // Out() drains the queue, so each row is checked only against the lines that it queued itself.
    EXPECT_EQ(Out(), *c.line ? Lines{c.line} : Lines{});
    EXPECT_EQ(Info(), *c.info ? std::string(c.info) : "<untouched>");
  }
}

}  // namespace
