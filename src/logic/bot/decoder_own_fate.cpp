// SPDX-License-Identifier: GPL-3.0-or-later
// The player's own fate at the table: leaving it (the client is a spectator from then
// on), and the end of the game with its result from the player's side.
#include "logic/board/players.h"
#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"

namespace decoder {

namespace {

// What the bot's final word means for each side.
enum class Side { None, Town, Mafia, Maniac };

// The side each role wins with; the мафия's journalist and lawyer win with the мафия.
constexpr std::array<Side, kRoleNumbers> kRoleSides = {
    Side::Town,   Side::Town, Side::Town, Side::Town, Side::Mafia, Side::Mafia, Side::Mafia,
    Side::Maniac, Side::Town, Side::Town, Side::Town, Side::Town,  Side::None};

struct Outcome {
  std::string_view words;  // as the bot says it
  Side winner;
};
// By the digit of "AE0": 1 the town, 2 the мафия, 3 the maniac, 4 a draw.
constexpr Outcome kOutcomes[] = {{"Победили мирные жители"_cp, Side::Town},
                                 {"Победила мафия"_cp, Side::Mafia},
                                 {"Победил маньяк"_cp, Side::Maniac},
                                 {"Ничья"_cp, Side::None}};

// The text of the bot up to its closing full stop.
std::string_view WithoutFullStop(std::string_view text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

// Buttons that need a living player at a running table.
void StopActing(ClientState& s) {
  for (Button b : {Button::SBYEs, Button::SBNo, Button::SBAll, Button::SBFr, Button::SBCh})
    s.SetEnabled(b, false);
}

}  // namespace

void LeaveTable(ClientState& s, TPL& card, int role) {
  card.Departed = true;
  card.Votes = 0;
  // The bot named the role of whoever leaves: the card shows it from now on.
  if (IsRoleNumber(role)) card.RoleIcon = role;
  if (s.SelectedCard == &card) s.SelectedCard = nullptr;
}

void OwnDeparture(ClientState& s, Departure how, std::string_view words) {
  TGame& g = s.Game;
  g.Departed = true;
  g.InGame = false;
  StopActing(s);
  std::string text;
  switch (how) {
    case Departure::KilledAtNight:
      text = Cat({"&4Этой ночью Вас убили: &9"_cp, WithoutFullStop(words), "&4."});
      break;
    case Departure::Executed:
      text = std::string_view("&4Жители казнили Вас."_cp);
      break;
    case Departure::Left:
      text = std::string_view("&4Вы покинули игру."_cp);
      break;
    case Departure::Removed:
      text = std::string_view("&4Вы выбыли из игры."_cp);
      break;
  }
  Show(s, Cat({text, "&1 Теперь Вы зритель до конца игры."_cp}));
  Tell(s, Notification::Departed, text);
}

void GameOver(ClientState& s, char digit) {
  TGame& g = s.Game;
  g.Phase = PhaseGameOver;
  g.FinalTable = true;
  StopActing(s);
  // The registration is over: the button leaves the "registered" picture and offers
  // "!!", which waits for the table to be cleared.
  s.SetImage(Button::SB2, 2);
  s.SetEnabled(Button::SB2, false);
  DelPlayer(s, NightCard(s));
  s.AccusedCard = nullptr;
  const bool known = digit >= '1' && digit <= '4';
  std::string text(std::string_view("&4Игра окончена!"_cp));
  if (known) {
    const Outcome& o = kOutcomes[digit - '1'];
    text += Cat({" &9", o.words, "&4."});
    const Side mine =
        IsRoleNumber(g.MyRole) ? kRoleSides[static_cast<size_t>(g.MyRole)] : Side::None;
    if (g.TookPart && o.winner != Side::None && mine != Side::None)
      text += o.winner == mine ? " &2Вы победили!"_cp : " &CВы проиграли."_cp;
  }
  Show(s, text);
  Lay(s);
  if (g.TookPart || g.InGame) Tell(s, Notification::GameOver, text);
}

void RevealFinal(ClientState& s, std::string_view name, std::string_view title) {
  TPL* card = FindPlayer(s, name);
  if (!card) {
    // Someone the client never saw at the table (it came in later): seated, as gone.
    card = AddPlayer(s, name);
    card->Departed = true;
  }
  const int r = FindRole(RoleTitles, title);
  if (r >= 0) card->RoleIcon = r;
}

}  // namespace decoder
