// Whole games at a practice table on the real server: the game master and five
// simulated players, with the client's own logic and network thread as the sixth
// player. At the end of each game the client's picture must be the host's truth.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <filesystem>

#include "host/host_bot.h"
#include "host/sim_player.h"
#include "logic/actions/card_gestures.h"
#include "logic/actions/commands.h"
#include "logic/board/players.h"
#include "logic/bot/translator.h"
#include "logic/state.h"
#include "platform/cp1251.h"
#include "support/headless_client.h"
#include "support/irc_network.h"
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

  TPL* Other() {
    for (auto& p : s.Players)
      if (p->Name != s.Nick() && p->Name != cp1251::FromUtf8("!ночь")) return p.get();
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

// What the client knows when a game has just ended, set against the host's record.
void Compare(Player& p, const host::GameResult& r) {
  const std::string me = p.s.Nick();
  static const char* const kWin[] = {"", "-ПОБЕДА ЖИТЕЛЕЙ!", "-ПОБЕДА МАФИИ!", "-ПОБЕДА МАНЬЯКА!",
                                     "-НИЧЬЯ"};
  const auto& ev = p.s.Events.Ev;
  auto has = [&](const std::string& line) {
    return std::find(ev.begin(), ev.end(), line) != ev.end();
  };
  EXPECT_TRUE(has(cp1251::FromUtf8(kWin[static_cast<int>(r.Won)])));
  EXPECT_EQ(p.s.Game.NightNo, r.Nights);
  EXPECT_EQ(p.s.Game.DayNo, r.Nominations);
  // The player's own role, and every seat's role in the closing list.
  for (const auto& [nick, role] : r.Roles) {
    if (nick == me) {
      EXPECT_EQ(p.s.Game.MyRole, host::Num(role));
    }
    EXPECT_TRUE(has("%24 " + nick + "  %22" + std::string(host::Info(role).Title))) << nick;
  }
  // Who left, in the host's order, each with the role revealed; the board holds the rest.
  size_t from = 0;
  std::set<std::string> gone;
  for (const auto& d : r.Departures) {
    SCOPED_TRACE(d.Nick);
    gone.insert(d.Nick);
    const std::string mark = d.Nick + Dd(d.Seat) + "%19";
    auto it =
        std::find_if(ev.begin() + static_cast<long>(from), ev.end(), [&](const std::string& l) {
          return l.size() >= mark.size() &&
                 l.compare(l.size() - mark.size(), mark.size(), mark) == 0;
        });
    ASSERT_NE(it, ev.end());
    from = static_cast<size_t>(it - ev.begin()) + 1;
  }
  std::set<std::string> board, alive;
  for (auto& c : p.s.Players)
    if (c->Name != cp1251::FromUtf8("!ночь")) board.insert(c->Name);
  for (const auto& [nick, role] : r.Roles)
    if (!gone.count(nick)) alive.insert(nick);
  EXPECT_EQ(board, alive);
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

void PlayAt(uint64_t seed, int games, Trouble trouble = Trouble::None) {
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
  for (int g = 0; g < games; ++g) {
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
    Compare(p, results[static_cast<size_t>(g)]);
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
  ASSERT_TRUE(p.RunUntil([&] { return finished; }, 10s));
  // The table is cleared: no game, no board.
  ASSERT_TRUE(p.RunUntil([&] { return p.s.Game.Phase == PhaseStopped; }, 5s));
  EXPECT_TRUE(p.s.Players.empty());
  for (auto& s : sims) s->Stop();
  bot.Stop();
  p.session->Conn.SB1Click();
  p.RunUntil([&] { return !p.session->Conn.Linked(); }, 3s);
}

TEST(PracticeTable, TwoGamesOnOneConnection) {
  PlayAt(11, 2);
}
TEST(PracticeTable, HostLinkDropsMidGame) {
  PlayAt(12, 1, Trouble::Drop);
}
TEST(PracticeTable, RudeGuestAndALeaver) {
  PlayAt(13, 1, Trouble::RudeGuests);
}

}  // namespace
