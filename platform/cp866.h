// Code page 866: the program's text encoding in memory and in the data files.
// Source literals are written in UTF-8 and turned into CP866 at compile time with "..."_cp;
// conversion to and from UTF-8 happens only at the edges (console, data builder).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvelan {

// Unicode code points of CP866 bytes 0x80..0xFF.
inline constexpr std::array<char32_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B,
    0x041C, 0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433,
    0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B,
    0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

// The CP866 byte of a code point, or -1 when the code page has none.
constexpr int Cp866FromCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<int>(cp);
  for (int i = 0; i < 128; ++i)
    if (kCp866High[i] == cp) return 0x80 + i;
  return -1;
}

constexpr char32_t CodePointFromCp866(uint8_t byte) {
  return byte < 0x80 ? char32_t{byte} : kCp866High[byte - 0x80];
}

// Decodes one UTF-8 sequence at s[i], advancing i; returns 0xFFFFFFFF on a malformed one.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<uint8_t>(s[i++]);
  if (b0 < 0x80) return b0;
  int extra = b0 >= 0xF0 ? 3 : b0 >= 0xE0 ? 2 : b0 >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFFFFFF;
  char32_t cp = b0 & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (i >= s.size()) return 0xFFFFFFFF;
    const auto b = static_cast<uint8_t>(s[i++]);
    if ((b & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (b & 0x3F);
  }
  return cp;
}

inline void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

inline std::string Utf8FromCp866(std::string_view cp866) {
  std::string out;
  for (char c : cp866) AppendUtf8(out, CodePointFromCp866(static_cast<uint8_t>(c)));
  return out;
}

// Converts UTF-8 text to CP866. Returns false, with the 0-based index of the offending
// character in badIndex, when the text is malformed or holds a character CP866 lacks.
inline bool Cp866FromUtf8(std::string_view utf8, std::string& out, std::size_t& badIndex) {
  out.clear();
  std::size_t i = 0, count = 0;
  while (i < utf8.size()) {
    const int b = Cp866FromCodePoint(DecodeUtf8(utf8, i));
    if (b < 0) {
      badIndex = count;
      return false;
    }
    out += static_cast<char>(b);
    ++count;
  }
  return true;
}

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

template <std::size_t N>
struct Cp866Text {
  char bytes[N]{};
  std::size_t size = 0;
};

template <Utf8Literal L>
consteval auto ConvertLiteral() {
  constexpr std::size_t n = sizeof(L.text);
  Cp866Text<n> out{};
  std::string_view s(L.text, n - 1);
  std::size_t i = 0;
  while (i < s.size()) {
    const int b = Cp866FromCodePoint(DecodeUtf8(s, i));
    if (b < 0) throw "character outside code page 866";
    out.bytes[out.size++] = static_cast<char>(b);
  }
  return out;
}

template <Utf8Literal L>
inline constexpr auto kConverted = ConvertLiteral<L>();

}  // namespace detail

// "Квеланы"_cp is the CP866 text as a string_view over static storage.
template <detail::Utf8Literal L>
constexpr std::string_view operator""_cp() {
  return {detail::kConverted<L>.bytes, detail::kConverted<L>.size};
}

}  // namespace kvelan
