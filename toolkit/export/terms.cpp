/*
 * Turns a dataset's finds into rows of Darwin Core terms and provides the escaping for
 * tab-separated, JSON and XML output. OccurrenceRows drives the row making: it takes the whole
 * identifier list from OccurrenceIds first, then walks species and localities in the same nested
 * order, so the count of rows already made is the index of the next identifier. Dataset texts are
 * in CP866 and pass through Utf8 before they are trimmed, joined, hashed or parsed here. Places
 * and their uncertainty come from the Georeference, and one find without a place ends the whole
 * run.
 */
#include "toolkit/export/terms.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "distribution/localities.h"
#include "platform/cp866.h"

namespace kvelan::tools {

namespace {

// Strips blanks only, not tabs or line breaks, and returns a view into the caller's text, which
// must outlive it.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The cast is needed where char is signed: the bytes of a Cyrillic letter in UTF-8 would be
// negative there and count as below 0x20.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }

// lo..hi decimal digits and nothing else.
bool Digits(std::string_view s, std::size_t lo, std::size_t hi, int& value) {
  // The length limit also keeps value from overflowing, since callers ask for four digits at most.
  // On failure value may hold a partial number: "1x" leaves 1.
  if (s.size() < lo || s.size() > hi) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = 10 * value + (c - '0');
  }
  return true;
}

// I..XII in Latin capitals or small letters; a Cyrillic Х typed for X counts as X.
int RomanMonth(std::string_view s) {
  std::string latin;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // The Cyrillic letter takes two bytes in UTF-8, hence the two-byte comparison and the extra
    // step of i.
    if (s.substr(i, 2) == "Х" || s.substr(i, 2) == "х") {
      latin += 'X';
      ++i;
    } else if (s[i] == 'I' || s[i] == 'V' || s[i] == 'X' || s[i] == 'i' || s[i] == 'v' ||
               s[i] == 'x') {
      // Clearing bit 0x20 makes an ASCII small letter a capital: 'v' is 0x76, 'V' is 0x56.
      latin += static_cast<char>(s[i] & ~0x20);
    } else {
      return 0;
    }
  }
  static constexpr std::array<std::string_view, 12> kMonths = {
      "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  // Comparing the whole numeral refuses an empty text and forms such as "IIII"; 0 means no month.
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (latin == kMonths[m]) return static_cast<int>(m) + 1;
  return 0;
}

int Month(std::string_view s) {
  int value = 0;
  if (Digits(s, 1, 2, value)) return value >= 1 && value <= 12 ? value : 0;
  return RomanMonth(s);
}

// The month must already be 1..12, as it indexes the table. 1900 is not a leap year, 2000 is.
int DaysIn(int month, int year) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

std::string Padded(int value, int width) {
  std::string text = std::to_string(value);
  // Without the max, a text longer than width would give a negative count, which becomes huge as
  // size_t.
  return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                     '0') +
         text;
}

bool Year(std::string_view s, int& year) { return Digits(s, 4, 4, year) && year > 0; }

// Gives at least one part, so back() is valid on the result even for an empty text. A closing dot
// yields an empty last part, which Year then refuses.
std::vector<std::string_view> DotParts(std::string_view s) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t dot = s.find('.', start);
    parts.push_back(Trimmed(s.substr(start, dot == std::string_view::npos ? dot : dot - start)));
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

std::string Utf8(const std::string& cp866) { return Utf8FromCp866(cp866); }

std::string Decimal(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string IsoEventDate(std::string_view date) {
  std::string_view s = Trimmed(date);
  for (std::string_view suffix : {"г.", "г"}) {
    if (!s.ends_with(suffix)) continue;
    s = Trimmed(s.substr(0, s.size() - suffix.size()));
    // At most one suffix goes: "1985 гг." loses "г.", keeps the other letter and so ends as ""
    // rather than as a year.
    break;
  }
  int first = 0, second = 0, month = 0, day = 0;
  // A dash can only mean a span of years, so "12-05-1985" gives "". Equal years pass: "1985-1985"
  // becomes "1985/1985".
  if (const std::size_t dash = s.find('-'); dash != std::string_view::npos) {
    if (Year(Trimmed(s.substr(0, dash)), first) && Year(Trimmed(s.substr(dash + 1)), second) &&
        first <= second)
      return Padded(first, 4) + "/" + Padded(second, 4);
    return "";
  }
  const std::vector<std::string_view> parts = DotParts(s);
  // The year is read first because the day check needs it for February.
  if (parts.size() > 3 || !Year(parts.back(), first)) return "";
  const std::string year = Padded(first, 4);
  if (parts.size() == 1) return year;
  month = Month(parts[parts.size() - 2]);
  if (month == 0) return "";
  if (parts.size() == 2) return year + "-" + Padded(month, 2);
  // "29.02.1984" becomes "1984-02-29", while "29.02.1985" gives "" because 29 > 28.
  if (!Digits(parts[0], 1, 2, day) || day < 1 || day > DaysIn(month, first)) return "";
  return year + "-" + Padded(month, 2) + "-" + Padded(day, 2);
}

std::string TextDigest(const std::vector<std::string>& texts) {
  uint64_t hash = 0xCBF29CE484222325u;  // 64-bit FNV-1a, each text closed by a unit separator
  auto add = [&hash](unsigned char byte) {
    hash ^= byte;
    hash *= 0x100000001B3u;
  };
  for (const std::string& text : texts) {
    for (char c : text) add(static_cast<unsigned char>(c));
    // The separator keeps {"ab", "c"} and {"a", "bc"} from hashing the same bytes.
    add(0x1F);
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

std::vector<std::string> OccurrenceIds(const Dataset& dataset) {
  std::vector<std::string> ids;
  for (const Species& s : dataset.species) {
    for (const Locality& l : s.localities) {
      const std::string herbarium{Trimmed(Utf8(l.herbarium))}, number{Trimmed(Utf8(l.number))};
      if (!herbarium.empty() && !number.empty()) {
        ids.push_back(herbarium + ":" + number);
        continue;
      }
      // These fields, their order and their encoding fix the identifier: changing any of that, or
      // moving the find by a pixel, gives a new one. The fields go in untrimmed, so added blanks
      // count too.
      ids.push_back("find:" +
                    TextDigest({Utf8(s.latin), std::to_string(l.x), std::to_string(l.y),
                                Utf8(l.place[0]), Utf8(l.place[1]), Utf8(l.place[2]), Utf8(l.date),
                                Utf8(l.herbarium), Utf8(l.collector), Utf8(l.number)}));
    }
  }
  // Holds the later identifiers as well, so that a suffix cannot take one of them: "K:1", "K:1",
  // "K:1/2" become "K:1", "K:1/3", "K:1/2".
  std::set<std::string> taken(ids.begin(), ids.end());
  std::map<std::string, int> next;  // the suffix to try next for each identifier
  for (std::string& id : ids) {
    const auto [entry, first] = next.try_emplace(id, 2);
    if (first) continue;
    std::string candidate;
    // The counter stays in the map between repeats, so a third "K:1" goes on from where the second
    // stopped.
    do candidate = id + "/" + std::to_string(entry->second++);
    while (taken.contains(candidate));
    taken.insert(candidate);
    id = candidate;
  }
  return ids;
}

// {"Kola,", "", " river bank "} gives "Kola, river bank": the blank line is dropped, and the comma
// already there takes only a blank after it.
std::string JoinedPlace(const std::array<std::string, 3>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    const std::string_view text = Trimmed(line);
    if (text.empty()) continue;
    if (!joined.empty())
      joined += std::string_view(",;:.").find(joined.back()) == std::string_view::npos ? ", " : " ";
    joined += text;
  }
  return joined;
}

std::string TsvField(std::string_view text) {
  std::string field(text);
  // Replaces byte for byte, so the length stays the same and a CR LF pair becomes two blanks.
  for (char& c : field)
    if (IsControl(c)) c = ' ';
  return field;
}

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\b':
        json += "\\b";
        break;
      case '\f':
        json += "\\f";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        // The cast lets UTF-8 bytes from 0x80 up pass unchanged. An escape is six characters,
        // which with the closing zero fit the buffer.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          json += escaped;
        } else {
          json += c;
        }
    }
  }
  return json + "\"";
}

// Works in a single pass, so the ampersands it inserts are not escaped again. An apostrophe stays
// as it is, so an attribute holding the result needs double quotes.
std::string XmlText(std::string_view text) {
  std::string xml;
  for (char c : text) {
    switch (c) {
      case '&':
        xml += "&amp;";
        break;
      case '<':
        xml += "&lt;";
        break;
      case '>':
        xml += "&gt;";
        break;
      case '"':
        xml += "&quot;";
        break;
      default:
        xml += IsControl(c) ? ' ' : c;
    }
  }
  return xml;
}

bool OccurrenceRows(const Dataset& dataset, Georeference& georeference,
                    std::vector<OccurrenceRow>& rows, std::string& error) {
  const std::vector<std::string> ids = OccurrenceIds(dataset);
  // On failure rows keeps the finds placed before the failing one, so a caller must go by the
  // return value.
  rows.clear();
  for (const Species& s : dataset.species) {
    std::string latin = Utf8(s.latin);
    while (latin.ends_with(' ')) latin.pop_back();
    const std::string author = Utf8(s.author);
    for (const Locality& l : s.localities) {
      double latitude = 0, longitude = 0;
      // The diagonal doubles as the failure flag: 0 when the centre or a corner cannot be placed.
      // Half of it, the distance from the centre to a corner, becomes the uncertainty, rounded up:
      // 1501.2 m gives 750.6 and then 751.
      const double diagonal = georeference.DegreesOf(l.x, l.y, latitude, longitude)
                                  ? georeference.PixelDiagonalMetres(l.x, l.y)
                                  : 0;
      // Written as a negated comparison so that NaN is refused as well.
      if (!(diagonal > 0) || !std::isfinite(diagonal)) {
        error = "localities.csv: the pixel " + std::to_string(l.x) + ", " + std::to_string(l.y) +
                " of a find of " + latin +
                " has no place on the Earth through the map's world file and map.prj";
        return false;
      }
      OccurrenceRow row;
      // TermIndex returns the array size for a name it does not find, which would index past the
      // row, so each name here must match kOccurrenceTerms exactly.
      auto set = [&row](std::string_view term, std::string value) {
        row[TermIndex(term)] = std::move(value);
      };
      const std::string date = Utf8(l.date);
      // Takes the date as stored, not the converted text; a year of 0 leaves its column empty.
      const int year = distribution::YearFromDate(l.date);
      set("occurrenceID", ids[rows.size()]);
      set("basisOfRecord", "PreservedSpecimen");
      set("institutionCode", Utf8(l.herbarium));
      set("catalogNumber", Utf8(l.number));
      set("recordedBy", Utf8(l.collector));
      set("eventDate", IsoEventDate(date));
      set("verbatimEventDate", date);
      set("year", year == 0 ? "" : std::to_string(year));
      set("scientificName", author.empty() ? latin : latin + " " + author);
      set("scientificNameAuthorship", author);
      set("vernacularName", Utf8(s.russian));
      set("kingdom", "Plantae");
      set("locality", JoinedPlace({Utf8(l.place[0]), Utf8(l.place[1]), Utf8(l.place[2])}));
      set("decimalLatitude", Decimal(latitude, 7));
      set("decimalLongitude", Decimal(longitude, 7));
      set("geodeticDatum", "WGS84");
      set("coordinateUncertaintyInMeters",
          std::to_string(static_cast<long long>(std::ceil(diagonal / 2))));
      set("georeferenceRemarks", "centre of the pixel x " + std::to_string(l.x) + ", y " +
                                     std::to_string(l.y) + " of the 416 x 310 region map");
      set("dynamicProperties", "{\"placeLines\": [" + JsonString(Utf8(l.place[0])) + ", " +
                                   JsonString(Utf8(l.place[1])) + ", " +
                                   JsonString(Utf8(l.place[2])) + "]}");
      // Every find must add its row here, or the identifiers of those after it would shift.
      rows.push_back(std::move(row));
    }
  }
  return true;
}

}  // namespace kvelan::tools
