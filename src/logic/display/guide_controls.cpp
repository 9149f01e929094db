// SPDX-License-Identifier: GPL-3.0-or-later
// Tips of the window's controls, worked out from the state at the moment they are shown.
#include <array>

#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"
#include "logic/display/guide.h"
#include "logic/state.h"

namespace guide {

using decoder::Cat;
namespace {

// The phases in which the accused card takes ДА and НЕТ votes.
bool Voting(uint8_t phase) {
  return phase == PhaseVote || phase == PhaseDefence || phase == PhaseFinalVote;
}

std::string_view SB2Tip(const ClientState& s) {
  // The same tests as the click itself, in the same order.
  if (s.Game.InGame) return "Выйти из игры (в канал уходит «!unreg»)."_cp;
  // Reached only when the player is not in a game: a stopped game offers a new registration, and
  // any other phase offers to sign up.
  if (s.Game.Phase == PhaseStopped)
    return "Начать новую регистрацию: игра не идёт (в канал уходит «!!»)."_cp;
  return "Записаться в игру (в канал уходит «!reg»). Запись открыта, пока идёт регистрация."_cp;
}

// During dealing the two buttons answer the role on offer; in every other phase they are votes on
// the accused.
std::string_view AnswerTip(const ClientState& s, bool yes) {
  if (s.Game.Phase == PhaseDealing)
    return yes ? "ДА: принять роль, которую предлагает ведущий."_cp
               : "НЕТ: отказаться от предложенной роли; её предложат другому."_cp;
  return yes ? "ДА: голосовать за казнь обвиняемого (как двойной щелчок по его карточке)."_cp
             : "НЕТ: голосовать против казни обвиняемого (как двойной щелчок правой кнопкой по "
               "его карточке)."_cp;
}

}  // namespace

std::string_view ButtonKey(Button b) {
  // Looked up by the button's underlying value: 0 gets F2, 1 gets F3, and so on; a value of 7 or
  // more, such as Count, gets no key.
  static constexpr std::array<std::string_view, 7> kKeys = {"F2", "F3", "F4", "F5",
                                                            "F6", "F7", "F8"};
  const auto i = static_cast<size_t>(b);
  return i < kKeys.size() ? kKeys[i] : std::string_view();
}

// Only these six controls have keys; every other control gets an empty key, to which WithKey adds
// nothing.
std::string_view ControlKey(Control c) {
  switch (c) {
    case Control::MyRole:
      return "F1";
    case Control::Rules:
      return "Shift+F1";
    case Control::Settings:
      return "F9";
    case Control::Debug:
      return "Ctrl+Shift+D";
    case Control::SBPrev:
      return "Ctrl+PgUp";
    case Control::SBNext:
      return "Ctrl+PgDown";
    default:
      return {};
  }
}

// Example: tip T and key "F2" give "T [F2]"; with an empty key, T is returned unchanged.
std::string WithKey(std::string_view tip, std::string_view key) {
  if (key.empty()) return std::string(tip);
  return Cat({tip, " [", key, "]"});
}

std::string ButtonTip(const ClientState& s, Button b) {
  return WithKey(ButtonText(s, b), ButtonKey(b));
}

std::string ButtonText(const ClientState& s, Button b) {
  switch (b) {
    case Button::SB1:
      // When the first button shows image 1 the tip offers to disconnect; any other image offers
      // to connect.
      return std::string(s.Buttons[0].Image == 1
                             ? "Отключиться от сервера игры."_cp
                             : "Подключиться к серверу игры (сервер и имя — в настройках)."_cp);
    case Button::SB2:
      return std::string(SB2Tip(s));
    case Button::SBYEs:
      return std::string(AnswerTip(s, true));
    case Button::SBNo:
      return std::string(AnswerTip(s, false));
    case Button::SBAll:
      return std::string(
          "Все: закончить свою оправдательную речь раньше времени (в канал уходит «!все»)."_cp);
    // The replacement tip depends on whether the player is in the game: asking to be replaced, or
    // offering to replace someone.
    case Button::SBCh:
      return std::string(
          s.Game.InGame
              ? "Замена: попросить ведущего передать ваше место другому игроку («!замена»)."_cp
              : "Замена: предложить себя вместо игрока, который уходит («!заменю»). Кнопка "
                "вернётся примерно через 20 секунд."_cp);
    case Button::SBFr:
      return std::string(
          "Фраза: слова, которые ведущий скажет утром над вашей жертвой («!фраза текст»). "
          "Доступна во время вашего ночного хода."_cp);
    // Count is not a real button; it leaves the switch and gets an empty text.
    case Button::Count:
      break;
  }
  return {};
}

std::string_view ControlTip(Control c) {
  switch (c) {
    case Control::Settings:
      return "Настройки: сервер, имя, пароль. В меню кнопки — правила игры и окно отладки."_cp;
    case Control::Rules:
      return "Правила игры: фазы, роли, кто побеждает и как играть в этом окне."_cp;
    case Control::MyRole:
      return "Моя роль: что она делает этой ночью и как сделать ход в этом окне."_cp;
    case Control::Debug:
      return "Окно отладки: весь обмен с сервером и строка для своей команды IRC."_cp;
    case Control::SBPrev:
      return "Предыдущая игра: страница событий прошлой игры."_cp;
    case Control::SBNext:
      return "Следующая страница событий; с последней — к событиям идущей игры."_cp;
    case Control::EventsTab:
      return "События игры: ночи, дни, голосования, кто выбыл."_cp;
    case Control::UsersTab:
      return "Люди в канале; двойной щелчок открывает личную переписку."_cp;
    case Control::PrivateTab:
      return "Личная переписка с выбранным человеком."_cp;
    case Control::Board:
      return "Игроки за столом. Щелчок выбирает карточку, двойной щелчок — ход или голос, "
             "правая кнопка — меню карточки. С клавиатуры: стрелки, Enter, Shift+Enter, "
             "клавиша меню."_cp;
    case Control::ChatInput:
      return "Сообщение в канал; Enter отправляет."_cp;
    case Control::ChatMemo:
      return "Разговор в канале. Фразы ведущего, которые клиент не понял, начинаются с «-»."_cp;
    case Control::RolesPanel:
      return "Роли в игре и сколько у каждой игроков; итог — все живые. Ночью на чёрном — "
             "роли, которые ещё не сходили."_cp;
    case Control::InfoBar:
      return "Что происходит сейчас и чего ждут от вас."_cp;
    case Control::Clock:
      return "Фаза игры и, пока идёт регистрация, сколько секунд до начала."_cp;
    case Control::ConversationInput:
      return "Личное сообщение выбранному человеку; Enter отправляет."_cp;
  }
  // Reached only for a value that is none of the listed enumerators.
  return {};
}

// Built in order: the name, "(это вы)" for the player's own card, the number if above 0, the
// marked role if valid, a period, the double-click action when there is one, then the menu line.
std::string CardTip(const ClientState& s, const TPL& card) {
  std::string out(card.Name);
  // The special night card shows a plain word instead of its internal name.
  if (card.Name == kNightCardName) out = "Ночь"_cp;
  if (card.IsMe) out += " (это вы)"_cp;
  if (card.Number > 0) out += Cat({", номер "_cp, std::to_string(card.Number)});
  if (IsRoleNumber(card.RoleIcon))
    out += Cat({", роль: "_cp, RoleTitles[static_cast<size_t>(card.RoleIcon)]});
  out += ".";
  // A ghost can act even though it is not InGame.
  const bool acts = s.Game.InGame || s.Game.MyRole == RoleGhost;
  std::string_view what;
  // The order of the tests matters: in the day, suggesting someone wins. A vote applies only to a
  // player in the game, and only on the card object that AccusedCard points to (compared by
  // address). The night-move hint needs a valid own role.
  if (acts && s.Game.Phase == PhaseDay)
    what = card.Name == kNightCardName ? "Двойной щелчок — предложить ночь вместо казни."_cp
                                       : "Двойной щелчок — предложить на казнь."_cp;
  else if (s.Game.InGame && Voting(s.Game.Phase) && &card == s.AccusedCard)
    what = "Обвиняемый. Двойной щелчок — ДА (казнить), правой кнопкой — НЕТ."_cp;
  else if (acts && s.Game.Phase == PhaseMyMove && IsRoleNumber(s.Game.MyRole))
    what = RoleHowTo(s.Game.MyRole);
  if (!what.empty()) out += Cat({"\n", what});
  out += "\nПравая кнопка — меню: пометить роль, заказ, сообщения."_cp;
  return out;
}

std::string RolesCellTip(const ClientState& s, int role) {
  if (!IsRoleNumber(role)) return {};
  // RoleMarks set for a role means it has not yet moved tonight; that note is left out in the day.
  const int32_t count = s.RoleCounts[static_cast<size_t>(role)];
  std::string out =
      Cat({RoleTitles[static_cast<size_t>(role)], ": "_cp, std::to_string(count), "."});
  if (s.RoleMarks[static_cast<size_t>(role)] && s.Game.Phase != PhaseDay)
    out += " Этой ночью ещё не сходил."_cp;
  // Example: two players in a role give "Title: 2." and then, on a new line, the role's summary.
  return Cat({out, "\n", RoleSummary(role)});
}

std::string_view MarkItemCaption(int role) {
  // A negative role is the menu item that removes the mark; any other number outside the role
  // range gives an empty caption.
  if (role < 0) return "Снять пометку"_cp;
  return IsRoleNumber(role) ? RoleTitles[static_cast<size_t>(role)] : std::string_view();
}

}  // namespace guide
