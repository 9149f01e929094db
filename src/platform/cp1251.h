// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251 text: the single-byte code page of the wire, the files and the logic.
// The logic holds text as std::string of CP1251 bytes; QString appears only where text
// is drawn or typed. Russian literals are written as UTF-8 with the _cp suffix and are
// turned into CP1251 bytes at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class QString;

namespace cp1251 {

// Unicode code points of the bytes 0x80..0xFF. The one byte the code page leaves
// unassigned (0x98) maps to U+0098, so every byte survives a round trip.
inline constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8
};

// The byte for a code point, or -1 when the code page has none.
constexpr int ByteOf(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i)
    if (kHighHalf[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// The code point of one byte, and the byte of a code point ('?' for a character outside
// the code page).
char16_t CodePointOf(unsigned char b);
char Encode(char32_t cp);

// UTF-8 <-> CP1251 for files, paths and the command-line tool, in plain C++. A character
// outside the code page becomes '?'; so does each byte of a malformed UTF-8 sequence (a
// stray continuation byte, an overlong form, an encoded surrogate, a sequence cut short).
std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view cp1251);

// Lossless conversions for drawing and typing, with Qt's strings (in the Qt part of the
// platform: the logic never calls them). Characters outside the code page become '?' on
// the way to CP1251.
QString ToQString(std::string_view cp1251);
std::string FromQString(const QString& text);

namespace detail {

// Decodes one UTF-8 sequence at i; advances i.
constexpr char32_t NextCodePoint(const char* s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
  char32_t cp = b & (0x3F >> extra);
  ++i;
  for (int k = 0; k < extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

// The UTF-8 bytes of a literal held as a value, so that the literal itself can be a
// template argument (N counts the terminating zero).
template <std::size_t N>
struct Utf8Literal {
  char bytes[N]{};
  consteval Utf8Literal(const char (&in)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = in[i];
  }
  consteval std::size_t CodePoints() const {
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < N;) NextCodePoint(bytes, i), ++n;
    return n;
  }
};

template <std::size_t M, Utf8Literal L>
consteval std::array<char, M> Encode() {
  std::array<char, M> out{};
  std::size_t n = 0;
  for (std::size_t i = 0; i + 1 < sizeof(L.bytes);) {
    const int byte = ByteOf(NextCodePoint(L.bytes, i));
    if (byte < 0) throw "character outside Windows-1251";  // a compile error
    out[n++] = static_cast<char>(byte);
  }
  return out;
}

// One array per literal, with static storage, for the views to point into.
template <Utf8Literal L>
inline constexpr std::array<char, L.CodePoints()> kEncoded = Encode<L.CodePoints(), L>();

}  // namespace detail
}  // namespace cp1251

// "Мафия"_cp is the CP1251 form of a UTF-8 literal, made by the compiler.
#if defined(__clang__) && __clang_major__ < 15
// clang 14 crashes on a literal operator with a class-type template parameter wherever a
// statement could still be a declaration (`std::string s("…"_cp);`). There alone the
// literal comes in as a pack of characters, an extension that clang shares with gcc.
namespace cp1251::detail {
template <char... Utf8>
struct CharPack {
  static constexpr char kBytes[sizeof...(Utf8) + 1] = {Utf8..., '\0'};
  static constexpr Utf8Literal<sizeof...(Utf8) + 1> kLiteral{kBytes};
};
}  // namespace cp1251::detail
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wgnu-string-literal-operator-template"
template <typename C, C... Utf8>
constexpr std::string_view operator""_cp() {
  const auto& v = cp1251::detail::kEncoded<cp1251::detail::CharPack<Utf8...>::kLiteral>;
  return {v.data(), v.size()};
}
#pragma clang diagnostic pop
#else
template <cp1251::detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
  const auto& v = cp1251::detail::kEncoded<L>;
  return {v.data(), v.size()};
}
#endif
