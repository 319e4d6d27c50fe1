// The Darwin Core import's parsers of a record's texts: the first byte chooses the date, the
// name, the place lines or the text conversion; the rest is the text.
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/fuzz_support.h"
#include "toolkit/dwc/dates.h"
#include "toolkit/dwc/fields.h"
#include "toolkit/dwc/names.h"
#include "toolkit/dwc/place_lines.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

void Date(std::string_view text) {
  FindDate date;
  if (!ParseIsoDate(text, date)) return;
  fuzz::Require(date.firstYear >= 1000 && date.firstYear <= date.lastYear, "years in order");
  fuzz::Require(date.text.size() <= 20, "a date fits its field");
  const int year = YearOfDateText(date.text);
  fuzz::Require(year == date.firstYear || year == date.lastYear,
                "the program reads one of the date's years from it");
}

void Name(std::string_view text) {
  const std::string parsed = ParsedName(text);
  fuzz::Require(ParsedName(parsed) == parsed, "a canonical name is its own canonical name");
  // Without its authorship a name is what comes before it, or the name parsed.
  const std::size_t space = text.rfind(' ');
  if (space == std::string_view::npos) return;
  const std::string canonical = CanonicalName(text, text.substr(space + 1));
  fuzz::Require(canonical == parsed || text.find(canonical) != std::string_view::npos,
                "the canonical name is part of the name or its parsed form");
}

void Places(std::string_view text) {
  std::vector<std::string> lines;
  if (PlaceLinesOf(text, lines)) fuzz::Require(lines.size() <= 3, "at most three place lines");
}

void Conversion(std::string_view text) {
  int replaced = 0, malformed = 0;
  const std::string cp866 = Cp866Text(text, replaced, malformed);
  for (char c : cp866)
    fuzz::Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F, "no control characters");
  bool cut = false;
  for (const std::string& line : Wrap(cp866, 50, 3, cut))
    fuzz::Require(line.size() <= 50 && !line.empty(), "wrapped lines fit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0:
      return Date(text), 0;
    case 1:
      return Name(text), 0;
    case 2:
      return Places(text), 0;
    default:
      return Conversion(text), 0;
  }
}
