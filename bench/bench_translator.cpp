// SPDX-License-Identifier: GPL-3.0-or-later
// ParseMsg over the shipped template table with a mix of what a game brings: sentences
// of every block, the bot's chatter that no template knows, and NickServ notices.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "logic/bot/translator.h"
#include "logic/state.h"

namespace {

// The first twenty lines are sentences from the table's blocks, and the last four come from the
// bot's chatter and a NickServ notice. Each iteration parses every line once, so the loop below
// and the items count both depend on this array's size, here 24.
const std::string_view kMix[] = {
    "Начинается регистрация в игру! Игра начнется через 90 секунд"_cp,
    "Продолжается регистрация в игру! Игра начнется через 60 секунд"_cp,
    "Вам предлагается роль Доктор. Согласны?"_cp,
    "Наступила ночь. Роли делают ходы..."_cp,
    "Мафия сделала свой ход."_cp,
    "Доктор сделал свой ход."_cp,
    "Ночь закончилась. Наступает день."_cp,
    "Наступил день. Жители выбирают кандидатуру."_cp,
    "Итоги выдвижения: день 5, ночь 2. Голоса: < Bob 3 < Alice 2 "_cp,
    "Выбрана кандидатура гражданина Bob. Голосуйте!"_cp,
    "Alice голосует за казнь. За: 3, против: 1."_cp,
    "Carl голосует против казни. За: 3, против: 2."_cp,
    "Оправдательная речь гражданина Bob. У него 30 секунд."_cp,
    "Окончательное голосование за кандидатуру гражданина Bob. Голосуйте!"_cp,
    "Казнен Доктор Bob."_cp,
    "Ночью погиб Доктор Bob. Его убила мафия."_cp,
    "Живые игроки: [.Bob] [.Alice] [.Carl] [.Dave] [.Eve]"_cp,
    "В игре остались: жители 3 мафиози 1 доктор 1 ."_cp,
    "Игра окончена! Победила мафия!"_cp,
    "Роли игроков: Bob(Доктор) Alice(Мафиози) Carl(Мирный)"_cp,
    // unmatched: they run through the whole table
    "Не забывайте голосовать, господа!"_cp,
    "Сегодня в городе тихо"_cp,
    "Bob, ваш голос учтен"_cp,
    "Password accepted - you are now recognized.",
};

void BM_ParseMsgMix(benchmark::State& state) {
  ClientState s;
  // The table is found from this source file's own path, two folders up and then data/botmsgs.txt,
  // so it is read from the source tree rather than the build folder. If it cannot be loaded, the
  // benchmark is skipped instead of timing empty parses.
  const auto file =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "data" / "botmsgs.txt";
  if (!LoadTemplateFile(s, file.string())) {
    state.SkipWithError("cannot read the shipped table");
    return;
  }
  std::string event;
  size_t matched = 0;
  for (auto _ : state) {
    // Each ParseMsg result is added to `matched`. For example, if 20 of the 24 lines match on each
    // pass, then after N iterations `matched` is 20·N and the counter below shows 20.
    for (std::string_view msg : kMix) matched += ParseMsg(s, msg, event);
    // Keeps the last event text observed, so that the parsing that fills it is not dropped as
    // unused.
    benchmark::DoNotOptimize(event);
  }
  // Items are lines, iterations × 24, so the reported rate is lines parsed per second.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kMix)));
  state.counters["matched"] = benchmark::Counter(static_cast<double>(matched) / state.iterations());
}
BENCHMARK(BM_ParseMsgMix);

}  // namespace

BENCHMARK_MAIN();
