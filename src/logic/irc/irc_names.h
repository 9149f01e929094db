// SPDX-License-Identifier: GPL-3.0-or-later
// How names are compared. IRC names (channels, nicknames) are the same name whatever the
// case of their Latin letters, as the servers compare them; the CP1251 letters are
// compared as bytes, as the servers do. What a reader takes for the same letter (sorting
// the user list, finding the player's name in a chat line) folds the Cyrillic capitals too.
#pragma once

#include <string>
#include <string_view>

// One character of an IRC name, folded: "A" to "Z" become "a" to "z".
constexpr char IrcFold(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string IrcFolded(std::string_view name);
bool SameIrcName(std::string_view a, std::string_view b);

// One CP1251 character as a reader compares it: Latin and Cyrillic capitals (Ё included)
// fold to their small letters.
constexpr unsigned char ReaderFold(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDF) return static_cast<unsigned char>(c + 32);  // А..Я
  if (c == 0xA8) return 0xB8;                                             // Ё
  return c;
}
