// SPDX-License-Identifier: GPL-3.0-or-later
// mafia-host: a game master for a practice table, with simulated players if asked.
//   mafia-host --server HOST --port PORT --chan CHANNEL --nick BOTNAME
//              [--players N] [--pace relaxed|normal|fast] [--no-wait] [--seed N] [--games N]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "host/host_bot.h"
#include "host/sim_player.h"
#include "platform/end_request.h"

namespace {

// Nicknames of the simulated players, then numbered ones for larger tables.
const char* const kNames[] = {"Anna", "Boris", "Vera",  "Gleb", "Dina", "Egor",
                              "Zoya", "Ilya",  "Klara", "Lev",  "Mila", "Nikita"};

struct Table {
  host::HostOptions Host;
  int Players = 0;
};

// The command line, or exits with a short message.
Table ParseCommandLine(const QCoreApplication& app) {
  QCommandLineParser p;
  p.setApplicationDescription(QStringLiteral("A game master of the party game on an IRC channel."));
  p.addHelpOption();
  const QCommandLineOption server(QStringLiteral("server"), QStringLiteral("IRC server."),
                                  QStringLiteral("HOST"), QStringLiteral("127.0.0.1"));
  const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("IRC port."),
                                QStringLiteral("PORT"), QStringLiteral("6667"));
  const QCommandLineOption chan(QStringLiteral("chan"), QStringLiteral("Game channel."),
                                QStringLiteral("CHANNEL"), QStringLiteral("#veskzone"));
  const QCommandLineOption nick(QStringLiteral("nick"),
                                QStringLiteral("The game master's nickname."),
                                QStringLiteral("BOTNAME"), QStringLiteral("DoMiVex"));
  const QCommandLineOption players(QStringLiteral("players"),
                                   QStringLiteral("Simulated players to bring."),
                                   QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption pace(
      QStringLiteral("pace"),
      QStringLiteral("Phase lengths: relaxed (twice normal, for learning), normal, or fast "
                     "(tests and demonstrations)."),
      QStringLiteral("PACE"), QStringLiteral("normal"));
  const QCommandLineOption fast(QStringLiteral("fast"), QStringLiteral("The same as --pace fast."));
  const QCommandLineOption noWait(
      QStringLiteral("no-wait"),
      QStringLiteral("Open the first registration at once, without waiting for a player who is "
                     "not simulated (tables of simulated players only)."));
  const QCommandLineOption seed(QStringLiteral("seed"),
                                QStringLiteral("Seed of every random choice."), QStringLiteral("N"),
                                QStringLiteral("1"));
  const QCommandLineOption games(QStringLiteral("games"),
                                 QStringLiteral("Stop after N games (0: never)."),
                                 QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption minPlayers(QStringLiteral("min-players"),
                                      QStringLiteral("Players needed to start a game."),
                                      QStringLiteral("N"), QStringLiteral("4"));
  p.addOptions({server, port, chan, nick, players, pace, fast, noWait, seed, games, minPlayers});
  p.process(app);

  auto fail = [](const char* why) {
    std::fprintf(stderr, "mafia-host: %s\n", why);
    std::exit(2);
  };
  auto number = [&](const QCommandLineOption& o, long long lo, long long hi) {
    bool ok = false;
    const long long v = p.value(o).toLongLong(&ok);
    if (!ok || v < lo || v > hi) {
      std::fprintf(stderr, "mafia-host: --%s wants a whole number from %lld to %lld\n",
                   qPrintable(o.names().first()), lo, hi);
      std::exit(2);
    }
    return v;
  };
  Table t;
  host::HostOptions& o = t.Host;
  o.Server = p.value(server).toStdString();
  o.Port = static_cast<int>(number(port, 1, 65535));
  o.Channel = p.value(chan).toStdString();
  o.Nick = p.value(nick).toStdString();
  const auto speed = host::SpeedNamed(p.value(pace).toStdString());
  if (!speed) fail("--pace is relaxed, normal or fast");
  o.Pacing = p.isSet(fast) ? host::Speed::Fast : *speed;
  o.WaitForPerson = !p.isSet(noWait);
  o.Seed = static_cast<uint64_t>(number(seed, 0, 1LL << 62));
  o.Games = static_cast<int>(number(games, 0, 1000000));
  o.MinPlayers = static_cast<int>(number(minPlayers, 2, 20));
  t.Players = static_cast<int>(number(players, 0, 19));
  if (o.Channel.empty() || o.Channel[0] != '#' || o.Nick.empty())
    fail("--chan must start with # and --nick must not be empty");
  for (int i = 0; i < t.Players; ++i)
    o.Simulated.push_back(i < 12 ? kNames[i] : "Player" + std::to_string(i + 1));
  // The nickname's NickServ password comes from the environment, never the command line
  // (which other users of the machine can read); without it each run makes its own.
  if (const char* pass = std::getenv("MAFIA_HOST_PASS")) o.Password = pass;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("mafia-host"));
  const Table t = ParseCommandLine(app);
  const host::HostOptions& o = t.Host;

  std::vector<std::unique_ptr<host::SimPlayer>> sims;
  std::function<void()> closeTable;
  host::HostBot bot(
      o,
      [](const host::GameResult& r) {
        std::printf("%s\n", host::ResultLine(r).c_str()), std::fflush(stdout);
      },
      [&] { closeTable(); });
  closeTable = [&] {
    for (auto& s : sims) s->Stop();
    bot.Stop();
    QTimer::singleShot(300, &app, &QCoreApplication::quit);
  };
  for (int i = 0; i < t.Players; ++i)
    sims.push_back(std::make_unique<host::SimPlayer>(
        o.Server, o.Port, o.Channel, o.Nick, o.Simulated[static_cast<size_t>(i)],
        o.Seed * 1000 + static_cast<uint64_t>(i) + 1, o.Pacing));
  // Asked to end (SIGTERM, SIGINT, SIGHUP; Ctrl+C or the console closed on Windows): the
  // players and the host say QUIT first.
  if (!platform::ListenForEndRequests(&app, [&](platform::EndRequest) { closeTable(); }))
    std::fprintf(stderr, "mafia-host: cannot listen for the system's end requests\n");
  // The players come once the game master holds the channel, so that they hear the
  // first registration open.
  bool seated = false;
  bot.OnTable([&] {
    if (std::exchange(seated, true)) return;
    for (auto& s : sims) s->Start();
  });
  bot.Start();
  const int rc = app.exec();
  platform::EndRequestServed();
  return rc;
}
