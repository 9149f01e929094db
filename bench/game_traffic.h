// SPDX-License-Identifier: GPL-3.0-or-later
// Traffic of whole games (joins, names, modes, the bot's sentences, chat, private
// lines, pings) as the client would have logged it, for the benchmarks that feed the
// dispatcher.
#pragma once

#include <string>

#include "platform/cp1251.h"

namespace bench {

// One game of about a hundred lines, as the client would have logged it.
inline std::string Game(int g) {
  // The game number ends every chat line, so the chat of one game differs from the chat of
  // another.
  const std::string n = std::to_string(g);
  std::string u;
  // Every line ends in CR LF, as IRC lines do. Log counts lines by the '\n' alone.
  auto add = [&u](const std::string& line) { u += line + "\r\n"; };
  const char* players[] = {"Anna", "Boris", "Cid", "Dasha", "Egor", "Fedor", "Gleb"};
  // The opening: a join, a names reply with its end, and the channel's modes, before any
  // registration is asked for.
  add(":Dasha!d@h JOIN :#veskzone");
  add(":irc.veskzone.test 353 Dasha = #veskzone :@VeskBot Anna Boris Cid Dasha Egor Fedor Gleb");
  add(":irc.veskzone.test 366 Dasha #veskzone :End of /NAMES list.");
  add(":irc.veskzone.test 324 Dasha #veskzone :+nt");
  add(">>> PRIVMSG #veskzone :!reg");
  add(":VeskBot!v@h PRIVMSG #veskzone :Начинается регистрация в игру! Игра начнется через 90 "
      "секунд");
  add(":VeskBot!v@h MODE #veskzone :+m");
  // One voice line per player, seven in all. The game's end removes them again in the same order.
  for (const char* p : players) add(std::string(":VeskBot!v@h MODE #veskzone +v :") + p);
  add(":VeskBot!v@h PRIVMSG #veskzone :Регистрация закончена! Идет раздача ролей. Всего игроков: "
      "7.");
  add(":VeskBot!v@h PRIVMSG Dasha :Вам назначена роль: катани.");
  // Three rounds of 27 lines each. With 16 lines before them and 12 after, a game has 109 lines.
  for (int night = 0; night < 3; ++night) {
    add(":VeskBot!v@h PRIVMSG #veskzone :Наступила ночь. Роли делают ходы");
    add(":VeskBot!v@h PRIVMSG #veskzone :Катани сделал свой ход");
    add(":VeskBot!v@h PRIVMSG #veskzone :Мафия сделала свой ход");
    add(":VeskBot!v@h PRIVMSG #veskzone :Доктор сделал свой ход");
    add(":VeskBot!v@h PRIVMSG #veskzone :Ночь закончилась");
    add(":VeskBot!v@h PRIVMSG #veskzone :Мафия промахнулась");
    add(":VeskBot!v@h PRIVMSG #veskzone :Наступил день. Жители выбирают кандидатуру");
    // The speaker is players[i % 7] and the one named is players[(i + 3) % 7]. For example, i = 0
    // is Anna naming Dasha, and i = 8 is Boris naming Egor.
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
  // The game is written in UTF-8 and converted once, at the end, as a whole.
  return cp1251::FromUtf8(u);
}

// Whole games are appended until at least `lines` lines are present, so the result can overshoot.
// With 109-line games, 250 requested lines gives three games, 327 lines. Zero gives an empty
// string.
inline std::string Log(size_t lines) {
  std::string log;
  size_t count = 0;
  for (int g = 0; count < lines; ++g) {
    const std::string game = Game(g);
    for (char c : game) count += c == '\n';
    log += game;
  }
  return log;
}

}  // namespace bench
