/*
 * Escapes UTF-8 text for HTML and for JSON string literals. The code page 866 variants convert
 * first and then call the UTF-8 ones, so each set of escaping rules stands in one place.
 */
#include "toolkit/atlas/text.h"

#include <cstdio>

#include "platform/cp866.h"
#include "platform/text.h"

namespace kvelan::tools::atlas {

namespace {

// Four hex digits hold code points up to FFFFh; JsonUtf8 passes nothing above U+2029, so no
// surrogate pair is needed.
std::string UnicodeEscape(char32_t cp) {
  char text[16];
  std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(cp));
  return text;
}

}  // namespace

std::string HtmlUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Going byte by byte is enough: the five characters are ASCII, and the bytes of a longer UTF-8
  // sequence are 80h or above, so they cannot match.
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Html(std::string_view cp866) { return HtmlUtf8(Utf8FromCp866(cp866)); }

std::string JsonUtf8(std::string_view utf8) {
  std::string out = "\"";
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t start = i;
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp == 0xFFFFFFFF) {
      out += "\\ufffd";  // never passes a broken sequence on
    } else if (cp == '"' || cp == '\\') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x20 || cp == '<' || cp == '>' || cp == '&' || cp == 0x2028 || cp == 0x2029 ||
               cp == 0x7F) {
      out += UnicodeEscape(cp);
    } else {
      // DecodeUtf8 has moved i past the character, so start to i are its own bytes.
      out.append(utf8.substr(start, i - start));
    }
  }
  return out += '"';
}

std::string Json(std::string_view cp866) { return JsonUtf8(Utf8FromCp866(cp866)); }

std::string Trimmed(std::string_view cp866) { return StripTrailingBlanks(cp866); }

}  // namespace kvelan::tools::atlas
