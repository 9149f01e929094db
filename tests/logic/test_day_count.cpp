// SPDX-License-Identifier: GPL-3.0-or-later
// Nights and days as the bot counts them: by dawns, with a new nomination shown as that
// day's again, the defence's seconds only when the bot said them, and no number at all
// where the client cannot know it (after a join in the middle of a game).
#include "test_decoder_fixture.h"
#include "test_dispatch_fixture.h"

namespace {

using DayCount = DecoderTest;

TEST_F(DayCount, ANewNominationIsTheSameDayAndTheHeadersAgreeWithTheBotsSummary) {
  for (const char* ev : {"AR35", "AR4", "AN0", "AN2", "AD0", "AD1Bob", "AD0", "AD1Ann", "AD0",
                         "AN0", "AN2", "AD0", "AE01", "AE1ночей 2, дней 2"})
    Act(ev);
  EXPECT_EQ(Events(),
            (Lines{"-  НОЧЬ 1", "-  ДЕНЬ 1", "- %20 1: Bob", "-  ДЕНЬ 1 · повторное выдвижение",
                   "- %20 1: Ann", "-  ДЕНЬ 1 · повторное выдвижение", "-  НОЧЬ 2", "-  ДЕНЬ 2",
                   "-ИГРА ЗАКОНЧЕНА", "-ПОБЕДА ЖИТЕЛЕЙ!", "-ночей 2, дней 2"}));
  EXPECT_EQ(s.Game.DayNo, 2);
  EXPECT_EQ(s.Game.NightNo, 2);
}

TEST_F(DayCount, TheDefenceShowsSecondsOnlyWhenTheBotSaidThem) {
  const struct {
    const char* ev;
    const char* info;
  } cases[] = {
      {"AD2Bob 20", "&4Оправдательная речь гражданина &9Bob&4. 20 секунд."},
      {"AD2Bob", "&4Оправдательная речь гражданина &9Bob&4."},
      {"AD2Bob soon", "&4Оправдательная речь гражданина &9Bob&4."},
  };
  Board({"Bob"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ev);
    view.Reset();
    Act(c.ev);
    EXPECT_EQ(Info(), c.info);
    EXPECT_EQ(s.AccusedCard, Card("Bob"));
    EXPECT_EQ(Events().back(), "%20 Bob%17");
  }
}

// Joined in the middle of a game: the client cannot know which night or day it is.
class JoinedMidway : public IrcTest {
 protected:
  JoinedMidway() {
    Connect();
    Feed({":Dasha!d@h JOIN #veskzone", ":irc 353 Dasha = #veskzone :Dasha +Bob +Ann @VeskBot",
          ":irc 366 Dasha #veskzone :End", ":irc 324 Dasha #veskzone +mnt"});
  }
  void Bot(std::string_view utf8Event) { GameAction(s, cp1251::FromUtf8(utf8Event)); }
  std::vector<std::string> Events() const {
    std::vector<std::string> out;
    for (const auto& e : s.Events.Ev) out.push_back(cp1251::ToUtf8(e));
    return out;
  }
};

TEST_F(JoinedMidway, HeadersLeaveTheUnknownNumberOutUntilTheNextGame) {
  Bot("AN1 04");
  Bot("AN2");
  Bot("AD0");
  Bot("AD1Bob");
  Bot("AD0");
  Bot("AN0");
  EXPECT_EQ(Events(), (std::vector<std::string>{"-  НОЧЬ", "-  ДЕНЬ", "- %20 1: Bob",
                                                "-  ДЕНЬ · повторное выдвижение", "-  НОЧЬ"}));
  // the next game is seen from its start
  Bot("AR35");
  Bot("AR4");
  Bot("AN0");
  EXPECT_EQ(Events().back(), "-  НОЧЬ 1");
}

TEST_F(JoinedMidway, AReconnectGoesOnWithTheSameListAndForgetsTheCount) {
  Bot("AR35");
  Bot("AR4");
  Bot("AN0");
  Bot("AN2");
  Bot("AD0");
  // the link is lost and comes back in the middle of the day
  Feed({":Dasha!d@h JOIN #veskzone", ":irc 324 Dasha #veskzone +mnt"});
  Bot("+DЖители долго спорят");
  Bot("AN0");
  EXPECT_EQ(Events(), (std::vector<std::string>{"-  НОЧЬ 1", "-  ДЕНЬ 1", "-  ДЕНЬ",
                                                "Жители долго спорят", "-  НОЧЬ"}));
  EXPECT_TRUE(s.Events.EventPages.empty());
}

}  // namespace
