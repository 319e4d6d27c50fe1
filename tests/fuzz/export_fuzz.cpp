// The Darwin Core rows of any finds: the case is fields separated by line feeds, seven to a find
// (three place lines, date, herbarium, collector, number), in code page 866 and any bytes. The
// table keeps its shape, the identifiers are unique, the dates are ISO 8601 of their own year, the
// place lines come back exactly from their JSON, and the metadata is well-formed XML.
#include <expat.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "tests/fuzz/fuzz_support.h"
#include "toolkit/export/archive.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

// DatasetOf reads offsets f to f + 6 of each find, so this count and those offsets must change
// together.
constexpr std::size_t kFieldsPerFind = 7;

// Splits at every line feed and keeps empty fields, so a find may have blank place lines or no
// date. Empty text gives one empty field, and "a\n" gives "a" and an empty one.
std::vector<std::string> Fields(std::string_view text) {
  std::vector<std::string> fields;
  // The bound includes text.size() so that a final line feed still yields its empty last field. At
  // the last field end equals text.size(), so start passes it and the loop stops.
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    fields.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

// All finds go to one fixed species in the order of the case, which lets the checks pair row i
// with locality i.
Dataset DatasetOf(const std::vector<std::string>& fields) {
  Dataset d;
  d.species.resize(1);
  d.species[0].latin = "Alba minor";
  d.species[0].author = "L.";
  d.species[0].russian = "Альба"_cp;
  // An incomplete group at the end is dropped: 15 fields make two finds, and fewer than seven make
  // none.
  for (std::size_t f = 0; f + kFieldsPerFind <= fields.size(); f += kFieldsPerFind) {
    Locality l;
    // The remainders keep each find on a 416 by 310 map while spreading the finds over it: f = 420
    // gives x = 4, y = 110.
    l.x = static_cast<uint16_t>(f % 416), l.y = static_cast<uint16_t>(f % 310);
    l.place = {fields[f], fields[f + 1], fields[f + 2]};
    l.date = fields[f + 3], l.herbarium = fields[f + 4], l.collector = fields[f + 5];
    l.number = fields[f + 6];
    d.species[0].localities.push_back(l);
  }
  return d;
}

// The strings of a JSON array of strings as JsonString writes them; false when it is not one.
bool DecodeStrings(std::string_view json, std::vector<std::string>& strings) {
  std::size_t i = 0;
  // Moves i past the expected text only when it is there; on a mismatch i stays put.
  auto expect = [&](std::string_view s) {
    if (json.substr(i, s.size()) != s) return false;
    i += s.size();
    return true;
  };
  if (!expect("[")) return false;
  while (i < json.size() && json[i] == '"') {
    std::string s;
    for (++i; i < json.size() && json[i] != '"'; ++i) {
      if (json[i] != '\\') {
        s += json[i];
        continue;
      }
      if (++i >= json.size()) return false;
      // The two strings run in parallel: the letter n is at index 5 of the first, and index 5 of
      // the second is the line feed.
      const std::string_view plain = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
      if (const std::size_t k = plain.find(json[i]); k != std::string_view::npos) {
        s += meant[k];
      } else if (json[i] == 'u' && i + 4 < json.size()) {
        s += static_cast<char>(std::stoi(std::string(json.substr(i + 1, 4)), nullptr, 16));
        i += 4;
      } else {
        return false;
      }
    }
    ++i;
    strings.push_back(s);
    if (!expect(", ")) break;
  }
  return expect("]") && i == json.size();
}

// The length picks the form: 4 for a year, 7 for a month, 10 for a day, 9 for two years parted by
// a slash. Comparing as text is enough because both sides are digits of equal length, so
// "1987/1985" is refused.
bool IsIsoDate(std::string_view d) {
  auto digits = [&](std::size_t at, std::size_t n) {
    for (std::size_t k = at; k < at + n; ++k)
      if (k >= d.size() || d[k] < '0' || d[k] > '9') return false;
    return true;
  };
  if (d.size() == 9)
    return digits(0, 4) && d[4] == '/' && digits(5, 4) && d.substr(0, 4) <= d.substr(5);
  if (!digits(0, 4) || d.substr(0, 4) == "0000") return false;
  const bool month = d.size() >= 7 && d[4] == '-' && digits(5, 2) && d.substr(5, 2) >= "01" &&
                     d.substr(5, 2) <= "12";
  const bool day = d.size() == 10 && d[7] == '-' && digits(8, 2) && d.substr(8, 2) >= "01" &&
                   d.substr(8, 2) <= "31";
  return d.size() == 4 || (d.size() == 7 && month) || (month && day);
}

// XML_TRUE marks the buffer as the whole document, so an element left open at its end counts as an
// error.
bool WellFormed(const std::string& xml) {
  XML_Parser parser = XML_ParserCreate("UTF-8");
  const bool parsed =
      XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
  XML_ParserFree(parser);
  return parsed;
}

// Built on the first call and kept for the run, so the returned reference stays valid from case to
// case.
Georeference& DegreesMap() {
  static std::string error;
  static const auto georeference =
      Georeference::Make({0.01, 0, 0, -0.01, 30.005, 60.995}, "", "map.prj", error);
  return *georeference;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::vector<std::string> fields =
      Fields({reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 32768)});
  const Dataset d = DatasetOf(fields);
  std::vector<OccurrenceRow> rows;
  std::string error;
  fuzz::Require(OccurrenceRows(d, DegreesMap(), rows, error), "every pixel has its place");
  const std::string table = OccurrenceText(rows);
  std::size_t lines = 0, tabs = 0;
  for (char c : table) {
    lines += c == '\n';
    tabs += c == '\t';
    fuzz::Require(static_cast<unsigned char>(c) >= 0x20 || c == '\n' || c == '\t',
                  "no control character but the separators");
  }
  // The extra line is the header, and a line of N fields has N - 1 tabs. Fields of the case may
  // hold raw tabs, so one copied unchanged into the table would break the total.
  fuzz::Require(lines == rows.size() + 1 && tabs == lines * (kOccurrenceTerms.size() - 1),
                "one line per find, every one with every field");
  std::set<std::string> ids;
  const std::size_t dynamic = TermIndex("dynamicProperties");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const OccurrenceRow& row = rows[i];
    fuzz::Require(ids.insert(row[0]).second, "identifiers are unique");
    const std::string& iso = row[TermIndex("eventDate")];
    // No date is allowed. For a span of years only the first one is looked up in the label's text.
    fuzz::Require(iso.empty() || (IsIsoDate(iso) && row[TermIndex("verbatimEventDate")].find(
                                                        iso.substr(0, 4)) != std::string::npos),
                  "an event date is ISO 8601 of a year the label has");
    const std::string prefix = "{\"placeLines\": ";
    std::vector<std::string> lines3;
    // The prefix and the closing brace are tested first, which keeps the length passed to substr
    // from wrapping below zero; what is left is the array alone.
    fuzz::Require(
        row[dynamic].starts_with(prefix) && row[dynamic].ends_with("}") &&
            DecodeStrings(std::string_view(row[dynamic])
                              .substr(prefix.size(), row[dynamic].size() - prefix.size() - 1),
                          lines3),
        "the place lines are a JSON array of strings");
    const Locality& l = d.species[0].localities[i];
    // The case's bytes are code page 866 and the row is UTF-8, so the originals are converted
    // before comparing. All three lines are expected, empty ones included.
    fuzz::Require(
        lines3 == std::vector<std::string>{Utf8FromCp866(l.place[0]), Utf8FromCp866(l.place[1]),
                                           Utf8FromCp866(l.place[2])},
        "the place lines come back exactly");
  }
  fuzz::Require(WellFormed(EmlXml(d, "2023-11-14")) && WellFormed(MetaXml()),
                "the metadata is well-formed XML");
  return 0;
}
