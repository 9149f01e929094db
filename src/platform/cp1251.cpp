// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/cp1251.h"

#include <QString>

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

const ReverseTable& Reverse() {
  return kReverse;
}

char32_t ToCodePoint(unsigned char b) {
  return b < 0x80 ? b : kHighHalf[b - 0x80];
}

char EncodeOne(char32_t cp) {
  if (cp == 0) return '\0';
  if (cp >= 0x10000) return '?';
  const unsigned char b = Reverse().byte[cp];
  return b ? static_cast<char>(b) : '?';
}

}  // namespace

QString ToQString(std::string_view text) {
  QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
  QChar* d = out.data();
  for (char c : text)
    *d++ = QChar(static_cast<char16_t>(ToCodePoint(static_cast<unsigned char>(c))));
  return out;
}

std::string FromQString(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) out.push_back(EncodeOne(c.unicode()));
  return out;
}

std::string FromUtf8(std::string_view utf8) {
  return FromQString(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string ToUtf8(std::string_view text) {
  return ToQString(text).toStdString();
}

}  // namespace cp1251
