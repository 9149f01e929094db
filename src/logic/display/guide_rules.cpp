// SPDX-License-Identifier: GPL-3.0-or-later
// The rules page and the plain sentences behind event lines.
#include <optional>

#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"
#include "logic/display/guide.h"
#include "logic/display/markup.h"

namespace guide {

using decoder::Cat;
namespace {

constexpr int kDepartedPicture = 19;  // grave: the line of a player who left the game
constexpr int kExclamation = 16;
constexpr int kGhostPicture = 12;
constexpr int kArrow = 21;

// The words a picture of an event line stands for; roles by their titles.
std::string_view PictureWords(int icon) {
  // Role numbers are checked first, so an icon in the role range never reaches the switch below.
  if (IsRoleNumber(icon)) return RoleTitles[static_cast<size_t>(icon)];
  // Other pictures stand for joining words; any unknown picture gives an empty text and simply
  // drops out of the sentence.
  switch (icon) {
    case 17:
      return " — оправдательная речь"_cp;
    case 19:
      return " — выбыл из игры"_cp;
    case 20:
      return "Голосование о казни"_cp;
    case 21:
      return " -> "_cp;
    case 22:
      return " — роль: "_cp;
    default:
      return {};
  }
}

// Blanks collapsed and trimmed, so that words joined from pieces read as one sentence.
std::string Tidy(std::string_view text) {
  // Example: "  a  b " becomes "a b".
  std::string out;
  for (const char c : text) {
    // A blank is skipped at the start and after another blank, so runs of blanks collapse to one.
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A departure line: [cause][pictures] name, role picture, grave. The victim and the
// role first, then the cause; nullopt when the line is not of that shape.
std::optional<std::string> Departure(const std::vector<markup::EventPiece>& p) {
  // The line must end with text (the name), a role icon and the grave; anything shorter or of
  // another shape is not a departure.
  const size_t n = p.size();
  if (n < 3 || p[n - 1].kind != markup::EventPiece::Icon || p[n - 1].icon != kDepartedPicture)
    return std::nullopt;
  if (p[n - 2].kind != markup::EventPiece::Icon || !IsRoleNumber(p[n - 2].icon) ||
      p[n - 3].kind != markup::EventPiece::Text)
    return std::nullopt;
  std::string cause;
  // Every piece before the name goes into the cause: text as written, and pictures by their words.
  for (size_t i = 0; i + 3 < n; ++i) {
    if (p[i].kind == markup::EventPiece::Text) cause += p[i].text;
    // the ghost, the arrow and the exclamation mark only lead to the name
    else if (p[i].icon != kGhostPicture && p[i].icon != kArrow && p[i].icon != kExclamation)
      cause += PictureWords(p[i].icon);
  }
  // Example: pieces "A", " Bob ", a role icon and the grave give "Bob (title) выбыл из игры: A";
  // with nothing before the name the sentence is "Bob (title) выбыл из игры.".
  std::string out = Cat({Tidy(p[n - 3].text), " ("_cp,
                         RoleTitles[static_cast<size_t>(p[n - 2].icon)], ") выбыл из игры"_cp});
  cause = Tidy(cause);
  return cause.empty() ? out + "." : Cat({out, ": ", cause});
}

}  // namespace

std::string EventSentence(std::string_view line) {
  const markup::EventLine parsed = markup::ParseEventLine(line);
  std::string out;
  if (auto departure = Departure(parsed.pieces)) {
    out = std::move(*departure);
  } else {
    // For any other line, pieces are joined in order, with text as written and pictures as words,
    // then tidied.
    for (const markup::EventPiece& piece : parsed.pieces)
      out += piece.kind == markup::EventPiece::Text ? std::string_view(piece.text)
                                                    : PictureWords(piece.icon);
    out = Tidy(out);
  }
  // A hint tail goes on its own line, or stands alone when nothing else was built; an empty tail
  // is ignored.
  if (const auto tail = markup::HintTail(line); tail && !tail->empty())
    out += out.empty() ? std::string(*tail) : Cat({"\n", *tail});
  return out;
}

namespace {

// Each paragraph's first value is an IL picture index, or -1 for no picture.
Section Phases() {
  return {
      std::string("Как идёт игра"_cp),
      {{27, std::string(
                "Регистрация: кнопка R записывает в игру, U — вы записаны. Когда время выйдет и "
                "игроков хватит, ведущий раздаёт роли."_cp)},
       {24, std::string(
                "Раздача: ведущий по очереди предлагает роли. «ДА» — принять, «НЕТ» — отказаться "
                "(роль предложат другому)."_cp)},
       {-1,
        std::string("Ночь: каждая роль с ночным ходом получает «Ваш ход» и выбирает игрока. Роли, "
                    "которые ещё не сходили, видны на чёрном в панели ролей."_cp)},
       {-1,
        std::string("День: живые предлагают кандидатуру на казнь (двойной щелчок по карточке) или "
                    "ночь вместо казни (карточка «!ночь»)."_cp)},
       {20, std::string(
                "Голосование: «ДА» — за казнь, «НЕТ» — против. Если казнь поддержана, обвиняемый "
                "оправдывается («Все» заканчивает речь), затем последнее голосование."_cp)},
       {19, std::string("Выбывший игрок открывает свою роль и больше не говорит в канале."_cp)}}};
}

Section Winning() {
  return {
      std::string("Кто побеждает"_cp),
      {{0, std::string("Мирные — когда не осталось ни мафиози, ни маньяка."_cp)},
       {4, std::string(
               "Мафия — когда мафиози живы, маньяка нет, а мафии не меньше половины живых."_cp)},
       {7, std::string("Маньяк — когда он один из двух последних и мафиози не осталось."_cp)},
       {22, std::string("Ничья — когда не осталось никого или остались маньяк и мафиози."_cp)}}};
}

Section Window() {
  return {
      std::string("Как играть в этом окне"_cp),
      {{-1, std::string(
                "Кнопки сверху: молния — подключиться (F2); R/U/!! — записаться, выйти или начать "
                "регистрацию (F3); ДА (F4), НЕТ (F5), Все (F6), Замена (F7), Фраза (F8)."_cp)},
       {-1,
        std::string(
            "Карточки: щелчок выбирает, двойной щелчок — предложить на казнь днём, голос «ДА» за "
            "обвиняемого, ночной ход; двойной щелчок правой кнопкой — «НЕТ» или второй ход "
            "Катани и Хакера (убить, пустить утку)."_cp)},
       {-1, std::string(
                "С клавиатуры: Tab переводит фокус на стол, стрелки выбирают карточку, Enter — как "
                "двойной щелчок, Shift+Enter — как двойной щелчок правой кнопкой, клавиша меню "
                "(Shift+F10) открывает меню карточки."_cp)},
       {15,
        std::string(
            "Меню карточки (правая кнопка): «Назначить роль» — ваша пометка, кем вы считаете "
            "игрока (видна только вам); «Заказ киллеру» и «Заказ телохранителю» — заказ с суммой; "
            "«Сообщения» — личная переписка."_cp)},
       {28,
        std::string("Справа: события игры (стрелки листают прошлые игры), люди в канале, личные "
                    "сообщения; внизу — роли в игре и их число."_cp)},
       {-1, std::string(
                "F1 — что делает ваша роль, Shift+F1 — эти правила, F9 — настройки, Ctrl+Shift+D — "
                "окно отладки."_cp)}}};
}

}  // namespace

// Sections come in order: phases, roles, winning and window. The role section has one paragraph
// per role number, led by picture r and built from the same RoleSummary and RoleHowTo texts as the
// tooltips.
std::vector<Section> RulesPage() {
  std::vector<Section> page{Phases()};
  Section roles{std::string("Роли и их ночной ход"_cp), {}};
  for (int r = 0; r < kRoleNumbers; ++r)
    roles.paragraphs.push_back({r, Cat({RoleSummary(r), " ", RoleHowTo(r)})});
  page.push_back(std::move(roles));
  page.push_back(Winning());
  page.push_back(Window());
  return page;
}

}  // namespace guide
