// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp1251.h"

namespace cp1251 {
namespace {

struct ReverseTable {
  // Byte for each code point of the basic plane; 0 means "not in the code page"
  // (code point 0 itself is handled before the lookup).
  std::array<unsigned char, 0x10000> byte{};
  constexpr ReverseTable() {
    for (int c = 1; c < 0x80; ++c) byte[c] = static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHighHalf.size(); ++i)
      byte[kHighHalf[i]] = static_cast<unsigned char>(0x80 + i);
  }
};

// Made by the compiler: nothing to fill at run time.
constexpr ReverseTable kReverse;

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Appends the UTF-8 form of a code point of the basic plane.
void AppendUtf8(std::string& out, char16_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char16_t CodePointOf(unsigned char b) {
  return b < 0x80 ? b : kHighHalf[b - 0x80];
}

char Encode(char32_t cp) {
  if (cp == 0) return '\0';
  if (cp >= 0x10000) return '?';
  const unsigned char b = kReverse.byte[cp];
  return b ? static_cast<char>(b) : '?';
}

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i++];
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      continue;
    }
    // A lead byte and its length; a stray continuation byte, an overlong two-byte lead
    // (C0, C1) or a byte past F4 is a sequence of one byte, and wrong.
    const int more = b >= 0xC2 && b <= 0xDF   ? 1
                     : b >= 0xE0 && b <= 0xEF ? 2
                     : b >= 0xF0 && b <= 0xF4 ? 3
                                              : -1;
    if (more < 0) {
      out.push_back('?');
      continue;
    }
    const std::size_t left = n - i;
    if (left < static_cast<std::size_t>(more)) {
      // Cut off by the end of the text: wrong at once where a byte that is there does
      // not continue it; otherwise the lead and every byte after it are each one '?'.
      bool broken = false;
      for (std::size_t k = 0; k < left && !broken; ++k) broken = !IsContinuation(s[i + k]);
      if (broken) {
        out.push_back('?');
        continue;
      }
      out.append(left + 1, '?');
      break;
    }
    char32_t cp = b & (0x3F >> more);
    bool ok = true;
    for (int k = 0; k < more && ok; ++k) {
      ok = IsContinuation(s[i + static_cast<std::size_t>(k)]);
      cp = (cp << 6) | (s[i + static_cast<std::size_t>(k)] & 0x3F);
    }
    // An overlong form, a surrogate or a code point past U+10FFFF is wrong as well.
    ok = ok && !(more == 2 && cp < 0x800) && !(more == 3 && cp < 0x10000) &&
         !(cp >= 0xD800 && cp <= 0xDFFF) && cp <= 0x10FFFF;
    if (!ok) {
      // Only the lead is taken: what follows is read again on its own.
      out.push_back('?');
      continue;
    }
    i += static_cast<std::size_t>(more);
    out.push_back(Encode(cp));
  }
  return out;
}

std::string ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() * 2);
  for (char c : text) AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace cp1251
