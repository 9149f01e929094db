// SPDX-License-Identifier: GPL-3.0-or-later
// The record of a finished game, built from the decoded events: what the player's side,
// fate and result were, and that a game cut short never counts as won or lost.
#include "logic/journal/game_record.h"

#include "logic/bot/roles.h"
#include "logic/journal/recorder.h"
#include "test_decoder_fixture.h"

namespace {

struct GameCase {
  const char* name;
  bool inGame;                      // the player is voiced into the game
  std::vector<const char*> events;  // UTF-8, as the bot's templates produce them
  GameEnd cut;                      // how the record is closed after the events
  Outcome outcome;
  bool survived;
  int myRole;
  int nights, days;
  std::vector<DepartureCause> causes;
};

class GameRecordTest : public DecoderTest, public ::testing::WithParamInterface<GameCase> {};

const std::vector<const char*> kDeal = {"AR34", "B0Доктор", "B1", "AR4"};

std::vector<const char*> With(std::vector<const char*> head, std::vector<const char*> tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

const GameCase kCases[] = {
    {"won_alive",
     true,
     With(kDeal, {"AN0", "AN2", "AD0", "AD1Bob", "AD0", "AD1Bob", "O2Мафиози Bob", "AN0", "AE01",
                  "AE1ночей 2, дней 1", "AE2%24Me(Доктор) Bob(Мафиози) Ann(Мирный)"}),
     GameEnd::ChannelStopped,
     Outcome::Won,
     true,
     3,
     2,
     1,
     {DepartureCause::Executed}},
    // The bot's summary is missing: nights and days are counted by dusk and dawn, a second
    // nomination on the same day is no new day.
    {"killed_and_lost",
     true,
     With(kDeal, {"AN0", "AN2", "AD0", "AD0", "AN0", "O3Доктор Me убит мафией", "AN2", "AE02"}),
     GameEnd::ChannelStopped,
     Outcome::Lost,
     false,
     3,
     2,
     1,
     {DepartureCause::KilledAtNight}},
    {"cut_by_lost_link",
     true,
     With(kDeal, {"AN0", "AN2", "AD0"}),
     GameEnd::LinkLost,
     Outcome::Unfinished,
     true,
     3,
     1,
     1,
     {}},
    {"cut_by_closing",
     true,
     With(kDeal, {"AN0"}),
     GameEnd::Closing,
     Outcome::Unfinished,
     true,
     3,
     1,
     0,
     {}},
    // Watching a game joined during its first night; the final list tells the roles.
    {"watched",
     false,
     {"AN1 04", "M00Ann +?%16Ann%00%19", "O1мафиози Bob", "AE03", "AE2%24Max(Маньяк)"},
     GameEnd::ChannelStopped,
     Outcome::Watched,
     false,
     -1,
     1,
     0,
     {DepartureCause::Idle, DepartureCause::Left}},
    // The final list shows the player's role even when the offer was never seen.
    {"role_from_final_list",
     true,
     {"AN0", "AE04", "AE2%24Me(Маньяк)"},
     GameEnd::ChannelStopped,
     Outcome::Draw,
     true,
     7,
     1,
     0,
     {}},
    // A new registration without a result ends the game as cut short.
    {"registration_without_result",
     true,
     With(kDeal, {"AN0", "AR160"}),
     GameEnd::NewRegistration,
     Outcome::Unfinished,
     true,
     3,
     1,
     0,
     {}},
};

TEST_P(GameRecordTest, RecordOfTheGame) {
  const GameCase& c = GetParam();
  s.Cfg.Chan = "#veskzone";
  Board({"Me", "Bob", "Ann"});
  s.Recorder.Clock = [] { return int64_t{1000}; };
  s.Game.InGame = c.inGame;
  if (c.inGame) s.Game.MyRole = 0;
  for (const char* e : c.events) Act(e);
  EndRecordedGame(s, c.cut);
  EndRecordedGame(s, c.cut);  // nothing open any more: no second record
  ASSERT_EQ(view.Games.size(), 1u);
  const GameRecord& g = view.Games[0];
  EXPECT_EQ(OutcomeOf(g), c.outcome);
  EXPECT_EQ(g.Survived, c.survived);
  EXPECT_EQ(g.MyRole, c.myRole);
  EXPECT_EQ(g.TookPart, c.inGame);
  EXPECT_EQ(g.Nights, c.nights);
  EXPECT_EQ(g.Days, c.days);
  std::vector<DepartureCause> causes;
  for (const Departure& d : g.Departures) causes.push_back(d.Cause);
  EXPECT_EQ(causes, c.causes);
  EXPECT_EQ(g.Channel, "#veskzone");
  EXPECT_EQ(g.GameMaster, "Bot");
  EXPECT_NE(g.Key, 0u);
  EXPECT_EQ(g.Page, s.Events.Ev);
  for (const char* n : {"Me", "Bob", "Ann"})
    EXPECT_NE(std::find(g.Players.begin(), g.Players.end(), n), g.Players.end()) << n;
  if (c.outcome == Outcome::Unfinished) {
    EXPECT_EQ(g.End, c.cut);
    EXPECT_EQ(g.Won, Winner::Unknown);
  } else {
    EXPECT_EQ(g.End, GameEnd::Over);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, GameRecordTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

using GameRecordDetail = DecoderTest;

TEST_F(GameRecordDetail, DepartureHoldsNameRoleAndTime) {
  Board({"Bob"});
  Act("AR33");
  Act("AN0");
  Act("AN2");
  Act("AD0");
  Act("O2Мафиози Bob");
  Act("Z Ann Anna");  // a rename reaches the record too
  Act("O1мафиози Anna");
  Act("AR160");
  ASSERT_EQ(view.Games.size(), 1u);
  const auto& d = view.Games[0].Departures;
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].Name, "Bob");
  EXPECT_EQ(d[0].Role, RoleMobster);
  EXPECT_EQ(d[0].Night, 1);
  EXPECT_EQ(d[0].Day, 1);
  EXPECT_EQ(d[1].Name, "Anna");
}

// A hostile list of thousands of names with any bytes: kept as they came, up to the bound.
TEST_F(GameRecordDetail, AbsurdTableIsBounded) {
  std::string list;
  for (int i = 0; i < 3000; ++i) list += ".n\x01\xff'\";" + std::to_string(i) + " ";
  Act("AR33");
  GameAction(s, "AS" + list);
  Act("AR160");
  ASSERT_EQ(view.Games.size(), 1u);
  const GameRecord& g = view.Games[0];
  EXPECT_EQ(g.Players.size(), GameRecorder::kMaxPlayers);
  EXPECT_EQ(g.Players[0], "n\x01\xff'\";0");
}

}  // namespace
