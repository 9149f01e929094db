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

// Pages of earlier runs come from the journal, read only when shown; past the bound in
// memory a page of a kept game moves to the journal's side and stays where it was.
TEST_F(Events, StoredPagesBeforeThePagesInMemory) {
  std::vector<uint64_t> reads;
  s.Events.StoredPages = {11, 12};
  s.Events.LoadPage = [&](uint64_t key) {
    reads.push_back(key);
    return Lines{"stored " + std::to_string(key)};
  };
  s.Events.LastGame = 13;
  AddEv(s, "g13");
  LogEv(s);
  AddEv(s, "g14");  // a game the journal did not keep
  LogEv(s);
  Expect(-1, true, false, {});
  SBPrevClick(s);
  Expect(3, true, true, {"g14"});
  SBPrevClick(s);
  SBPrevClick(s);
  Expect(1, true, true, {"stored 12"});
  SBPrevClick(s);
  Expect(0, false, true, {"stored 11"});
  EXPECT_EQ(reads, (std::vector<uint64_t>{12, 11}));

  EXPECT_TRUE(ShowGamePage(s, 13));
  Expect(2, true, true, {"g13"});
  EXPECT_TRUE(ShowGamePage(s, 12));
  Expect(1, true, true, {"stored 12"});
  EXPECT_FALSE(ShowGamePage(s, 14));  // no page was kept with it
  EXPECT_FALSE(ShowGamePage(s, 0));

  // Fill memory to its bound while page 13 is shown: it leaves memory, stays on screen.
  ASSERT_TRUE(ShowGamePage(s, 13));
  for (size_t i = s.Events.EventPages.size(); i < EventList::kKeptPages; ++i) {
    AddEv(s, "x");
    LogEv(s);
  }
  EXPECT_EQ(s.Events.StoredPages.size(), 2u);
  AddEv(s, "last");
  LogEv(s);
  EXPECT_EQ(s.Events.StoredPages, (std::vector<uint64_t>{11, 12, 13}));
  EXPECT_EQ(s.Events.EventPages.size(), EventList::kKeptPages);
  Expect(2, true, true, {"stored 13"});
  AddEv(s, "after");
  LogEv(s);  // the untagged page 14 goes for good: the shown page keeps its place
  Expect(2, true, true, {"stored 13"});
  EXPECT_EQ(PageCount(s.Events), 3 + static_cast<int>(EventList::kKeptPages));
}

}  // namespace
