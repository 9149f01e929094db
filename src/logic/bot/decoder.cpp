// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder's frame: dispatch by family, the generic event-list line, and the reset.
#include "logic/bot/decoder.h"

#include <charconv>

#include "logic/board/own_marks.h"
#include "logic/board/players.h"
#include "logic/bot/decoder_util.h"
#include "logic/display/event_list.h"
#include "logic/display/markup.h"

namespace decoder {

// Takes an optional sign and at least one digit, nothing else. The loop stops once the magnitude
// passes INT32_MAX + 1, so the int64 never overflows. That one extra lets "-2147483648" through,
// while "2147483648" fails the final range check.
std::optional<int32_t> ParseDecimal(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

// On failure `out` keeps its old value, and the message returned is the one GameAction and
// SyncPlayers show.
Decoded ReadInt(std::string_view text, int32_t& out) {
  if (auto v = ParseDecimal(text)) {
    out = *v;
    return {};
  }
  return {Cat({"'", text, "' is not a valid integer value"})};
}

void Tell(ClientState& s, Notification kind, std::string_view infoText) {
  s.view->Notify(kind, markup::InfoText(infoText));
}

void ClearVotes(ClientState& s) {
  for (auto& p : s.Players) p->Votes = 0;
}

// The night card is looked up by name like any player, so it is null while no card of that name is
// on the board.
TPL* NightCard(ClientState& s) {
  return FindPlayer(s, kNightCardName);
}

// With the counts unknown, or a number of zero or less, the header is the bare word; with the
// counts known, night 2 gets " 2" appended.
std::string PhaseHeader(const ClientState& s, std::string_view word, int32_t number) {
  if (!s.Game.CountsKnown || number <= 0) return std::string(word);
  return Cat({word, " ", std::to_string(number)});
}

void MarkMyCard(ClientState& s) {
  if (TPL* me = MyCard(s)) me->RoleIcon = s.Game.MyRole;
}

namespace {

// "+": a line for the event list; "+N" and "+D" also tell a client that does not know
// the phase that a night or a day is running.
void Generic(ClientState& s, std::string_view ev) {
  // Only a client that does not know the phase takes it from the line. Reading ev[1] is possible
  // because Decode drops lines shorter than two characters.
  if (s.Game.Phase == PhaseUnknown) {
    if (ev[1] == 'N') {
      s.Game.Phase = PhaseNight;
      ++s.Game.NightNo;
      AddEv(s, PhaseHeader(s, "-  НОЧЬ"_cp, s.Game.NightNo));
    } else if (ev[1] == 'D') {
      s.Game.Phase = PhaseDay;
      ++s.Game.DayNo;
      AddEv(s, PhaseHeader(s, "-  ДЕНЬ"_cp, s.Game.DayNo));
    }
  }
  AddEv(s, std::string(From(ev, 3)));
}

}  // namespace

Decoded Decode(ClientState& s, std::string_view ev) {
  // Every branch below reads ev[1], which this length check makes possible.
  if (ev.size() < 2) return {};
  switch (ev[0]) {
    case '+':
      Generic(s, ev);
      return {};
    case '-':
      return {};  // a sentence that needs no action
    case 'A':
      switch (ev[1]) {
        case 'R':
          return DecodeRegistration(s, ev);
        case 'D':
        case 'E':
        case 'N':
          return DecodeNightDay(s, ev);
        case 'S':
          SyncGame(s, From(ev, 3));
          return {};
        case 'P':
          return SyncPlayersChecked(s, From(ev, 3));
        default:
          return {};
      }
    case 'B':
      switch (ev[1]) {
        case '0':
        case '1':
        case '2':
          return DecodeRegistration(s, ev);
        default:
          return DecodePersonal(s, ev);
      }
    case 'M':
    case 'N':
    case 'O':
    case 'Z':
      return DecodePersonal(s, ev);
    default:
      s.view->AddChatLine("UNKNOWN Action");
      return {};
  }
}

}  // namespace decoder

// FollowOwnMarks compares the phase the decoded event left against the marks' stage, so it must
// run after Decode.
void GameAction(ClientState& s, std::string_view event) {
  if (const decoder::Decoded d = decoder::Decode(s, event); !d) s.view->ShowError(d.error);
  FollowStage(s);
  FollowOwnMarks(s);
  RecordEvent(s, event);
}

void GameClear(ClientState& s) {
  using namespace decoder;
  s.Game.InGame = false;
  s.RoleCounts.fill(0);
  s.RoleMarks.fill(false);
  Roles(s);
  s.Game.MyRole = -1;
  s.Game.DayNo = 0;
  s.Game.NightNo = 0;
  s.Game.InGame = false;
  s.Game.TookPart = false;
  s.Game.Departed = false;
  s.Game.FinalTable = false;
  s.Game.CountsKnown = false;
  // AccusedCard and SelectedCard are reset before ClearPL frees the records, so nothing still
  // points at a freed card.
  s.AccusedCard = nullptr;
  s.SelectedCard = nullptr;
  ForgetPersonal(s);
  ClearPL(s);
  Lay(s);
  Roles(s);
  s.SetImage(Button::SB2, 2);
  s.SetEnabled(Button::SB2, true);
  s.SetEnabled(Button::SBCh, false);  // no game, nobody to replace
}

// Returns whether the player list was accepted, after showing the error when it was not.
bool SyncPlayers(ClientState& s, std::string_view text) {
  const decoder::Decoded d = decoder::SyncPlayersChecked(s, text);
  if (!d) s.view->ShowError(d.error);
  return static_cast<bool>(d);
}
