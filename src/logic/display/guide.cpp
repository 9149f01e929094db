// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/display/guide.h"

#include <array>

#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"
#include "logic/display/markup.h"
#include "logic/state.h"

namespace guide {

using decoder::Cat;
namespace {

// The guide's text for one role, looked up by its role number.
struct RoleText {
  std::string_view side;   // "" where the role keeps to itself
  std::string_view night;  // what the role does at night
  std::string_view howTo;  // how the move is made in this window
};

// Entry r must describe the role titled RoleTitles[r]. The size is kRoleNumbers, so an extra entry
// fails to compile and a missing trailing entry is left with empty texts.
const std::array<RoleText, kRoleNumbers> kRoles = {{
    {"сторона мирных"_cp, "Ночью спит. Днём ищет мафию: предлагает кандидатуру и голосует."_cp,
     "Ночного хода нет: ждите утра."_cp},
    {"сторона мирных"_cp,
     "Ночью проверяет одного игрока (узнаёт, мафия ли он) или стреляет в него."_cp,
     "Когда ведущий скажет «Ваш ход»: двойной щелчок левой кнопкой по карточке (Enter) — "
     "проверить, двойной щелчок правой кнопкой (Shift+Enter) — убить."_cp},
    {"сторона мирных"_cp, "Ночью проверяет одного игрока."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "проверить."_cp},
    {"сторона мирных"_cp,
     "Ночью лечит одного игрока: вылеченный переживает все нападения этой ночи."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "лечить."_cp},
    {"мафия"_cp, "Ночью вместе с другими мафиози выбирает жертву."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "голос за жертву."_cp},
    {"мафия"_cp, "Ночью проверяет игрока: из мафии ли он; ответ слышит вся мафия."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "проверить."_cp},
    {"мафия"_cp, "Ночью защищает игрока: проверка этой ночью покажет его мирным."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "защитить."_cp},
    {"играет сам за себя"_cp, "Ночью убивает одного игрока."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "убить."_cp},
    {""_cp,
     "Ночью убивает одного игрока. Не выбрав сам, выполняет самый дорогой заказ. Кнопка "
     "«Фраза» задаёт слова, которые ведущий скажет утром над жертвой."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "убить."_cp},
    {""_cp,
     "Ночью охраняет игрока и принимает на себя первое нападение на него. Не выбрав сам, "
     "выполняет самый дорогой заказ охраны."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "защитить."_cp},
    {""_cp, "Ночью навещает игрока: его ход этой ночью пропадает."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "отвлечь."_cp},
    {""_cp,
     "Ночью взламывает игрока (узнаёт его настоящую роль) или пускает утку (проверка этого "
     "игрока покажет обратное)."_cp,
     "Когда ведущий скажет «Ваш ход»: двойной щелчок левой кнопкой по карточке (Enter) — "
     "хакнуть, двойной щелчок правой кнопкой (Shift+Enter) — пустить утку."_cp},
    {""_cp,
     "Выбывший игрок, который ещё ходит: ночью навещает игрока, днём может предлагать "
     "кандидатуру."_cp,
     "Двойной щелчок левой кнопкой по карточке (Enter), когда ведущий скажет «Ваш ход», — "
     "навестить."_cp},
}};

// Any number outside the role range gives an empty title instead of an out-of-range index.
std::string_view Title(int role) {
  return IsRoleNumber(role) ? RoleTitles[static_cast<size_t>(role)] : std::string_view();
}

}  // namespace

// Example: a role with a side gives "Title — side. night"; a role with an empty side gives "Title.
// night"; a number outside the range gives "".
std::string RoleSummary(int role) {
  if (!IsRoleNumber(role)) return {};
  const RoleText& t = kRoles[static_cast<size_t>(role)];
  std::string out(Title(role));
  if (!t.side.empty()) out += Cat({" — "_cp, t.side});
  return Cat({out, ". ", t.night});
}

// A number outside the role range gives an empty text, which callers append as nothing.
std::string_view RoleHowTo(int role) {
  return IsRoleNumber(role) ? kRoles[static_cast<size_t>(role)].howTo : std::string_view();
}

bool HasOwnRole(const TGame& game) {
  // The civilian number counts as a role only while InGame, because the picture already shows it
  // before any game; every other valid role number counts as a role even when not in a game.
  return IsRoleNumber(game.MyRole) && (game.MyRole != RoleCivilian || game.InGame);
}

std::string OwnRoleTip(const TGame& game) {
  if (!HasOwnRole(game))
    return std::string(
        "Ваша роль. Её пока нет: запишитесь в игру кнопкой регистрации (R) и примите "
        "предложенную роль кнопкой «ДА». F1 — что делает ваша роль, правила игры — в меню "
        "кнопки настроек."_cp);
  // The summary ends in a newline so that the move hint starts on a line of its own.
  std::string out = Cat({"Ваша роль: "_cp, RoleSummary(game.MyRole), "\n"});
  // The "your move" prefix appears only in PhaseMyMove; the how-to follows in every phase.
  if (game.Phase == PhaseMyMove) out += "Сейчас ваш ход! "_cp;
  out += RoleHowTo(game.MyRole);
  return out;
}

}  // namespace guide
