// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games at a practice table on the real server: the game master and five
// simulated players, with the client's own logic and network thread as the sixth
// player. At the end of each game the client's picture must be the host's truth.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "host/host_bot.h"
#include "host/sim_player.h"
#include "logic/actions/card_gestures.h"
#include "logic/actions/commands.h"
#include "logic/board/players.h"
#include "logic/bot/translator.h"
#include "logic/chat/chat_input.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "support/irc_network.h"
#include "support/network_client.h"
#include "support/qt_application.h"
#include "support/source_folder.h"

namespace {

using namespace std::chrono_literals;

IrcNetwork* network = nullptr;

class PracticeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    network = new IrcNetwork;
    ASSERT_TRUE(network->Start()) << "the test network did not start; see " << network->Dir();
  }
  void TearDown() override {
    const std::string dir = network->Dir();
    delete network;
    if (::testing::UnitTest::GetInstance()->Passed()) std::filesystem::remove_all(dir);
    network = nullptr;
  }
};
// The game master runs on Qt's event loop: the application first, the network after it.
const auto* const kApp = ::testing::AddGlobalTestEnvironment(new QtApplication);
const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new PracticeEnvironment);

std::string PlayerFolder(const std::string& nick) {
  const auto dir = std::filesystem::path(network->Dir()) / ("practice-" + nick);
  std::filesystem::create_directories(dir);
  return dir.string();
}

// The client headless on the session driver, playing by a plain policy through the
// same handlers the window's buttons and card double-clicks call. The host's event
// loop runs between the client's turns.
class Player : public HeadlessClient {
 public:
  Player(std::string nick, std::string chan, std::string bot) : HeadlessClient(PlayerFolder(nick)) {
    s.Cfg = {"127.0.0.1", std::to_string(network->Port()), chan, nick, "Secret-pass-42", bot};
    EXPECT_TRUE(LoadTemplateFile(s, ShippedTemplates()));
    BetweenTurns = [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 10); };
    EachTurn = [this] {
      if (Playing) Act(std::chrono::steady_clock::now());
    };
  }

  // Another player still at the table: the departed keep their greyed cards.
  TPL* Other() {
    for (auto& p : s.Players)
      if (p->Name != s.Nick() && p->Name != cp1251::FromUtf8("!ночь") && !p->Departed)
        return p.get();
    return nullptr;
  }

  // Registers, takes the role offered, moves, nominates and votes: once per occasion.
  void Act(std::chrono::steady_clock::time_point now) {
    const int phase = s.Game.Phase;
    const std::string occasion = std::to_string(phase) + "/" + std::to_string(s.Game.NightNo) +
                                 "/" + std::to_string(s.Game.DayNo);
    if (phase == PhaseRegistration && !s.Game.InGame && now - lastReg_ > 1s) {
      lastReg_ = now;
      SB2Click(s);
    }
    if (occasion == done_) return;
    if (phase == PhaseDealing && s.Btn(Button::SBYEs).Enabled) {
      SBYEsClick(s);
    } else if (phase == PhaseMyMove || phase == PhaseDay) {
      TPL* t = Other();
      if (!t) return;
      gestures.Image1Click(t);
      gestures.Image1DblClick(t);
    } else if ((phase == PhaseVote || phase == PhaseFinalVote) && s.Btn(Button::SBYEs).Enabled) {
      SBYEsClick(s);
    } else if (phase == PhaseDefence && s.Btn(Button::SBAll).Enabled) {
      SBAllClick(s);
    } else {
      return;
    }
    done_ = occasion;
  }

  CardGestures gestures{s};
  bool Playing = true;

 private:
  std::chrono::steady_clock::time_point lastReg_{};
  std::string done_;
};

std::string Dd(host::Role r) {
  const int n = host::Num(r);
  return (n < 10 ? "%0" : "%") + std::to_string(n);
}

const host::Seat* SeatOf(const host::GameEngine& e, const std::string& nick) {
  for (const auto& seat : e.Seats())
    if (seat.Nick == nick) return &seat;
  return nullptr;
}

// Whether `nick`'s side won the game.
bool Won(const host::GameResult& r, const std::string& nick) {
  for (const auto& [who, role] : r.Roles) {
    if (who != nick) continue;
    const host::Side side = host::Info(role).Team;
    return (r.Won == host::Winner::Town && side == host::Side::Town) ||
           (r.Won == host::Winner::Mafia && side == host::Side::Mafia) ||
           (r.Won == host::Winner::Maniac && side == host::Side::Maniac);
  }
  return false;
}

// The player left the table the way the game takes a player out: killed or executed.
bool TakenOut(const host::GameResult& r, const std::string& nick) {
  return std::any_of(r.Departures.begin(), r.Departures.end(), [&](const host::Departure& d) {
    return d.Nick == nick && (d.Way == host::How::KilledAtNight || d.Way == host::How::Executed);
  });
}

// What the client shows at every turn of a game, set against the game master's state at
// that moment. The host is ahead of the client, never behind: whatever the client shows
// of the running game must already be true on the host. Each fault is kept once.
class StepCheck {
 public:
  void Check(Player& p, const host::GameEngine& e) {
    const TGame& g = p.s.Game;
    const bool clientPlays = g.Phase >= PhaseDealing && g.Phase != PhaseGameOver;
    if (!clientPlays || !host::GameStage(e.Phase())) return;
    const std::string& me = p.s.Nick();
    if (g.CountsKnown && (g.NightNo > e.Night() || g.DayNo > e.Day()))
      Fault("counts ahead of the bot: night " + std::to_string(g.NightNo) + ", day " +
            std::to_string(g.DayNo));
    for (const auto& c : p.s.Players) {
      const host::Seat* seat = SeatOf(e, c->Name);
      if (c->Departed && seat && seat->Alive) Fault("greyed but alive: " + c->Name);
    }
    const host::Seat* mine = SeatOf(e, me);
    if (g.TookPart && g.Phase != PhaseDealing && mine && mine->Dealt &&
        g.MyRole != host::Num(mine->Plays))
      Fault("own role " + std::to_string(g.MyRole));
    if (p.s.Btn(Button::SB2).Enabled) Fault("register or \"!!\" offered during a game");
    const bool asked = g.Phase == PhaseDealing || g.Phase == PhaseVote || g.Phase == PhaseFinalVote;
    if (p.s.Btn(Button::SBYEs).Enabled && (!asked || g.Departed))
      Fault("yes offered in phase " + std::to_string(g.Phase));
    if (!g.Departed) return;
    // Out of the game: a spectator until it ends.
    if (mine && mine->Alive) Fault("out, but alive on the host");
    for (Button b : {Button::SBYEs, Button::SBNo, Button::SBAll, Button::SBFr, Button::SBCh})
      if (p.s.Btn(b).Enabled) Fault("a button of the living enabled");
    if (ChannelMuted(p.s).empty()) Fault("the departed may speak in the channel");
    const TPL* own = FindPlayer(p.s, me);
    if (!own || !own->Departed) Fault("own card not greyed");
  }
  std::set<std::string> faults;

 private:
  void Fault(const std::string& what) { faults.insert(what); }
};

// What the client knows when a game has just ended, set against the host's record; the
// info bar's lines since `infoFrom` are this game's.
void Compare(Player& p, const host::GameResult& r, size_t infoFrom) {
  const std::string me = p.s.Nick();
  static const char* const kWin[] = {"", "-ПОБЕДА ЖИТЕЛЕЙ!", "-ПОБЕДА МАФИИ!", "-ПОБЕДА МАНЬЯКА!",
                                     "-НИЧЬЯ"};
  const auto& ev = p.s.Events.Ev;
  auto has = [&](const std::string& line) {
    return std::find(ev.begin(), ev.end(), line) != ev.end();
  };
  EXPECT_TRUE(has(cp1251::FromUtf8(kWin[static_cast<int>(r.Won)])));
  // Nights and days as the bot counts them (a new nomination is the same day).
  EXPECT_EQ(p.s.Game.NightNo, r.Nights);
  EXPECT_EQ(p.s.Game.DayNo, r.Days);
  // The player's own role, and every seat's role in the closing list.
  for (const auto& [nick, role] : r.Roles) {
    if (nick == me) {
      EXPECT_EQ(p.s.Game.MyRole, host::Num(role));
    }
    EXPECT_TRUE(has("%24 " + nick + "  %22" + std::string(host::Info(role).Title))) << nick;
  }
  // Who left, in the host's order, each named with the role revealed (before the bot's
  // words of a night death); the board holds the rest.
  size_t from = 0;
  std::set<std::string> gone;
  for (const auto& d : r.Departures) {
    SCOPED_TRACE(d.Nick);
    gone.insert(d.Nick);
    const std::string mark = d.Nick + Dd(d.Seat) + "%19";
    auto it = std::find_if(ev.begin() + static_cast<long>(from), ev.end(),
                           [&](const std::string& l) { return l.find(mark) != std::string::npos; });
    ASSERT_NE(it, ev.end());
    from = static_cast<size_t>(it - ev.begin()) + 1;
  }
  // The final table: every seat in its place, the departed greyed, each role revealed.
  std::set<std::string> living, departed, alive;
  for (auto& c : p.s.Players) {
    EXPECT_NE(c->Name, cp1251::FromUtf8("!ночь"));
    (c->Departed ? departed : living).insert(c->Name);
  }
  for (const auto& [nick, role] : r.Roles) {
    if (!gone.count(nick)) alive.insert(nick);
    const TPL* card = FindPlayer(p.s, nick);
    ASSERT_NE(card, nullptr) << nick;
    EXPECT_EQ(card->RoleIcon, host::Num(role)) << nick;
  }
  EXPECT_EQ(living, alive);
  EXPECT_EQ(departed, gone);
  // The bar: the player's own result from the player's side, or that they left.
  EXPECT_EQ(p.s.Game.Departed, gone.count(me) == 1);
  const std::string info = cp1251::ToUtf8(p.view.Info);
  static const char* const kWords[] = {"", "Победили мирные жители", "Победила мафия",
                                       "Победил маньяк", "Ничья"};
  EXPECT_EQ(info.rfind("&4Игра окончена! &9" + std::string(kWords[static_cast<int>(r.Won)]), 0), 0u)
      << info;
  if (r.Won == host::Winner::Draw) {
    EXPECT_EQ(info.find("Вы победили!"), std::string::npos) << info;
    EXPECT_EQ(info.find("Вы проиграли."), std::string::npos) << info;
  } else {
    EXPECT_NE(info.find(Won(r, me) ? "Вы победили!" : "Вы проиграли."), std::string::npos) << info;
  }
  // The player's own departure was told in the bar with the way the host took them out.
  for (const auto& d : r.Departures) {
    if (d.Nick != me) continue;
    const char* told = d.Way == host::How::KilledAtNight ? "&4Этой ночью Вас убили: &9"
                       : d.Way == host::How::Executed ? "&4Жители казнили Вас."
                       : d.Way == host::How::Left     ? "&4Вы покинули игру."
                                                      : "&4Вы выбыли из игры.";
    const std::string cp = cp1251::FromUtf8(told);
    const auto& calls = p.view.InfoCalls;
    EXPECT_TRUE(std::any_of(calls.begin() + static_cast<long>(infoFrom), calls.end(),
                            [&](const auto& c) { return c.first.rfind(cp, 0) == 0; }))
        << told;
  }
}

enum class Trouble {
  None,
  // The host's own link is cut in the first night: it must come back, close the broken
  // game on the channel and run the games asked for all the same.
  Drop,
  // A guest floods the host with nonsense and misplaced commands, and a player quits in
  // the middle of the game: the game goes on and the client sees the player leave.
  RudeGuests,
};

// Plays `games` games at a table of its own; `enough`, when given, ends the run early once
// it holds for a finished game.
void PlayAt(uint64_t seed, int games, Trouble trouble = Trouble::None,
            const std::function<bool(const host::GameResult&)>& enough = {}) {
  const bool drop = trouble == Trouble::Drop;
  std::string leaver;
  host::HostOptions o;
  o.Port = network->Port();
  // A channel and a game master of its own for each table: services remember both.
  o.Nick = "Bot" + std::to_string(seed);
  o.Channel = "#table" + std::to_string(seed);
  o.Pacing = host::Speed::Fast;
  o.Seed = seed;
  o.Games = games;
  o.MinPlayers = 6;  // the table waits for the client
  for (int i = 0; i < 5; ++i) o.Simulated.push_back("Sim" + std::to_string(i + 1));
  std::vector<host::GameResult> results;
  bool finished = false, held = false;
  host::HostBot bot(
      o, [&](const host::GameResult& r) { results.push_back(r); }, [&] { finished = true; });
  bot.OnTable([&] { held = true; });
  bot.Start();
  Player p("Dasha", o.Channel, o.Nick);
  StepCheck steps;
  p.EachTurn = [&p, &steps, &bot, policy = p.EachTurn] {
    policy();
    steps.Check(p, bot.Engine());
  };
  ASSERT_TRUE(p.RunUntil([&] { return held; }, 10s));
  std::vector<std::unique_ptr<host::SimPlayer>> sims;
  for (int i = 0; i < 5; ++i) {
    sims.push_back(std::make_unique<host::SimPlayer>("127.0.0.1", network->Port(), o.Channel,
                                                     o.Nick, o.Simulated[static_cast<size_t>(i)],
                                                     seed * 10 + i, host::Speed::Fast));
    sims.back()->Start();
  }
  // Simulated players alone open no registration: the first one waits for the person.
  ASSERT_TRUE(p.RunUntil([&] { return bot.Members().Count() == 6; }, 15s));
  EXPECT_EQ(bot.Engine().Phase(), host::Stage::Idle);
  p.session->Conn.SB1Click();
  ASSERT_TRUE(p.RunUntil([&] { return bot.Engine().Phase() == host::Stage::Registration; }, 10s));
  if (trouble == Trouble::RudeGuests) {
    Puppet rude(network->Port(), "Rude", o.Channel);
    ASSERT_TRUE(rude.Ready());
    for (int i = 0; i < 300; ++i) {
      rude.Say("PRIVMSG " + o.Nick + " :" +
               (i % 3   ? "!чепуха"
                : i % 2 ? "!!Sim1"
                        : "!киллер Sim1 abc"));
      rude.Say("PRIVMSG " + o.Channel + " :" + (i % 2 ? "!да" : "!все"));
    }
    ASSERT_TRUE(p.RunUntil([&] { return bot.Engine().Phase() == host::Stage::Nomination; }, 30s))
        << p.view.Info;
    // A simulated player still alive leaves the network mid-game.
    for (const auto& seat : bot.Engine().Seats()) {
      if (!seat.Alive || seat.Nick.rfind("Sim", 0) != 0) continue;
      leaver = seat.Nick;
      sims[static_cast<size_t>(std::stoi(seat.Nick.substr(3)) - 1)]->Stop();
      break;
    }
    ASSERT_FALSE(leaver.empty());
  }
  if (drop) {
    ASSERT_TRUE(p.RunUntil([&] { return p.s.Game.InGame && p.s.Game.NightNo == 1; }, 30s))
        << p.view.Info;
    const size_t before = p.view.InfoCalls.size();
    bot.DropLink();
    // Back on the channel the host stops the broken game ("-m") and opens a registration.
    const std::string stopped = cp1251::FromUtf8("&1ИГРА ОСТАНОВЛЕНА...");
    ASSERT_TRUE(p.RunUntil(
        [&] {
          for (size_t i = before; i < p.view.InfoCalls.size(); ++i)
            if (p.view.InfoCalls[i].first == stopped) return true;
          return false;
        },
        15s))
        << p.view.Info;
    EXPECT_TRUE(results.empty());
  }
  size_t infoFrom = 0;
  bool stoppedEarly = false;
  for (int g = 0; g < games && !stoppedEarly; ++g) {
    SCOPED_TRACE("game " + std::to_string(g + 1));
    ASSERT_TRUE(p.RunUntil([&] { return static_cast<int>(results.size()) > g; }, 45s))
        << p.view.Info;
    // The closing lines follow the winner within the host's pause before the table clears.
    auto closing = [](const std::string& l) { return l.find("  %22") != std::string::npos; };
    ASSERT_TRUE(p.RunUntil(
        [&] {
          const auto& ev = p.s.Events.Ev;
          return p.s.Game.Phase == PhaseGameOver &&
                 std::count_if(ev.begin(), ev.end(), closing) ==
                     static_cast<long>(results[static_cast<size_t>(g)].Roles.size());
        },
        5s));
    EXPECT_TRUE(p.s.Game.InGame || std::any_of(results[static_cast<size_t>(g)].Departures.begin(),
                                               results[static_cast<size_t>(g)].Departures.end(),
                                               [&](auto& d) { return d.Nick == "Dasha"; }));
    Compare(p, results[static_cast<size_t>(g)], infoFrom);
    infoFrom = p.view.InfoCalls.size();
    stoppedEarly = enough && enough(results[static_cast<size_t>(g)]);
    if (!leaver.empty() && g == 0) {
      const auto& d = results[0].Departures;
      EXPECT_TRUE(std::any_of(d.begin(), d.end(), [&](auto& x) {
        return x.Nick == leaver && x.Way == host::How::Left;
      })) << leaver;
    }
    // Everybody at this table plays: nobody is removed for sitting idle.
    for (const auto& d : results[static_cast<size_t>(g)].Departures)
      EXPECT_NE(d.Way, host::How::Removed) << d.Nick;
  }
  for (const auto& f : steps.faults) ADD_FAILURE() << "during a game: " << f;
  if (!stoppedEarly) {
    ASSERT_TRUE(p.RunUntil([&] { return finished; }, 10s));
    // The table is cleared on the channel: the pause; the final table and the result stay.
    ASSERT_TRUE(p.RunUntil([&] { return p.s.Game.Phase == PhaseStopped; }, 5s));
    EXPECT_EQ(p.s.Players.size(), results.back().Roles.size());
    EXPECT_NE(cp1251::ToUtf8(p.view.Info).find("Следующая игра скоро…"), std::string::npos);
    EXPECT_TRUE(p.s.Btn(Button::SB2).Enabled);
  }
  for (auto& s : sims) s->Stop();
  bot.Stop();
  p.session->Conn.SB1Click();
  p.RunUntil([&] { return !p.session->Conn.Linked(); }, 3s);
}

TEST(PracticeTable, TwoGamesOnOneConnection) {
  PlayAt(11, 2);
}
// The client as a player taken out of a game (killed at night or executed) and as a
// winner: games on one table until both have happened, every step checked on the way.
TEST(PracticeTable, OutInOneGameAndWinningAnother) {
  bool out = false, won = false;
  PlayAt(14, 12, Trouble::None, [&](const host::GameResult& r) {
    out = out || TakenOut(r, "Dasha");
    won = won || Won(r, "Dasha");
    return out && won;
  });
  EXPECT_TRUE(out);
  EXPECT_TRUE(won);
}
TEST(PracticeTable, HostLinkDropsMidGame) {
  PlayAt(12, 1, Trouble::Drop);
}
TEST(PracticeTable, RudeGuestAndALeaver) {
  PlayAt(13, 1, Trouble::RudeGuests);
}

}  // namespace
