// SPDX-License-Identifier: GPL-3.0-or-later
// The event list with its history pages and the two paging buttons.
#include <gtest/gtest.h>

#include "logic/display/event_list.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"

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
  const std::string win(cp1251::FromUtf8("-ПОБЕДА МАФИИ!"));
  s.Events.Now = [] { return int64_t{0}; };  // no time in the headers
  s.Events.StoredPages = {11, 12};
  s.Events.LoadPage = [&](uint64_t key) {
    reads.push_back(key);
    return StoredPage{{"stored " + std::to_string(key), win}, 0};
  };
  auto header = [&] {
    const PageInfo* info = ShownInfo(s.Events);
    return info ? cp1251::ToUtf8(PageHeader(*info)) : std::string("none");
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
  Expect(1, true, true, {"stored 12", win});
  SBPrevClick(s);
  Expect(0, false, true, {"stored 11", win});
  EXPECT_EQ(header(), "Игра из журнала · ПОБЕДА МАФИИ!");
  EXPECT_EQ(reads, (std::vector<uint64_t>{12, 11}));

  EXPECT_TRUE(ShowGamePage(s, 13));
  Expect(2, true, true, {"g13"});
  EXPECT_TRUE(ShowGamePage(s, 12));
  Expect(1, true, true, {"stored 12", win});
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
  Expect(2, true, true, {"stored 13", win});
  EXPECT_EQ(header(), "Игра 1 · не доиграна");  // a page of this run keeps its header
  AddEv(s, "after");
  LogEv(s);  // the untagged page 14 goes for good: the shown page keeps its place
  Expect(2, true, true, {"stored 13", win});
  EXPECT_EQ(PageCount(s.Events), 3 + static_cast<int>(EventList::kKeptPages));
}

}  // namespace

namespace {

// Each saved page says which game it was, when it began and how it ended.
TEST_F(Events, SavedPagesCarryNumberStartAndResult) {
  int64_t now = 1000;
  s.Events.Now = [&] { return now; };
  struct Game {
    Lines lines;
    const char* result;  // UTF-8
  };
  const Game games[] = {
      {{"-  НОЧЬ 1", "-ИГРА ЗАКОНЧЕНА", "-ПОБЕДА МАФИИ!", "x  %22Мафиози"}, "ПОБЕДА МАФИИ!"},
      {{"-  ДЕНЬ 1", "-ИГРА ЗАКОНЧЕНА"}, "игра окончена"},
      {{"-  НОЧЬ 1", "-НИЧЬЯ"}, "НИЧЬЯ"},
      {{"-  НОЧЬ 1"}, "не доиграна"},
  };
  for (const Game& g : games) {
    now += 60;
    for (const std::string& line : g.lines) {
      AddEv(s, cp1251::FromUtf8(line));
      now += 5;  // later lines do not move the start
    }
    LogEv(s);
  }
  ASSERT_EQ(s.Events.PageInfos.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const PageInfo& p = s.Events.PageInfos[i];
    EXPECT_EQ(p.Number, static_cast<int>(i) + 1);
    EXPECT_EQ(cp1251::ToUtf8(p.Result), games[i].result);
  }
  EXPECT_EQ(s.Events.PageInfos[0].Started, 1060);
  EXPECT_EQ(s.Events.PageInfos[1].Started, 1060 + 20 + 60);
  const std::string header = cp1251::ToUtf8(PageHeader(s.Events.PageInfos[0]));
  EXPECT_TRUE(header.starts_with("Игра 1 · ")) << header;
  EXPECT_TRUE(header.ends_with(" · ПОБЕДА МАФИИ!")) << header;
}

// Past the kept pages the oldest goes with its header; numbers go on counting.
TEST_F(Events, DroppedPagesTakeTheirHeadersAlong) {
  for (size_t i = 0; i < EventList::kKeptPages + 2; ++i) {
    AddEv(s, "g" + std::to_string(i));
    LogEv(s);
  }
  ASSERT_EQ(s.Events.PageInfos.size(), s.Events.EventPages.size());
  EXPECT_EQ(s.Events.PageInfos.front().Number, 3);
  EXPECT_EQ(s.Events.EventPages.front(), Lines{"g2"});
}

}  // namespace
