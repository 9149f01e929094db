// SPDX-License-Identifier: GPL-3.0-or-later
// The nomination's tally stays on the cards through the vote, each vote on the candidate
// counts from 0:0, and the player's own nomination, vote and night target stay marked on
// their cards until that part of the game ends.
#include "logic/actions/card_gestures.h"
#include "logic/actions/commands.h"
#include "logic/board/own_marks.h"
#include "test_decoder_fixture.h"

namespace {

using Tally = DecoderTest;

TEST_F(Tally, TheTallyStaysThroughTheVoteAndTheFinalVoteStartsAtNil) {
  Board({"Bob", "Alice", "Me"});
  s.Game.InGame = true;
  Act("AD0");
  Act("ADV3 0 < Bob 2 < Alice 1 (всего 3)");
  Act("AD1Bob");
  EXPECT_EQ(Card("Bob")->Votes, 0);  // drawn as 0:0 on the candidate's card
  EXPECT_EQ(Card("Alice")->Votes, 1);
  Act("AD+2 1 Carl за");
  Act("AD2Bob");
  EXPECT_EQ(Card("Bob")->Votes, 201);
  EXPECT_EQ(Card("Alice")->Votes, 1);
  view.Reset();
  Act("AD3Bob");
  EXPECT_EQ(Card("Bob")->Votes, 0);
  EXPECT_EQ(Card("Alice")->Votes, 0);
  EXPECT_GE(view.ArImagesCalls, 1) << "the first vote's count stays drawn";
  Act("AD4Bob");
  Act("AN0");
  EXPECT_EQ(s.AccusedCard, nullptr);  // nobody stands accused at night
}

class OwnMarks : public DecoderTest {
 protected:
  CardGestures gestures{s};
};

TEST_F(OwnMarks, TheLatestActOfAPartIsMarkedUntilThePartEnds) {
  enum class Act_ { DblClick, RightDblClick, Yes, No };
  struct Case {
    const char* what;
    std::vector<const char*> before;  // events that bring the part
    Act_ act;
    const char* card;
    OwnMark mark;
    std::vector<const char*> keep;  // events within the same part
    const char* end;                // the event that ends it
  };
  const Case cases[] = {
      {"nomination",
       {"AD0"},
       Act_::DblClick,
       "Alice",
       OwnMark::Nominated,
       {"ADV1 0 < Alice 1 "},
       "AD1Bob"},
      {"nomination of the night card",
       {"AD0"},
       Act_::DblClick,
       "!ночь",
       OwnMark::Nominated,
       {},
       "AN0"},
      {"a new nomination on the same day",
       {"AD0"},
       Act_::DblClick,
       "Bob",
       OwnMark::Nominated,
       {},
       "AD0"},
      {"vote for",
       {"AD0", "AD1Bob"},
       Act_::Yes,
       "Bob",
       OwnMark::VotedFor,
       {"AD+1 0 Me за"},
       "AD2Bob"},
      {"final vote against",
       {"AD3Bob"},
       Act_::No,
       "Bob",
       OwnMark::VotedAgainst,
       {"AD-0 1 Me против", "AD4Bob"},
       "AN0"},
      {"night move",
       {"AN0", "BQ"},
       Act_::DblClick,
       "Alice",
       OwnMark::NightTarget,
       {"AN1 03", "AN2"},
       "AD0"},
      {"second night move",
       {"AN0", "BQ"},
       Act_::RightDblClick,
       "Bob",
       OwnMark::NightTarget,
       {"AN2"},
       "AD0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameClear(s);
    Board({"Bob", "Alice", "Me"});
    s.Game.InGame = true;
    s.Game.MyRole = c.act == Act_::RightDblClick ? 1 : 3;  // the катани has a second verb
    s.Game.Phase = PhaseNight;
    for (const char* e : c.before) Act(e);
    if (c.act == Act_::DblClick || c.act == Act_::RightDblClick) {
      // An earlier choice of the same part gives way to the latest.
      TPL* other = Card(std::string(c.card) == "Bob" ? "Alice" : "Bob");
      if (c.act == Act_::DblClick) {
        gestures.Image1DblClick(other);
        gestures.Image1DblClick(Card(c.card));
      } else {
        gestures.RDblClick(other);
        gestures.RDblClick(Card(c.card));
      }
      EXPECT_EQ(other->Mine, OwnMark::None);
    } else {
      SBNoClick(s);  // the player changes their mind: the latest vote counts
      SBYEsClick(s);
      if (c.act == Act_::No) SBNoClick(s);
    }
    ASSERT_NE(Card(c.card), nullptr);
    EXPECT_EQ(Card(c.card)->Mine, c.mark);
    for (const char* e : c.keep) Act(e);
    EXPECT_EQ(Card(c.card)->Mine, c.mark) << "gone within the part";
    view.Reset();
    Act(c.end);
    if (TPL* card = Card(c.card)) {
      EXPECT_EQ(card->Mine, OwnMark::None) << "kept after the part ended";
      EXPECT_GE(view.ArImagesCalls, 1);
    }
  }
}

TEST_F(OwnMarks, OnlyAnActThatWentOutIsMarked) {
  Board({"Bob", "Me"});
  s.Game.Phase = PhaseDay;
  gestures.Image1DblClick(Card("Bob"));  // a spectator names nobody
  s.Game.InGame = true;
  s.Game.Phase = PhaseDealing;
  SBYEsClick(s);  // an answer to an offer is no vote
  s.Game.Phase = PhaseVote;
  SBYEsClick(s);  // no candidate on the board
  for (const auto& p : s.Players) EXPECT_EQ(p->Mine, OwnMark::None) << p->Name;
}

}  // namespace
