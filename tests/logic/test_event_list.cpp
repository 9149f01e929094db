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
