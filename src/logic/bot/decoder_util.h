// SPDX-License-Identifier: GPL-3.0-or-later
// Helpers shared by the files of the event decoder: argument slicing, the checked
// number conversion, and short names for what the decoder shows and logs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "logic/state.h"

namespace decoder {

// What a decoding step came to: done, or stopped at a number argument that is not a
// decimal integer, with the message the player is shown for it. The event, and every
// event that decoded it as a sub-event, stops there as if an exception had passed
// through them, and the outermost GameAction shows the message.
struct [[nodiscard]] Decoded {
  std::string error;  // empty: done
  explicit operator bool() const { return error.empty(); }
};

Decoded Decode(ClientState& s, std::string_view event);
Decoded DecodeRegistration(ClientState& s, std::string_view ev);  // "AR", "B0" to "B2"
Decoded DecodeNightDay(ClientState& s, std::string_view ev);      // "AN", "AD", "AE"
Decoded DecodePersonal(ClientState& s, std::string_view ev);      // "B" others, M N O Z
Decoded SyncPlayersChecked(ClientState& s, std::string_view text);

// A decimal integer as the bot writes numbers: an optional "+" or "-" and one or more
// digits 0-9, nothing before or after, within the signed 32-bit range. Hex forms, blanks
// and the empty text are refused.
std::optional<int32_t> ParseDecimal(std::string_view text);
// Converts into `out`, or says why not (naming the value).
Decoded ReadInt(std::string_view text, int32_t& out);

// The text from position `pos` (counted from 1) to the end; empty past the end.
inline std::string_view From(std::string_view ev, size_t pos) {
  return pos - 1 < ev.size() ? ev.substr(pos - 1) : std::string_view{};
}

// Text up to the first blank, and what follows that blank. Without a blank the head is
// the whole text and there is no tail.
struct Split {
  std::string_view head, tail;
  bool hasBlank = false;
};
inline Split SplitBlank(std::string_view text) {
  const size_t b = text.find(' ');
  if (b == std::string_view::npos) return {text, {}, false};
  return {text.substr(0, b), text.substr(b + 1), true};
}

// The role number written as two decimal digits at `pos`, or -1.
inline int RoleDigits(std::string_view ev, size_t pos) {
  if (ev.size() < pos + 1) return -1;
  const char a = ev[pos - 1], b = ev[pos];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  const int r = (a - '0') * 10 + (b - '0');
  return r < kRoleCount ? r : -1;
}

// A role as two digits with a leading zero ("04"); the icon code is "%" and these.
inline std::string Dd(int r) {
  return std::string{static_cast<char>('0' + r / 10), static_cast<char>('0' + r % 10)};
}

inline std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out.append(p);
  return out;
}

inline void Show(ClientState& s, std::string_view text) {
  s.view->SetInfo(text, false);
}
inline void Append(ClientState& s, std::string_view text) {
  s.view->SetInfo(text, true);
}
// Tells the player, even when the window is in the background, what the info bar says.
void Tell(ClientState& s, Notification kind, std::string_view infoText);
inline void Lay(ClientState& s) {
  s.view->ArImages(1);
}
inline void Roles(ClientState& s) {
  s.view->ShowRoles();
}

void ClearVotes(ClientState& s);
TPL* NightCard(ClientState& s);
// An event-list header: the word, and the number when the client knows it.
std::string PhaseHeader(const ClientState& s, std::string_view word, int32_t number);
// Sets the own card's role mark to MyRole when the card is on the board.
void MarkMyCard(ClientState& s);

// How a player left the table, by the bot's sentence.
enum class Departure { Left, Executed, KilledAtNight, Removed };
// A player's card once the player has left: greyed in its place, with the role `role`
// (when it is a role number) that the bot named.
void LeaveTable(ClientState& s, TPL& card, int role);
// The player's own departure: told in the bar with the bot's `words` (the cause given
// for a night death); the client is a spectator until the game ends.
void OwnDeparture(ClientState& s, Departure how, std::string_view words);
// "AE0": the winner by the digit "1" to "4", and for a player who took part whether
// they won or lost; the board keeps the final table.
void GameOver(ClientState& s, char digit);
// One pair of the final role list: the card of `name` shows the role of `title`.
void RevealFinal(ClientState& s, std::string_view name, std::string_view title);

}  // namespace decoder
