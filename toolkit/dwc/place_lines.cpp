/*
 * Pulls a short list of strings out of one JSON object without building a tree: a cursor moves
 * once through the text, the wanted member is kept and the other members are stepped over. A step
 * that does not match returns false and ends the whole parse, so nothing backtracks.
 */
#include "toolkit/dwc/place_lines.h"

#include <cctype>
#include <cstdint>

#include "platform/cp866.h"

namespace kvelan::tools {

namespace {

// --- the small JSON reader of dynamicProperties ------------------------------------------------
class Json {
 public:
  explicit Json(std::string_view text) : s_(text) {}

  bool PlaceLines(std::vector<std::string>& lines) {
    bool found = false;
    if (!Char('{')) return false;
    if (Char('}')) return false;
    do {
      std::string key;
      if (!String(key) || !Char(':')) return false;
      if (key == "placeLines") {
        // A repeated key replaces the earlier list. A failure further on can leave lines partly
        // filled, so its content counts only when the result is true.
        lines.clear();
        if (!Lines(lines)) return false;
        found = true;
      } else if (!Skip(0)) {
        return false;
      }
    } while (Char(','));
    // Text after the closing brace fails the parse; the comma operator skips trailing white space
    // before the end is compared.
    return Char('}') && found && (Space(), at_ == s_.size());
  }

 private:
  void Space() {
    while (at_ < s_.size() &&
           (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r'))
      ++at_;
  }
  bool Char(char c) {
    Space();
    if (at_ < s_.size() && s_[at_] == c) return ++at_, true;
    return false;
  }
  bool Lines(std::vector<std::string>& lines) {
    if (!Char('[')) return false;
    if (Char(']')) return true;
    do {
      std::string line;
      // The size is tested before a string is read, so a fourth element fails the parse instead of
      // being dropped.
      if (lines.size() == 3 || !String(line)) return false;
      lines.push_back(std::move(line));
    } while (Char(','));
    return Char(']');
  }
  bool Hex4(uint32_t& value) {
    if (at_ + 4 > s_.size()) return false;
    value = 0;
    for (int k = 0; k < 4; ++k) {
      const char c = s_[at_++];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return false;
      value = value * 16 + static_cast<uint32_t>(digit);
    }
    return true;
  }
  bool Escape(std::string& out) {
    if (at_ >= s_.size()) return false;
    const char c = s_[at_++];
    static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
    const std::size_t k = kFrom.find(c);
    if (k != std::string_view::npos) return out += kTo[k], true;
    uint32_t cp = 0;
    if (c != 'u' || !Hex4(cp)) return false;
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      uint32_t low = 0;
      if (at_ + 2 > s_.size() || s_[at_] != '\\' || s_[at_ + 1] != 'u') return false;
      at_ += 2;
      if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
      // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return false;
    }
    AppendUtf8(out, cp);
    return true;
  }
  // Appends to out without clearing it. Bytes from 0x80 up are copied as they are; the unsigned
  // cast keeps a signed char from making them look like control characters.
  bool String(std::string& out) {
    if (!Char('"')) return false;
    while (at_ < s_.size()) {
      const char c = s_[at_++];
      if (c == '"') return true;
      if (c == '\\') {
        if (!Escape(out)) return false;
      } else if (static_cast<unsigned char>(c) < 0x20) {
        return false;
      } else {
        out += c;
      }
    }
    return false;
  }
  bool Skip(int depth) {
    // The member's own value is depth 0, so a value inside 17 nested containers is refused, which
    // bounds the recursion.
    if (depth > 16) return false;
    Space();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    std::string ignored;
    if (c == '"') return String(ignored);
    if (c == '{' || c == '[') {
      const char close = c == '{' ? '}' : ']';
      ++at_;
      if (Char(close)) return true;
      do {
        if (c == '{' && (!String(ignored) || !Char(':'))) return false;
        if (!Skip(depth + 1)) return false;
      } while (Char(','));
      return Char(close);
    }
    // Numbers, true, false and null pass as one run of characters; an empty run fails.
    const std::size_t start = at_;
    while (at_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[at_])) ||
                               s_[at_] == '-' || s_[at_] == '+' || s_[at_] == '.'))
      ++at_;
    return at_ > start;
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

bool PlaceLinesOf(std::string_view json, std::vector<std::string>& lines) {
  if (json.size() > 65536) return false;
  return Json(json).PlaceLines(lines);
}

}  // namespace kvelan::tools
