#include "toolkit/dwc/fields.h"

#include <array>
#include <cstdint>

#include "platform/cp866.h"

namespace kvelan::tools {

namespace {

// The bare letters of U+00C0..U+024F, one "|" apart ("?" where there is none).
constexpr std::string_view kLatinLetters =
    "A|A|A|A|A|A|AE|C|E|E|E|E|I|I|I|I|D|N|O|O|O|O|O|x|O|U|U|U|U|Y|Th|ss|a|a|a|a|a|a|ae|c|e|e|e|e|i|"
    "i|i|i|d|n|o|o|o|o|o|/"
    "|o|u|u|u|u|y|th|y|A|a|A|a|A|a|C|c|C|c|C|c|C|c|D|d|D|d|E|e|E|e|E|e|E|e|E|e|G|g|G|g|G|g|G|g|H|h|"
    "H|h|I|i|I|i|I|i|I|i|I|i|IJ|ij|J|j|K|k|k|L|l|L|l|L|l|L|l|L|l|N|n|N|n|N|n|n|N|n|O|o|O|o|O|o|OE|"
    "oe|R|r|R|r|R|r|S|s|S|s|S|s|S|s|T|t|T|t|T|t|U|u|U|u|U|u|U|u|U|u|U|u|W|w|Y|y|Y|Z|z|Z|z|Z|z|s|?|?"
    "|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|O|o|?|?|?|?|?|?|?|?|?|?|?|?|?|U|"
    "u|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|A|a|I|i|O|o|U|u|U|u|U|u|U|u|U|u|?|A|"
    "a|A|a|?|?|?|?|G|g|K|k|O|o|O|o|?|?|j|?|?|?|G|g|?|?|N|n|A|a|?|?|?|?|A|a|A|a|E|e|E|e|I|i|I|i|O|o|"
    "O|o|R|r|R|r|U|u|U|u|S|s|T|t|?|?|H|h|?|?|?|?|?|?|A|a|E|e|O|o|O|o|O|o|O|o|Y|y|?|?|?|?|?|?|?|?|?|"
    "?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?|?";

// The list above is indexed by code point minus kLatinFirst, so it must keep one entry for each of
// the 400 code points, in order. A missing entry would shift the letters after it and let the last
// index run past the end.
constexpr char32_t kLatinFirst = 0xC0, kLatinLast = 0x24F;

const std::vector<std::string>& LatinLetters() {
  static const std::vector<std::string> letters = [] {
    std::vector<std::string> v;
    std::size_t start = 0;
    for (;;) {
      const std::size_t bar = kLatinLetters.find('|', start);
      // For the last entry bar is npos, and the length is then still large enough to take the rest
      // of the string.
      v.emplace_back(kLatinLetters.substr(start, bar - start));
      if (bar == std::string_view::npos) break;
      start = bar + 1;
    }
    return v;
  }();
  return letters;
}

// An ASCII stand-in for a character code page 866 lacks, or "".
std::string Transliteration(char32_t cp) {
  if (cp >= kLatinFirst && cp <= kLatinLast) {
    // For example, U+00C9 (É) has index 9, whose entry is "E".
    const std::string& letter = LatinLetters()[cp - kLatinFirst];
    return letter == "?" ? "" : letter;
  }
  switch (cp) {
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x201B:
    case 0x2032:
    case 0x00B4:
    case 0x02BC:
      return "'";
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x00AB:
    case 0x00BB:
    case 0x2033:
      return "\"";
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2015:
    case 0x2212:
      return "-";
    case 0x2026:
      return "...";
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x202F:
    case 0x3000:
      return " ";
    case 0x0406:
      return "I";
    case 0x0456:
      return "i";
    case 0x0490:
      return "\x83";  // Ґ as Г
    case 0x0491:
      return "\xA3";  // ґ as г
    default:
      return "";
  }
}

// The code page's byte of a character, looked up at once for the Latin and Cyrillic letters.
int Cp866Byte(char32_t cp) {
  static const auto table = [] {
    std::array<int16_t, 0x460> t{};
    for (char32_t c = 0; c < t.size(); ++c) t[c] = static_cast<int16_t>(Cp866FromCodePoint(c));
    return t;
  }();
  return cp < table.size() ? table[cp] : Cp866FromCodePoint(cp);
}

}  // namespace

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string Collapsed(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\t';
    // Skips a blank at the start or after another blank, so at most one space is left to remove at
    // the end.
    if (blank && (out.empty() || out.back() == ' ')) continue;
    out += blank ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size() && words.size() < 64) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Both counters are added to, not reset, so a caller can sum them over several fields. The result
// can be longer than the count of characters, since "…" becomes three dots.
std::string Cp866Text(std::string_view utf8, int& replaced, int& malformed) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte), ++i;
      continue;
    }
    const std::size_t start = i;
    const char32_t cp = DecodeUtf8(utf8, i);
    const std::size_t length = i - start;
    // The smallest code point that needs a sequence of this length; a lower one is an overlong
    // form and counts as malformed. Length 1 is exempt, as control characters come this way.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (cp == 0xFFFFFFFF || (length > 1 && cp < least) || (cp >= 0xD800 && cp <= 0xDFFF) ||
        cp > 0x10FFFF) {
      out += '?', ++malformed;
      // Steps back to just after the first bad byte, so a valid character straight behind it is
      // not swallowed.
      i = start + 1;
      continue;
    }
    if (cp < 0x20 || cp == 0x7F) {
      out += ' ';
      continue;
    }
    const int b = Cp866Byte(cp);
    if (b >= 0) {
      out += static_cast<char>(b);
      continue;
    }
    const std::string stand_in = Transliteration(cp);
    if (stand_in.empty()) ++replaced;
    out += stand_in.empty() ? "?" : stand_in;
  }
  return out;
}

// Spaces left at the cut are dropped, so the result may be shorter than width. A text that fits is
// returned unchanged, its trailing spaces included.
std::string Cut(std::string text, std::size_t width, int& cuts) {
  if (text.size() > width) {
    text.resize(width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    ++cuts;
  }
  return text;
}

// Fills a line word by word and stores it when the next word does not fit or the line is full.
// With width 5, "ab cdefghi" gives "ab", "cdefg" and "hi": a word wider than a line is split, but
// starts on a fresh one. With count 2 the third line is dropped and cut is set.
std::vector<std::string> Wrap(std::string_view text, std::size_t width, std::size_t count,
                              bool& cut) {
  std::vector<std::string> lines;
  cut = false;
  std::string line;
  for (std::string_view word : Words(text)) {
    while (!word.empty()) {
      // The extra 1 is the space before the word; min keeps the unsigned subtraction from wrapping
      // round.
      const std::size_t room = line.empty() ? width : width - std::min(width, line.size() + 1);
      if (word.size() <= room) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        line = word.substr(0, width);
        word.remove_prefix(width);
      }
      if (!word.empty() || line.size() == width) {
        if (lines.size() == count) return cut = true, lines;
        lines.push_back(std::move(line));
        // A moved-from string has no certain content, so it is cleared before the next line is
        // built.
        line.clear();
      }
    }
  }
  if (!line.empty()) {
    if (lines.size() == count) return cut = true, lines;
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace kvelan::tools
