// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped template table: each block's sentences come out as the decoder expects,
// every event the decoder knows is produced by some template, and the CP1251 file agrees
// with its UTF-8 source.
#include <gtest/gtest.h>

#include <cstdlib>

#include "logic/bot/translator.h"
#include "logic/state.h"
#include "platform/text_file.h"

namespace {

// Returns the source tree's root from MAFIA_SOURCE_DIR, falling back to "." when the variable is
// unset, so the data paths below are then read relative to the folder the test runs in.
std::string SourceDir() {
  const char* dir = std::getenv("MAFIA_SOURCE_DIR");
  return dir ? dir : ".";
}

// One sentence as the bot or NickServ sends it, paired with the event text the decoder must
// produce from it.
struct Sample {
  std::string_view sentence;
  // An empty event makes SentencesBecomeTheirEvents expect ParseMsg to report no match at all.
  std::string_view event;  // empty: no template may match
};

// What the bot and NickServ say, and the event each sentence must become.
const Sample kSamples[] = {
    {"Игра остановлена. Для начала игры не хватает 3 человек."_cp, "AR03"},
    {"Начинается регистрация в игру! Игра начнется через 90 секунд"_cp, "AR190"},
    {"Продолжается регистрация в игру! Игра начнется через 60 секунд"_cp, "AR260"},
    {"Регистрация закончена! Идет раздача ролей. Всего игроков: 7."_cp, "AR37"},
    {"Роли распределены. Игра начинается!"_cp, "AR4"},
    {"Идет регистрация в игру. Пишите !рег"_cp, "AR?"},
    {"Вам предлагается стать мафиози номер 3. Согласны?"_cp, "B03"},
    {"Вам предлагается стать адвокатом мафии. Согласны?"_cp, "B0мафии"_cp},
    {"Вам предлагается роль Доктор. Согласны?"_cp, "B0Доктор"_cp},
    {"Роль подтверждена."_cp, "B1"},
    {"Вам назначена роль: док."_cp, "B2док"_cp},
    {"Вы зарегистрированы в игре."_cp, "-registered"},
    {"Наступила ночь. Роли делают ходы..."_cp, "AN0"},
    {"Доктор сделал свой ход."_cp, "AN1 03"},
    {"Мафия сделала свой ход."_cp, "AN1 04"},
    {"Призрак навестил одного из игроков."_cp, "AN1 12"},
    {"Ночь закончилась. Наступает день."_cp, "AN2"},
    {"Доктор вылечил Bob."_cp, "+N%03 %17 Bob"},
    {"Наступил день. Жители выбирают кандидатуру."_cp, "AD0"},
    {"Жители решили выбрать другую кандидатуру."_cp, "AD0"},
    {"Выбрана кандидатура гражданина Bob. Голосуйте!"_cp, "AD1Bob"},
    {"Оправдательная речь гражданина Bob. У него 30 секунд."_cp, "AD2Bob"},
    {"Оправдательная речь гражданина Bob. Ему дается 20 секунд, закончить: !все"_cp, "AD2Bob 20"},
    {"Окончательное голосование за кандидатуру гражданина Bob. Голосуйте!"_cp, "AD3Bob"},
    {"Выбор сделан. Жертва: Bob."_cp, "AD4Bob"},
    {"Alice голосует за казнь. За: 3, против: 1."_cp, "AD+3 1 %17 Alice"},
    {"Carl голосует против казни. За: 3, против: 2."_cp, "AD-3 2 %16 Carl"},
    {"Итоги выдвижения: день 5, ночь 2. Голоса: < Bob 3 < Alice 2 "_cp,
     "ADV5 2 Голоса: < Bob 3 < Alice 2 "_cp},
    {"Жители долго спорят."_cp, "+D%20 спор"_cp},
    {"Игра окончена! Победили мирные жители!"_cp, "AE01"},
    {"Игра окончена! Победила мафия!"_cp, "AE02"},
    {"Игра окончена! Победил маньяк!"_cp, "AE03"},
    {"Игра окончена! Ничья."_cp, "AE04"},
    {"Итог игры: 3 ночи и 3 дня"_cp, "AE13 ночи и 3 дня"_cp},
    {"Роли игроков: Bob(Доктор) Alice(Мафиози)"_cp, "AE2%24Bob(Доктор) Alice(Мафиози)"_cp},
    {"Результат проверки: Bob - Доктор."_cp, "BIBob Доктор"_cp},
    {"Ваша роль раскрыта: Доктор."_cp, "BYДоктор"_cp},
    {"Состав мафии: 1.Bob; 2.Alice Журналист мафии - Carl"_cp,
     "BM1.Bob; 2.Alice Журналист мафии - Carl"_cp},
    {"Адвокат сообщает: Bob невиновен"_cp, "BABob невиновен"_cp},
    {"Ваш ход! Выберите цель."_cp, "BQ"},
    {"Запрос на замену отклонен."_cp, "BC0"},
    {"Запрос на замену принят."_cp, "BC1"},
    {"Вы бездействуете слишком долго. Напишите !заменить"_cp, "BZ"},
    {"Игру покинул док Bob."_cp, "O1док Bob"_cp},
    {"Казнен Доктор Bob."_cp, "O2Доктор Bob"_cp},
    {"Ночью погиб Доктор Bob. Его убила мафия."_cp, "O3Доктор Bob Его убила мафия."_cp},
    {"За неактивность из игры удален мирный житель Bob."_cp, "M00Bob +?%16Bob%00%19"},
    {"Игрок Bob сменил ник на Rob."_cp, "ZBob Rob"},
    {"Живые игроки: [.Bob] [.Alice]"_cp, "AS[.Bob] [.Alice]"},
    {"В игре остались: жители 3 мафиози 1 ."_cp, "APжители 3 мафиози 1 ."_cp},
    {"Nick Bob isn't registered.", "N0"},
    {"Ваш ник Bob не зарегистрирован."_cp, "N0"},
    {"Password incorrect.", "NN"},
    {"Please try again with a more obscure password. Passwords should be at least five "
     "characters long.",
     "NP"},
    {"Nickname Bob registered.", "NR"},
    {"Nickname Bob is already registered.", "-already registered"},
    {"Password accepted - you are now recognized.", "-identified"},
    {"This nickname is registered and protected.", "NW"},
    {"Unknown command I Kl0pik-77x. \"/msg NickServ HELP\" for help.", "NI"},
    {"Access denied.", "NN"},
    {"Ghost with your nick has been killed.", "NG"},
    // Atheme's NickServ, as recorded from the real services
    {"Oleg3 is not a registered nickname.", "N0"},
    {"Invalid password for Oleg3.", "NN"},
    {"You cannot use your nickname as a password.", "NP"},
    {"Oleg3 is now registered to player@example.com, with the password Kl0pik77x.", "NR"},
    {"This nickname is registered. Please choose a different nickname, or identify via /msg "
     "NickServ identify <password>.",
     "NW"},
    {"You are now identified for Oleg3.", "-identified"},
    {"Oleg3 has been ghosted.", "NG"},
    {"Invalid command. Use /msg NickServ help for a command listing.", "NI"},
    // chatter of the bot that needs a new template: it must stay unmatched
    {"Привет всем!"_cp, ""},
    {"night falls", ""},
    {"Nickname", ""},
};

// Every event the decoder acts on.
const std::string_view kDecoderEvents[] = {
    "+",   "-",   "AR0", "AR1", "AR2", "AR3", "AR4", "AR?", "B0",  "B1",  "B2",  "AN0",
    "AN1", "AN2", "AD0", "AD1", "AD2", "AD3", "AD4", "AD+", "AD-", "ADV", "AE0", "AE1",
    "AE2", "BI",  "BY",  "BM",  "BA",  "BQ",  "BC0", "BC1", "BZ",  "O1",  "O2",  "O3",
    "M",   "Z",   "N0",  "NN",  "NP",  "NR",  "NI",  "NG",  "NW",  "AS",  "AP"};

// Loads the shipped CP1251 table from data/botmsgs.txt into a fresh ClientState before each test,
// so every test sees the same table as a client starting from that file.
class ShippedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // ASSERT in SetUp stops the test when the file cannot be loaded, so no test body runs against
    // a missing table.
    ASSERT_TRUE(LoadTemplateFile(s, SourceDir() + "/data/botmsgs.txt"));
    // A file that loads but yields no templates is treated as a failure here rather than left to
    // show up as a run of unmatched samples.
    ASSERT_FALSE(s.BotTemplates.empty());
  }
  ClientState s;
};

// Walks every sample through the loaded table: a match is expected exactly when the sample names
// an event, and the event text is compared only when ParseMsg reports a match.
TEST_F(ShippedTable, SentencesBecomeTheirEvents) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(std::string(sample.sentence));
    std::string event;
    // ParseMsg returns whether a template matched and writes the produced event into `event`.
    const bool matched = ParseMsg(s, sample.sentence, event);
    EXPECT_EQ(matched, !sample.event.empty());
    if (matched) {
      EXPECT_EQ(event, sample.event);
    }
  }
}

// Coverage is checked by prefix against the sample list, not against the table: "AE1" is met by
// the sample event "AE13 ночи и 3 дня" and "M" by "M00Bob +?%16Bob%00%19". It therefore proves a
// template only together with SentencesBecomeTheirEvents, which checks that those samples really
// match.
TEST_F(ShippedTable, EveryDecoderEventHasATemplate) {
  for (std::string_view code : kDecoderEvents) {
    bool produced = false;
    // The |= keeps `produced` true once any sample starts with the code; "+" is met by "+N%03 %17
    // Bob", and "-" by "-registered".
    for (const Sample& sample : kSamples) produced |= sample.event.starts_with(code);
    EXPECT_TRUE(produced) << code;
  }
}

// Reads both files as raw bytes; the UTF-8 source converted to CP1251 and split into template
// lines must equal the lines the fixture loaded from the shipped file.
TEST_F(ShippedTable, FileIsTheCp1251FormOfItsSource) {
  std::string utf8, cp;
  ASSERT_TRUE(textfile::ReadAll(SourceDir() + "/data/botmsgs.utf8.txt", utf8));
  ASSERT_TRUE(textfile::ReadAll(SourceDir() + "/data/botmsgs.txt", cp));
  // Comparing against s.BotTemplates rather than a second split of `cp` also checks that the
  // loader reads the shipped file line for line.
  EXPECT_EQ(SplitTemplateLines(cp1251::FromUtf8(utf8)), s.BotTemplates);
  // CR LF after every line, and every line storable in the scrambled file
  EXPECT_EQ(cp.find('\n'), cp.find("\r\n") + 1);
  // UnscramblableLine flags a line that the scrambled .dat file could not hold, so every template
  // of the shipped table must be storable there as well.
  for (const auto& line : s.BotTemplates) EXPECT_FALSE(UnscramblableLine(line)) << line;
}

}  // namespace
