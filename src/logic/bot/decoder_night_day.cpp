// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a game once the roles are dealt: nights ("AN"), days and votes ("AD")
// and the end of the game ("AE").
#include "logic/board/own_marks.h"
#include "logic/board/players.h"
#include "logic/bot/decoder_util.h"
#include "logic/bot/roles.h"
#include "logic/display/event_list.h"

namespace decoder {

namespace {

void SetMarks(ClientState& s, bool on) {
  for (int r = 1; r < kRoleCount; ++r) s.RoleMarks[static_cast<size_t>(r)] = on;
}

void NightHeader(ClientState& s) {
  AddEv(s, PhaseHeader(s, "-  НОЧЬ"_cp, s.Game.NightNo));
}

void Night(ClientState& s, std::string_view ev) {
  TGame& g = s.Game;
  switch (ev[2]) {
    case '0':
      Show(s, "&0Наступила Ночь. Роли делают ходы... "_cp);
      g.Phase = PhaseNight;
      ++g.NightNo;
      s.AccusedCard = nullptr;  // nobody stands accused at night
      DelPlayer(s, NightCard(s));
      NightHeader(s);
      SetMarks(s, true);
      ClearVotes(s);
      Roles(s);
      Lay(s);
      s.SetEnabled(Button::SBYEs, false);
      s.SetEnabled(Button::SBNo, false);
      break;
    case '1': {
      // The client came in during a night (or back after a lost link).
      if (g.NightNo == 0 || g.Phase == PhaseUnknown) {
        g.Phase = PhaseNight;
        ++g.NightNo;
        NightHeader(s);
      }
      const int r = RoleDigits(ev, 5);
      if (r >= 0) {
        if (s.RoleCounts[static_cast<size_t>(r)] == 0) s.RoleCounts[static_cast<size_t>(r)] = 1;
        s.RoleMarks[static_cast<size_t>(r)] = false;
      }
      Roles(s);
      break;
    }
    case '2':
      Show(s, "&4Ночь закончилась. Наступает день..."_cp);
      g.Phase = PhaseNight;
      s.RoleCounts[RoleGhost] = 0;
      Roles(s);
      s.SetEnabled(Button::SBFr, false);
      break;
  }
}

// "ADV": the tally of a nomination, groups "< name count " after the two numbers.
Decoded Tally(ClientState& s, std::string_view ev) {
  ClearVotes(s);
  const std::string_view args = From(ev, 4);
  const Split a = SplitBlank(args);
  const Split b = SplitBlank(a.tail);
  AddEv(s, Cat({a.head, "%20", b.head}));
  size_t from = 3 + (a.head.size() + 1) + b.head.size();  // index of the blank after B
  size_t group = b.hasBlank ? ev.find("< ", from) : std::string_view::npos;
  // Without a group the whole event is shown, as the bot's tally could not be found.
  Show(s, Cat({"&9", group == std::string_view::npos ? ev : ev.substr(group)}));
  while (group != std::string_view::npos) {
    const size_t nameAt = group + 2;
    const size_t nameEnd = ev.find(' ', nameAt);
    if (nameEnd == std::string_view::npos) break;
    const size_t countEnd = ev.find(' ', nameEnd + 1);
    if (countEnd == std::string_view::npos) break;
    if (TPL* card = FindPlayer(s, ev.substr(nameAt, nameEnd - nameAt))) {
      const std::string_view count = ev.substr(nameEnd + 1, countEnd - nameEnd - 1);
      if (Decoded d = ReadInt(count, card->Votes); !d) return d;
    }
    group = ev.find("< ", countEnd);
  }
  Lay(s);
  return {};
}

// "AD0": a nomination opens. Days are counted by dawns, as the bot counts them: a new
// nomination on the same day is that day's again.
void Nomination(ClientState& s) {
  TGame& g = s.Game;
  const bool dawn = g.Phase == PhaseNight || g.Phase == PhaseUnknown;
  Show(s, dawn ? "&4Наступил День. Жители выбирают кандидатуру."_cp
               : "&4Жители решили выбрать другую кандидатуру."_cp);
  g.Phase = PhaseDay;
  if (dawn) ++g.DayNo;
  s.AccusedCard = nullptr;
  ClearOwnMarks(s);  // a new nomination: the player names afresh
  const std::string header = PhaseHeader(s, "-  ДЕНЬ"_cp, g.DayNo);
  AddEv(s, dawn ? header : Cat({header, " · повторное выдвижение"_cp}));
  s.SetEnabled(Button::SBYEs, false);  // nothing is put to the vote yet
  s.SetEnabled(Button::SBNo, false);
  SetMarks(s, false);
  if (g.InGame && !NightCard(s)) AddPlayer(s, kNightCardName);
  ClearVotes(s);
  Roles(s);
  Lay(s);
}

// "AD1": the residents chose a candidate; the first vote on them opens.
void Candidate(ClientState& s, std::string_view name) {
  TGame& g = s.Game;
  if (name == s.Nick()) {
    static constexpr std::string_view kAccused =
        "&4Жители выбрали Вас для казни. Вам остается только оправдываться..."_cp;
    Show(s, kAccused);
    Tell(s, Notification::Accused, kAccused);
  } else {
    const std::string chosen = Cat({"&4Выбрана кандидатура гражданина &9"_cp, name, "&4. "});
    Show(s, chosen);
    if (g.InGame) {
      static constexpr std::string_view kQuestion = "&4Вы за его казнь или против?"_cp;
      Append(s, kQuestion);
      s.SetEnabled(Button::SBYEs, true);
      s.SetEnabled(Button::SBNo, true);
      Tell(s, Notification::VoteRequest, Cat({chosen, kQuestion}));
    }
  }
  s.AccusedCard = FindPlayer(s, name);
  // The nomination's tally stays on the other cards while the residents vote; the
  // candidate's card counts the vote from 0:0.
  if (s.AccusedCard) s.AccusedCard->Votes = 0;
  DelPlayer(s, NightCard(s));
  g.Phase = PhaseVote;
  AddEv(s, Cat({"- %20 1: ", name}));
  Lay(s);
}

// "AD2": the accused speaks. The name, and the seconds of the speech when the bot said
// them; no other number is shown. The clock takes the seconds from the bot's sentence.
void Defence(ClientState& s, std::string_view args) {
  const Split words = SplitBlank(args);
  const auto seconds = words.hasBlank ? ParseDecimal(words.tail) : std::nullopt;
  const bool timed = seconds && *seconds >= 0;
  const std::string speech =
      Cat({"&4Оправдательная речь гражданина &9"_cp, words.head, "&4."_cp,
           timed ? Cat({" ", std::to_string(*seconds), " секунд."_cp}) : std::string()});
  Show(s, speech);
  if (words.head == s.Nick()) Tell(s, Notification::Defence, speech);
  s.Game.Phase = PhaseDefence;
  s.SetEnabled(Button::SBYEs, false);  // no vote during the speech
  s.SetEnabled(Button::SBNo, false);
  AddEv(s, Cat({"%20 ", words.head, "%17"}));
  s.AccusedCard = FindPlayer(s, words.head);
  if (s.AccusedCard && s.AccusedCard->Name == s.Nick()) s.SetEnabled(Button::SBAll, true);
}

// "AD3": the final vote on the accused.
void FinalVote(ClientState& s, std::string_view name) {
  TGame& g = s.Game;
  const std::string vote =
      Cat({"&4Окончательное голосование за кандидатуру гражданина &9"_cp, name, "&4."});
  Show(s, vote);
  if (name == s.Nick()) Tell(s, Notification::VoteOnPlayer, vote);
  g.Phase = PhaseFinalVote;
  s.SetEnabled(Button::SBAll, false);
  // The final vote waits for every player at the table but the accused.
  s.SetEnabled(Button::SBYEs, g.InGame && name != s.Nick());
  s.SetEnabled(Button::SBNo, g.InGame && name != s.Nick());
  ClearVotes(s);
  AddEv(s, Cat({"- %20 2: ", name}));
  s.AccusedCard = FindPlayer(s, name);
  Lay(s);  // the first vote's count leaves the card: the final vote starts at 0:0
}

// "AD+" / "AD-": a vote counted, "for against text".
Decoded VoteCounted(ClientState& s, std::string_view args) {
  const Split yes = SplitBlank(args);
  const Split no = SplitBlank(yes.tail);
  if (s.AccusedCard) {
    int32_t pro = 0, contra = 0;
    if (Decoded d = ReadInt(yes.head, pro); !d) return d;
    if (Decoded d = ReadInt(no.head, contra); !d) return d;
    // Packed as for * 100 + against; computed wide so that no count overflows.
    s.AccusedCard->Votes = static_cast<int32_t>(int64_t{pro} * 100 + contra);
  }
  AddEv(s, std::string(no.tail));
  if (s.AccusedCard) Lay(s);
  return {};
}

Decoded Day(ClientState& s, std::string_view ev) {
  const std::string_view name = From(ev, 4);
  switch (ev[2]) {
    case '0':
      Nomination(s);
      break;
    case '1':
      Candidate(s, name);
      break;
    case '2':
      Defence(s, name);
      break;
    case '3':
      FinalVote(s, name);
      break;
    case '4':
      Show(s, Cat({"&4Выбор сделан. Жертва: &9"_cp, name}));
      s.SetEnabled(Button::SBYEs, false);
      s.SetEnabled(Button::SBNo, false);
      break;
    case '+':
    case '-':
      return VoteCounted(s, name);
    case 'V':
      return Tally(s, ev);
  }
  return {};
}

void End(ClientState& s, std::string_view ev) {
  switch (ev[2]) {
    case '0': {
      AddEv(s, std::string("-ИГРА ЗАКОНЧЕНА"_cp));
      static constexpr std::string_view kWinners[] = {"-ПОБЕДА ЖИТЕЛЕЙ!"_cp, "-ПОБЕДА МАФИИ!"_cp,
                                                      "-ПОБЕДА МАНЬЯКА!"_cp, "-НИЧЬЯ"_cp};
      const char digit = ev.size() >= 4 ? ev[3] : '\0';
      if (digit >= '1' && digit <= '4') AddEv(s, std::string(kWinners[digit - '1']));
      GameOver(s, digit);
      break;
    }
    case '1':
      AddEv(s, Cat({"-", From(ev, 4)}));
      break;
    case '2': {
      // Pairs "name(role)" from position 7, each followed by one separator.
      const std::string_view lead = ev.substr(3, 3);
      size_t start = 6;  // index of position 7
      while (start + 1 < ev.size()) {
        const size_t open = ev.find('(', start);
        if (open == std::string_view::npos) break;
        const size_t close = ev.find(')', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view name = ev.substr(start, open - start);
        const std::string_view role = ev.substr(open + 1, close - open - 1);
        AddEv(s, Cat({lead, " ", name, "  %22", role}));
        RevealFinal(s, name, role);
        start = close + 2;
      }
      Lay(s);
      break;
    }
  }
}

}  // namespace

Decoded DecodeNightDay(ClientState& s, std::string_view ev) {
  if (ev.size() < 3) return {};
  switch (ev[1]) {
    case 'N':
      Night(s, ev);
      return {};
    case 'D':
      return Day(s, ev);
    case 'E':
      End(s, ev);
      return {};
  }
  return {};
}

}  // namespace decoder
