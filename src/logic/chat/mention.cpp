// SPDX-License-Identifier: GPL-3.0-or-later
#include "logic/chat/mention.h"

#include "logic/irc/irc_names.h"

namespace {

// Characters that continue a nickname: letters (Latin and CP1251), digits and the
// specials IRC allows in nicknames, except the brackets and braces that people write
// round a name ("[Bob]"). Anything else ends the word.
bool NickChar(unsigned char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  if (c >= 0xC0 || c == 0xA8 || c == 0xB8) return true;
  switch (c) {
    case '\\':
    case '`':
    case '_':
    case '^':
    case '|':
    case '-':
      return true;
  }
  return false;
}

}  // namespace

bool NamesPlayer(std::string_view text, std::string_view nick) {
  if (nick.empty() || text.size() < nick.size()) return false;
  for (size_t at = 0; at + nick.size() <= text.size(); ++at) {
    bool same = true;
    for (size_t i = 0; i < nick.size() && same; ++i)
      same = ReaderFold(static_cast<unsigned char>(text[at + i])) ==
             ReaderFold(static_cast<unsigned char>(nick[i]));
    if (!same) continue;
    const bool startsWord = at == 0 || !NickChar(static_cast<unsigned char>(text[at - 1]));
    const size_t end = at + nick.size();
    const bool endsWord = end == text.size() || !NickChar(static_cast<unsigned char>(text[end]));
    if (startsWord && endsWord) return true;
  }
  return false;
}
