// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/sentences.h"

#include <initializer_list>

#include "logic/irc/irc_names.h"
#include "platform/cp1251.h"

namespace host {
namespace {

std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (auto p : parts) s += p;
  return s;
}
std::string N(int n) {
  return std::to_string(n);
}
// Pads to two digits, so 7 becomes "07" and 12 stays "12"; RoleMoved puts the result in its event
// code.
std::string Two(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// A name in the list of living players: a final "]" would be taken for the list's
// bracket and a final "}" for an escape, so both are written the way clients undo them.
std::string ListedName(std::string_view nick) {
  // Only the last character is checked: "ab}" becomes "ab\}" and "ab]" becomes "ab]]", while "a}]"
  // only has its "]" doubled, because the brace test sees "]"; an empty name stays empty.
  std::string s(nick);
  if (!s.empty() && s.back() == '}') s.insert(s.size() - 1, "\\");
  if (!s.empty() && s.back() == ']') s += ']';
  return s;
}

}  // namespace

namespace say {

// The count of missing players goes both into the text and after the event code, so a client can
// show it without parsing the words.
Sentence Stopped(int missing) {
  return {Cat({"Игра остановлена. Для начала игры не хватает "_cp, N(missing), " человек."_cp}),
          "AR0" + N(missing)};
}
Sentence RegistrationOpens(int seconds) {
  return {Cat({"Начинается регистрация в игру! Игра начнется через "_cp, N(seconds),
               " секунд. Пишите !reg"_cp}),
          "AR1" + N(seconds)};
}
Sentence RegistrationGoesOn(int seconds) {
  return {
      Cat({"Продолжается регистрация в игру! Игра начнется через "_cp, N(seconds), " секунд."_cp}),
      "AR2" + N(seconds)};
}
Sentence RegistrationRunning() {
  return {std::string("Идет регистрация в игру. Пишите !reg"_cp), "AR?"};
}
Sentence Registered() {
  return {std::string("Вы зарегистрированы в игре."_cp), "-registered"};
}
Sentence RegistrationClosed(int players) {
  return {Cat({"Регистрация закончена! Идет раздача ролей. Всего игроков: "_cp, N(players), "."}),
          "AR3" + N(players)};
}
// A mobster is offered a numbered place and the lawyer a fixed phrase, while every other role uses
// its OfferWord. SimBrain::OnPrivate tells these apart by the same openings and reads the word
// only up to the first ".", so an OfferWord containing a period would not be recognised there.
Sentence Offer(Role role, int mafiaNumber) {
  const std::string_view ask = "Принять? (!да / !нет)"_cp;
  if (role == Role::Mobster)
    return {Cat({"Вам предлагается стать мафиози номер "_cp, N(mafiaNumber), ". ", ask}),
            "B0" + N(mafiaNumber)};
  if (role == Role::Lawyer)
    return {Cat({"Вам предлагается стать адвокатом мафии. "_cp, ask}), Cat({"B0", "мафии"_cp})};
  const auto word = Info(role).OfferWord;
  return {Cat({"Вам предлагается роль "_cp, word, ". ", ask}), Cat({"B0", word})};
}
Sentence RoleConfirmed() {
  return {std::string("Роль подтверждена."_cp), "B1"};
}
// SimBrain reads this AssignWord back up to the first "." and matches it against every dealt role.
Sentence Assigned(Role role) {
  const auto word = Info(role).AssignWord;
  return {Cat({"Вам назначена роль: "_cp, word, "."}), Cat({"B2", word})};
}
Sentence RolesDealt() {
  return {std::string("Роли распределены. Игра начинается."_cp), "AR4"};
}
Sentence MafiaList(const std::vector<std::string>& mobsters, std::string_view journalist,
                   std::string_view lawyer) {
  std::string text;
  for (size_t i = 0; i < mobsters.size(); ++i)
    text += (i ? " " : "") + N(static_cast<int>(i + 1)) + "." + mobsters[i];
  if (!journalist.empty()) text += Cat({" Журналист мафии - "_cp, journalist});
  if (!lawyer.empty()) text += Cat({" Адвокат мафии - "_cp, lawyer});
  return {Cat({"Состав мафии: "_cp, text}), "BM" + text};
}

Sentence NightFalls() {
  return {std::string("Наступила ночь. Роли делают ходы."_cp), "AN0"};
}
// Roles whose night move has two verbs get a hint for both the "!" and the "!!" form; every other
// role gets the single-target hint. The event code is the same for all roles.
Sentence YourMove(Role role) {
  std::string how;
  switch (Info(role).Night) {
    case Move::CheckOrKill:
      how = "!Имя - проверить, !!Имя - убить."_cp;
      break;
    case Move::HackOrDuck:
      how = "!Имя - хакнуть, !!Имя - пустить утку."_cp;
      break;
    default:
      how = "Напишите мне !Имя."_cp;
      break;
  }
  return {Cat({"Ваш ход. "_cp, how}), "BQ"};
}
Sentence RoleMoved(Role role) {
  // The event code carries the role's number, zero-padded by Two.
  return {std::string(Info(role).MovedSentence), "AN1 " + Two(Num(role))};
}
Sentence NightEnds() {
  return {std::string("Ночь закончилась."_cp), "AN2"};
}
Sentence Healed(std::string_view nick) {
  return {Cat({"Доктор вылечил "_cp, nick, "."}), Cat({"+N%03 %17 ", nick})};
}
Sentence MafiaMissed() {
  return {std::string("Мафия промахнулась."_cp), "+N%04 %16"};
}
// The Title shown is that of the role the caller passes as the result, and it goes into both the
// text and the event code.
Sentence CheckResult(std::string_view nick, Role shown) {
  return {Cat({"Результат проверки: "_cp, nick, " - ", Info(shown).Title, "."}),
          Cat({"BI", nick, " ", Info(shown).Title})};
}
Sentence LawyerReport(std::string_view nick) {
  const std::string text = Cat({"защищает "_cp, nick});
  return {Cat({"Адвокат сообщает: "_cp, text}), "BA" + text};
}
// The caller's how text is appended after the nick in both the sentence and the event code.
Sentence KilledAtNight(Role role, std::string_view nick, std::string_view how) {
  return {Cat({"Ночью погиб "_cp, Info(role).Title, " ", nick, ". ", how}),
          Cat({"O3", Info(role).Title, " ", nick, " ", how})};
}

Sentence DayBegins() {
  return {std::string("Наступил день. Жители выбирают кандидатуру: !Имя или !!ночь."_cp), "AD0"};
}
Sentence OtherCandidate() {
  return {std::string("Жители решили выбрать другую кандидатуру."_cp), "AD0"};
}
Sentence Argue() {
  return {std::string("Жители долго спорят и расходятся."_cp), Cat({"+D%20 ", "спор"_cp})};
}
// Each nominated player becomes "< nick count ". For example, {("Ann",2),("Bob",1)} with 3 for
// players and 1 for night gives "< Ann 2 < Bob 1 " followed by the total 4 in parentheses. With no
// nominations, a fixed phrase replaces the total. The same groups string is put into the event
// code.
Sentence Tally(int forPlayers, int forNight,
               const std::vector<std::pair<std::string, int>>& votes) {
  std::string groups;
  for (const auto& [nick, n] : votes) groups += "< " + nick + " " + N(n) + " ";
  groups += votes.empty() ? std::string("никто не выдвинут"_cp)
                          : Cat({"(всего "_cp, N(forPlayers + forNight), ")"});
  return {
      Cat({"Итоги выдвижения: день "_cp, N(forPlayers), ", ночь "_cp, N(forNight), ". ", groups}),
      Cat({"ADV", N(forPlayers), " ", N(forNight), " ", groups})};
}
Sentence Candidate(std::string_view nick) {
  return {Cat({"Выбрана кандидатура гражданина "_cp, nick, ". Казнить? (!да / !нет)"_cp}),
          Cat({"AD1", nick})};
}
// Both the text and the event code carry the running counts; the event's prefix and the marker
// before the voter's nick differ between a yes and a no.
Sentence Vote(std::string_view voter, bool yes, int votesFor, int votesAgainst) {
  return {Cat({voter, yes ? " голосует за казнь. За: "_cp : " голосует против казни. За: "_cp,
               N(votesFor), ", против: "_cp, N(votesAgainst), "."}),
          Cat({yes ? "AD+" : "AD-", N(votesFor), " ", N(votesAgainst), yes ? " %17 " : " %16 ",
               voter})};
}
Sentence Defence(std::string_view nick, int seconds) {
  return {Cat({"Оправдательная речь гражданина "_cp, nick, ". Ему дается "_cp, N(seconds),
               " секунд, закончить: !все"_cp}),
          Cat({"AD2", nick, " ", N(seconds)})};
}
Sentence FinalVote(std::string_view nick) {
  return {Cat({"Окончательное голосование за кандидатуру гражданина "_cp, nick,
               ". Казнить? (!да / !нет)"_cp}),
          Cat({"AD3", nick})};
}
Sentence Chosen(std::string_view nick) {
  return {Cat({"Выбор сделан. Жертва: "_cp, nick, "."}), Cat({"AD4", nick})};
}
Sentence Executed(Role role, std::string_view nick) {
  return {Cat({"Казнен "_cp, Info(role).Title, " ", nick, "."}),
          Cat({"O2", Info(role).Title, " ", nick})};
}

// Each name gets a leading "." and a trailing space inside brackets, e.g. "[.Ann .Bob ]", and an
// empty list gives "[]". ListedName keeps a nick's own final "]" or "}" from being read as part of
// this syntax.
Sentence AliveList(const std::vector<std::string>& nicks) {
  std::string list = "[";
  for (const auto& n : nicks) list += "." + ListedName(n) + " ";
  list += "]";
  return {Cat({"Живые игроки: "_cp, list}), "AS" + list};
}
// The counts are summed into the closing total, e.g. {(Mobster,2),(Civilian,5)} ends with 7.
Sentence RoleSummary(const std::vector<std::pair<Role, int>>& counts) {
  std::string text;
  int total = 0;
  for (const auto& [role, n] : counts) {
    text += Cat({Info(role).CountKey, " ", N(n), " "});
    total += n;
  }
  text += Cat({"всего "_cp, N(total)});
  return {Cat({"В игре остались: "_cp, text}), "AP" + text};
}
Sentence Left(Role role, std::string_view nick) {
  return {Cat({"Игру покинул "_cp, Info(role).AssignWord, " ", nick, "."}),
          Cat({"O1", Info(role).AssignWord, " ", nick})};
}
// The event code holds the nick twice, each time between fixed markers.
Sentence RemovedIdle(std::string_view nick) {
  return {Cat({"За неактивность из игры удален мирный житель "_cp, nick, "."}),
          Cat({"M00", nick, " +?%16", nick, "%00%19"})};
}
Sentence Idle() {
  return {std::string("Вы бездействуете слишком долго. Ещё немного, и вас удалят из игры."_cp),
          "BZ"};
}
// The event code keeps both nicks, separated by one space.
Sentence NickChanged(std::string_view from, std::string_view to) {
  return {Cat({"Игрок "_cp, from, " сменил ник на "_cp, to, "."}), Cat({"Z", from, " ", to})};
}
Sentence ReplaceRefused() {
  return {std::string("Запрос на замену отклонен."_cp), "BC0"};
}
Sentence ReplaceAccepted() {
  return {std::string("Запрос на замену принят."_cp), "BC1"};
}

// Winner starts at 1, so kWho is indexed with n - 1 while the event code keeps n itself.
Sentence GameOver(Winner w) {
  static constexpr std::string_view kWho[] = {"Победили мирные жители"_cp, "Победила мафия"_cp,
                                              "Победил маньяк"_cp, "Ничья"_cp};
  const int n = static_cast<int>(w);
  return {Cat({"Игра окончена! "_cp, kWho[n - 1], "."}), "AE0" + N(n)};
}
Sentence Summary(int nights, int days) {
  const std::string text = Cat({"ночей "_cp, N(nights), ", дней "_cp, N(days)});
  return {Cat({"Итог игры: "_cp, text}), "AE1" + text};
}
// Each seat is written as nick(Title), separated by single spaces, and the event code reuses that
// text after its fixed prefix.
Sentence RolesOfPlayers(const std::vector<std::pair<std::string, Role>>& seats) {
  std::string text;
  for (size_t i = 0; i < seats.size(); ++i)
    text += Cat({i ? " " : "", seats[i].first, "(", Info(seats[i].second).Title, ")"});
  return {Cat({"Роли игроков: "_cp, text}), "AE2%24" + text};
}

}  // namespace say

namespace refuse {
// The switch names every Why; the trailing empty string is returned only for a value outside the
// enumeration.
std::string Text(Why why) {
  switch (why) {
    case Why::Unknown:
      return std::string("Не понимаю. Команды игры начинаются с \"!\"."_cp);
    case Why::NotNow:
      return std::string("Сейчас эта команда не к месту."_cp);
    case Why::NotRegistration:
      return std::string("Сейчас регистрации нет."_cp);
    case Why::AlreadyIn:
      return std::string("Вы уже в списке игроков."_cp);
    case Why::NotIn:
      return std::string("Вы не участвуете в этой игре."_cp);
    case Why::GameRunning:
      return std::string("Игра уже идет: подождите конца или предложите замену (!заменю)."_cp);
    case Why::NoSuchPlayer:
      return std::string("Такого живого игрока нет."_cp);
    case Why::NotYourMove:
      return std::string("Сейчас не ваш ход."_cp);
    case Why::NoSecondMove:
      return std::string("У вашей роли один ход: !Имя."_cp);
    case Why::BadAmount:
      return std::string("Сумма заказа - целое число больше нуля."_cp);
    case Why::NoSuchRole:
      return std::string("Этой роли нет за столом."_cp);
    case Why::OrderTaken:
      return std::string("Заказ записан."_cp);
    case Why::NotYourDefence:
      return std::string("Закончить речь может только обвиняемый."_cp);
    case Why::Full:
      return std::string("Мест за столом больше нет."_cp);
  }
  return {};
}
}  // namespace refuse

bool SameNick(std::string_view a, std::string_view b) {
  // Comparison is left entirely to SameIrcName.
  return SameIrcName(a, b);
}

}  // namespace host
