#include "toolkit/dwc/terms.h"

#include <algorithm>
#include <cstring>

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

constexpr char32_t kLatinFirst = 0xC0, kLatinLast = 0x24F;

const std::vector<std::string>& LatinLetters() {
  static const std::vector<std::string> letters = [] {
    std::vector<std::string> v;
    std::size_t start = 0;
    for (;;) {
      const std::size_t bar = kLatinLetters.find('|', start);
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

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool Digits(std::string_view s, std::size_t count, int& value) {
  if (s.size() != count) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

struct DatePart {
  int year = 0, month = 0, day = 0;  // month and day 0 when not given
};

bool ValidDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

bool ValidPart(const DatePart& p) {
  if (p.year < 1000 || p.year > 2999) return false;
  if (p.month == 0) return p.day == 0;
  if (p.month > 12) return false;
  return p.day == 0 || ValidDay(p.year, p.month, p.day);
}

// "1985", "1985-05", "1985-05-12", "19850512", any with "T..." after a full date.
bool ParsePart(std::string_view text, DatePart& p) {
  const std::size_t t = text.find('T');
  if (t != std::string_view::npos) text = text.substr(0, t);
  p = {};
  if (text.size() == 8 && Digits(text.substr(0, 4), 4, p.year) &&
      Digits(text.substr(4, 2), 2, p.month) && Digits(text.substr(6, 2), 2, p.day))
    return ValidPart(p);
  if (!Digits(text.substr(0, std::min<std::size_t>(4, text.size())), 4, p.year)) return false;
  if (text.size() == 4) return ValidPart(p);
  if (text.size() < 7 || text[4] != '-' || !Digits(text.substr(5, 2), 2, p.month)) return false;
  if (text.size() == 7) return ValidPart(p);
  if (text.size() != 10 || text[7] != '-' || !Digits(text.substr(8, 2), 2, p.day)) return false;
  return ValidPart(p);
}

// The end of an interval, which may leave out what it shares with the start: "20", "06-02".
bool ParseEnd(std::string_view text, const DatePart& start, DatePart& end) {
  if (ParsePart(text, end)) return true;
  const std::size_t t = text.find('T');
  if (t != std::string_view::npos) text = text.substr(0, t);
  end = start;
  if (text.size() == 2 && start.day) return Digits(text, 2, end.day) && ValidPart(end);
  if (text.size() == 5 && start.day && text[2] == '-')
    return Digits(text.substr(0, 2), 2, end.month) && Digits(text.substr(3, 2), 2, end.day) &&
           ValidPart(end);
  return false;
}

std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

std::string PartText(const DatePart& p) {
  std::string text = std::to_string(p.year);
  if (p.month) text = TwoDigits(p.month) + "." + text;
  if (p.day) text = TwoDigits(p.day) + "." + text;
  return text;
}

void SetDate(const DatePart& a, const DatePart& b, FindDate& date) {
  date.firstYear = a.year, date.lastYear = b.year;
  const bool sameDay = a.year == b.year && a.month == b.month && a.day == b.day;
  if (sameDay) {
    date.text = PartText(a);
  } else if (a.year == b.year && a.month == b.month && a.month) {
    date.text = PartText({a.year, a.month, 0});
  } else if (a.year == b.year) {
    date.text = std::to_string(a.year);
  } else {
    date.text = std::to_string(a.year) + "-" + std::to_string(b.year);
  }
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }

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

bool IsEpithet(std::string_view w) {
  if (w.empty() || !IsLower(w[0])) return false;
  return std::all_of(w.begin(), w.end(), [](char c) { return IsLower(c) || c == '-'; });
}

// The rank marker as written in a name, or "" for a word that is not one.
std::string_view RankMarker(std::string_view w) {
  if (w == "subsp." || w == "ssp." || w == "subsp") return "subsp.";
  if (w == "var." || w == "var") return "var.";
  if (w == "subvar.") return "subvar.";
  if (w == "f." || w == "fo." || w == "forma") return "f.";
  if (w == "subf.") return "subf.";
  return "";
}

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
        lines.clear();
        if (!Lines(lines)) return false;
        found = true;
      } else if (!Skip(0)) {
        return false;
      }
    } while (Char(','));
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
      cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
      return false;
    }
    AppendUtf8(out, cp);
    return true;
  }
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

TermColumns::TermColumns(const DwcTable& table) {
  columns_.fill(-1);
  for (const DwcField& f : table.fields) {
    const std::string name = Lower(f.term);
    for (int t = 0; t < kTermCount; ++t) {
      if (name != Lower(Name(static_cast<Term>(t))) || columns_[t] >= 0) continue;
      columns_[t] = f.index;
      values_[t] = f.value;
      highest_ = std::max(highest_, f.index);
    }
  }
}

std::string_view TermColumns::Get(Term t, const std::vector<std::string_view>& row,
                                  int& past) const {
  const int column = columns_[Slot(t)];
  if (column < 0) return values_[Slot(t)];
  if (static_cast<std::size_t>(column) >= row.size()) {
    past = static_cast<int>(t);
    return values_[Slot(t)];
  }
  const std::string_view value = row[static_cast<std::size_t>(column)];
  return value.empty() ? std::string_view(values_[Slot(t)]) : value;
}

const char* TermColumns::Name(Term t) {
  static constexpr const char* kNames[kTermCount] = {"basisOfRecord",
                                                     "scientificName",
                                                     "scientificNameAuthorship",
                                                     "species",
                                                     "decimalLatitude",
                                                     "decimalLongitude",
                                                     "geodeticDatum",
                                                     "institutionCode",
                                                     "collectionCode",
                                                     "recordedBy",
                                                     "catalogNumber",
                                                     "recordNumber",
                                                     "eventDate",
                                                     "verbatimEventDate",
                                                     "year",
                                                     "month",
                                                     "day",
                                                     "locality",
                                                     "municipality",
                                                     "county",
                                                     "stateProvince",
                                                     "habitat",
                                                     "dynamicProperties",
                                                     "taxonID",
                                                     "taxonomicStatus",
                                                     "acceptedNameUsageID",
                                                     "vernacularName",
                                                     "language"};
  return kNames[static_cast<std::size_t>(t)];
}

bool ParseIsoDate(std::string_view text, FindDate& date) {
  text = Trim(text);
  date = {};
  DatePart a, b;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    if (!ParsePart(text, a)) return false;
    SetDate(a, a, date);
    return true;
  }
  if (!ParsePart(text.substr(0, slash), a) || !ParseEnd(text.substr(slash + 1), a, b)) return false;
  if (b.year < a.year || (b.year == a.year && b.month && a.month && b.month < a.month) ||
      (b.year == a.year && b.month == a.month && b.day < a.day)) {
    return false;
  }
  SetDate(a, b, date);
  return true;
}

bool DateFromParts(std::string_view year, std::string_view month, std::string_view day,
                   FindDate& date) {
  date = {};
  DatePart p;
  const auto number = [](std::string_view s, int& value) {
    s = Trim(s);
    return Digits(s, s.size(), value) && !s.empty() && s.size() <= 4;
  };
  if (!number(year, p.year) || Trim(year).size() != 4) return false;
  if (!Trim(month).empty() && !number(month, p.month)) return false;
  if (p.month && !Trim(day).empty() && !number(day, p.day)) return false;
  if (p.month == 0 && !Trim(day).empty()) return false;
  if (!ValidPart(p)) return false;
  SetDate(p, p, date);
  return true;
}

int YearOfDateText(std::string_view text) {
  int year = 0;
  for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
    int value = 0;
    if (Digits(text.substr(i, 4), 4, value)) year = value;
  }
  return year;
}

std::string ParsedName(std::string_view scientificName) {
  const std::vector<std::string_view> words = Words(scientificName);
  std::size_t i = 0;
  std::string name;
  if (i < words.size() && (words[i] == "×" || words[i] == "x")) name = "× ", ++i;
  if (i >= words.size() || !IsUpper(words[i][0])) return "";
  name += words[i++];
  if (i < words.size() && (words[i] == "×" || words[i] == "x") && i + 1 < words.size() &&
      IsEpithet(words[i + 1]))
    name += " ×", ++i;
  if (i >= words.size() || !IsEpithet(words[i])) return name;
  name += " " + std::string(words[i++]);
  for (; i + 1 < words.size(); ++i) {
    const std::string_view marker = RankMarker(words[i]);
    if (!marker.empty() && IsEpithet(words[i + 1]))
      return name + " " + std::string(marker) + " " + std::string(words[i + 1]);
  }
  return name;
}

std::string CanonicalName(std::string_view scientificName, std::string_view authorship) {
  scientificName = Trim(scientificName);
  authorship = Trim(authorship);
  if (!authorship.empty() && scientificName.size() > authorship.size() &&
      scientificName.ends_with(authorship)) {
    const std::string_view rest =
        scientificName.substr(0, scientificName.size() - authorship.size());
    if (rest.ends_with(' ')) return std::string(Trim(rest));
  }
  return ParsedName(scientificName);
}

bool PlaceLinesOf(std::string_view json, std::vector<std::string>& lines) {
  if (json.size() > 65536) return false;
  return Json(json).PlaceLines(lines);
}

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
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (cp == 0xFFFFFFFF || (length > 1 && cp < least) || (cp >= 0xD800 && cp <= 0xDFFF) ||
        cp > 0x10FFFF) {
      out += '?', ++malformed;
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

std::string Cut(std::string text, std::size_t width, int& cuts) {
  if (text.size() > width) {
    text.resize(width);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    ++cuts;
  }
  return text;
}

std::vector<std::string> Wrap(std::string_view text, std::size_t width, std::size_t count,
                              bool& cut) {
  std::vector<std::string> lines;
  cut = false;
  std::string line;
  for (std::string_view word : Words(text)) {
    while (!word.empty()) {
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
