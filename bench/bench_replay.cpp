// Replay speed: a generated 100,000-line traffic log of whole games (joins, names,
// modes, the bot's sentences, chat, private lines) dispatched as Timer1Timer would.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "logic/bot/translator.h"
#include "logic/irc/irc_session.h"
#include "logic/recording_view.h"
#include "logic/state.h"
#include "platform/cp1251.h"

namespace {

// One game of about a hundred lines, as the client would have logged it.
std::string Game(int g) {
  const std::string n = std::to_string(g);
  std::string u;
  auto add = [&u](const std::string& line) { u += line + "\r\n"; };
  const char* players[] = {"Anna", "Boris", "Cid", "Dasha", "Egor", "Fedor", "Gleb"};
  add(":Dasha!d@h JOIN :#veskzone");
  add(":irc.veskzone.test 353 Dasha = #veskzone :@VeskBot Anna Boris Cid Dasha Egor Fedor Gleb");
  add(":irc.veskzone.test 366 Dasha #veskzone :End of /NAMES list.");
  add(":irc.veskzone.test 324 Dasha #veskzone :+nt");
  add(">>> PRIVMSG #veskzone :!reg");
  add(":VeskBot!v@h PRIVMSG #veskzone :Начинается регистрация в игру! Игра начнется через 90 "
      "секунд");
  add(":VeskBot!v@h MODE #veskzone :+m");
  for (const char* p : players) add(std::string(":VeskBot!v@h MODE #veskzone +v :") + p);
  add(":VeskBot!v@h PRIVMSG #veskzone :Регистрация закончена! Идет раздача ролей. Всего игроков: "
      "7.");
  add(":VeskBot!v@h PRIVMSG Dasha :Вам назначена роль: катани.");
  for (int night = 0; night < 3; ++night) {
    add(":VeskBot!v@h PRIVMSG #veskzone :Наступила ночь. Роли делают ходы");
    add(":VeskBot!v@h PRIVMSG #veskzone :Катани сделал свой ход");
    add(":VeskBot!v@h PRIVMSG #veskzone :Мафия сделала свой ход");
    add(":VeskBot!v@h PRIVMSG #veskzone :Доктор сделал свой ход");
    add(":VeskBot!v@h PRIVMSG #veskzone :Ночь закончилась");
    add(":VeskBot!v@h PRIVMSG #veskzone :Мафия промахнулась");
    add(":VeskBot!v@h PRIVMSG #veskzone :Наступил день. Жители выбирают кандидатуру");
    for (int i = 0; i < 12; ++i)
      add(std::string(":") + players[i % 7] + "!x@h PRIVMSG #veskzone :мне кажется, это " +
          players[(i + 3) % 7] + " " + n);
    add(":Egor!e@h PRIVMSG Dasha :привет, ты кто?");
    add(":Anna!a@h PRIVMSG #veskzone :ACTION думает");
    add(":VeskBot!v@h PRIVMSG #veskzone :Выбрана кандидатура гражданина Cid. ");
    add(":VeskBot!v@h PRIVMSG #veskzone :Anna голосует за казнь. За: 1, против: 0.");
    add(":VeskBot!v@h PRIVMSG #veskzone :Boris голосует против казни. За: 1, против: 1.");
    add(":VeskBot!v@h PRIVMSG #veskzone :Жители долго спорят");
    add(":VeskBot!v@h PRIVMSG #veskzone :Непонятная фраза бота");
    add("PING :irc.veskzone.test");
  }
  add(":VeskBot!v@h PRIVMSG #veskzone :Игра окончена! Победили мирные жители");
  for (const char* p : players) add(std::string(":VeskBot!v@h MODE #veskzone -v :") + p);
  add(":VeskBot!v@h MODE #veskzone :-m");
  add(":Gleb!g@h PART #veskzone :\"bye\"");
  add(":Fedor!f@h QUIT :Quit: sleep");
  add(":Egor!e@h NICK :Egor2");
  return cp1251::FromUtf8(u);
}

std::string Log(size_t lines) {
  std::string log;
  size_t count = 0;
  for (int g = 0; count < lines; ++g) {
    const std::string game = Game(g);
    for (char c : game) count += c == '\n';
    log += game;
  }
  return log;
}

void BM_ReplayLog(benchmark::State& state) {
  const std::string log = Log(100000);
  const std::string templates =
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "botmsgs.txt")
          .string();
  const std::string log2 = (std::filesystem::temp_directory_path() / "bench-log2.txt").string();
  size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = std::make_unique<ClientState>();
    RecordingView view;
    s->view = &view;
    s->Cfg = {"127.0.0.1", "16667", "#veskzone", "Dasha", "secret12", "VeskBot"};
    if (!LoadTemplateFile(*s, templates)) state.SkipWithError("no template table");
    NoLink link;
    IrcSession session(*s, link, log2);
    state.ResumeTiming();
    lines += ReplayLog(*s, session.Dispatch, log);
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove(log2);
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayLog)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
