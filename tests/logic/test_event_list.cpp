// The event list with its history pages and the two paging buttons.
#include <gtest/gtest.h>

#include "logic/display/event_list.h"
#include "logic/recording_view.h"
#include "logic/state.h"

namespace {

using Lines = std::vector<std::string>;

struct Events : ::testing::Test {
  Events() { s.view = &view; }
  void Expect(int index, bool prev, bool next, const Lines& shown) {
    EXPECT_EQ(s.Events.HistoryIndex, index);
    EXPECT_EQ(PrevEnabled(s.Events), prev);
    EXPECT_EQ(NextEnabled(s.Events), next);
    EXPECT_EQ(ShownLines(s.Events), shown);
  }
  RecordingView view;
  ClientState s;
};

TEST_F(Events, PagingThroughTwoGamesAndBack) {
  Expect(-1, false, false, {});
  LogEv(s);  // empty: no page
  EXPECT_TRUE(s.Events.EventPages.empty());
  SBPrevClick(s);
  SBNextClick(s);
  Expect(-1, false, false, {});

  AddEv(s, "g1");
  LogEv(s);
  AddEv(s, "g2");
  LogEv(s);
  AddEv(s, "live");
  Expect(-1, true, false, {"live"});
  SBPrevClick(s);
  Expect(1, true, true, {"g2"});
  SBPrevClick(s);
  Expect(0, false, true, {"g1"});
  SBPrevClick(s);  // disabled
  Expect(0, false, true, {"g1"});

  AddEv(s, "more");  // goes to the hidden live list
  Expect(0, false, true, {"g1"});
  LogEv(s);  // saves the hidden live list as page 2
  Expect(0, false, true, {"g1"});
  EXPECT_EQ(s.Events.EventPages.back(), (Lines{"live", "more"}));
  EXPECT_TRUE(s.Events.Ev.empty());

  SBNextClick(s);
  SBNextClick(s);
  Expect(2, true, true, {"live", "more"});
  SBNextClick(s);
  Expect(-1, true, false, {});
  SBNextClick(s);  // disabled
  Expect(-1, true, false, {});
}

}  // namespace
