/*
 * Turns the terms of one record into the texts of a find, in code page 866 and within the column
 * widths. Fill and Places convert through Text, which notes replaced characters and malformed
 * UTF-8 in the report, and then cut or wrap. Date picks one text out of several date terms.
 * LabelOf makes the same identifying fields in UTF-8 for comparison with earlier finds, with views
 * into the row, the placed find and labelTexts_, so all three must stay unchanged while the label
 * is used.
 */
#include "toolkit/import/finds.h"

#include <algorithm>
#include <vector>

#include "platform/cp866.h"
#include "toolkit/dwc/dates.h"
#include "toolkit/dwc/fields.h"
#include "toolkit/dwc/label_dates.h"
#include "toolkit/dwc/place_lines.h"
#include "toolkit/import/place.h"
#include "toolkit/import/species.h"

namespace kvelan::tools {

std::string FindFields::Text(std::string_view utf8, int64_t line, const char* term) {
  int malformed = 0;
  std::string text = Cp866Text(utf8, report_.replaced, malformed);
  if (malformed) report_.malformedUtf8.Add(file_, line, std::string(term) + " is not valid UTF-8");
  return text;
}

std::string FindFields::Field(std::string_view utf8, std::size_t width, int64_t line,
                              const char* term) {
  // Converted before it is cut, because the width counts code page 866 characters of one byte
  // each, while a Cyrillic letter takes two bytes in UTF-8.
  return Cut(Text(utf8, line, term), width, report_.cuts);
}

void FindFields::Fill(const TermRow& row, Locality& find) {
  const auto either = [&](Term a, Term b) { return row[a].empty() ? row[b] : row[a]; };
  const int64_t line = row.Line();
  find.herbarium = Field(either(Term::kInstitutionCode, Term::kCollectionCode), limits::kHerbarium,
                         line, "institutionCode");
  find.collector = Field(row[Term::kRecordedBy], limits::kCollector, line, "recordedBy");
  find.number = Field(either(Term::kCatalogNumber, Term::kRecordNumber), limits::kNumber, line,
                      "catalogNumber");
  Places(row, find);
}

std::string FindFields::Date(const TermRow& row) {
  const std::string_view event = row[Term::kEventDate], year = row[Term::kYear];
  const int64_t line = row.Line();
  FindDate date;
  bool have = false;
  const bool eventGiven = !Trimmed(event).empty();
  if (eventGiven) have = ParseIsoDate(event, date) || ParseLabelDate(event, date);
  // The separate year, month and day also step in when eventDate is given but cannot be read; a
  // bad date is reported only if they fail as well.
  if (!have && !Trimmed(year).empty())
    have = DateFromParts(year, row[Term::kMonth], row[Term::kDay], date);
  if (!have && eventGiven) report_.badDates.Add(file_, line, "eventDate " + Quoted(event));
  if (!have && !eventGiven && !Trimmed(year).empty())
    report_.badDates.Add(file_, line, "year " + Quoted(year));
  const std::string_view verbatimUtf8 = row[Term::kVerbatimEventDate];
  const std::string verbatim =
      verbatimUtf8.empty() ? std::string() : Text(verbatimUtf8, line, "verbatimEventDate");
  const int verbatimYear = YearOfDateText(verbatim);
  // The verbatim text is preferred if it fits and its year lies in the parsed range. With a range
  // of 1957 to 1958, a text of 1958 is kept, but one of 1975 gives way to the parsed date.
  if (!verbatim.empty() && verbatim.size() <= limits::kDate &&
      (!have || (verbatimYear >= date.firstYear && verbatimYear <= date.lastYear)))
    return verbatim;
  if (have) return date.text;
  // Only a verbatim text that is too long, with no parsed date to replace it, gets here.
  if (!verbatim.empty()) return Cut(verbatim, limits::kDate, report_.cuts);
  const int readable = eventGiven ? ReadableYear(event) : ReadableYear(year);
  return readable ? std::to_string(readable) : "";
}

namespace {

// These characters are the same single bytes in UTF-8 and code page 866, so such text can be cut
// by bytes without conversion. An empty text passes too.
bool PlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

}  // namespace

std::optional<FindLabel> FindFields::LabelOf(const TermRow& row, int id, const Locality& placed,
                                             const EarlierFinds& earlier) {
  const auto either = [&](Term a, Term b) { return row[a].empty() ? row[b] : row[a]; };
  const auto fitted = [](std::string_view utf8, std::size_t width, std::string& storage) {
    if (PlainAscii(utf8)) return utf8.substr(0, width);
    // The view returned points into storage, so each field needs its own slot of labelTexts_; a
    // shared one would change a field already set.
    storage = FittedName(std::string(utf8), static_cast<int>(width));
    return std::string_view(storage);
  };
  FindLabel label;
  label.species = id, label.x = placed.x, label.y = placed.y;
  label.number =
      fitted(either(Term::kCatalogNumber, Term::kRecordNumber), limits::kNumber, labelTexts_[0]);
  // The number comes first because this test needs nothing else; the other texts are prepared only
  // if an equal find is possible.
  if (!earlier.MayHave(id, label.x, label.y, label.number)) return std::nullopt;
  if (PlainAscii(placed.date)) {
    label.date = placed.date;
  } else {
    // placed.date is already in code page 866, unlike the row's terms, so it is converted back.
    labelTexts_[1] = Utf8FromCp866(placed.date);
    label.date = labelTexts_[1];
  }
  label.herbarium = fitted(either(Term::kInstitutionCode, Term::kCollectionCode),
                           limits::kHerbarium, labelTexts_[2]);
  label.collector = fitted(row[Term::kRecordedBy], limits::kCollector, labelTexts_[3]);
  return label;
}

void FindFields::Places(const TermRow& row, Locality& find) {
  const int64_t line = row.Line();
  std::vector<std::string> given;
  const std::string_view dynamic = row[Term::kDynamicProperties];
  // Place lines found in dynamicProperties are used alone, and the locality terms are then not
  // read.
  if (!dynamic.empty() && PlaceLinesOf(dynamic, given)) {
    for (std::size_t i = 0; i < given.size(); ++i)
      find.place[i] = Cut(Text(given[i], line, "dynamicProperties"), limits::kPlace, report_.cuts);
    return;
  }
  std::string text;
  for (Term t : {Term::kLocality, Term::kMunicipality, Term::kCounty, Term::kStateProvince,
                 Term::kHabitat}) {
    const std::string part = Collapsed(Text(row[t], line, TermColumns::Name(t)));
    // A part already contained in the text is left out: after the locality "Pskov, river bank",
    // the province "Pskov" adds nothing.
    if (part.empty() || text.find(part) != std::string::npos) continue;
    if (!text.empty()) text += ", ";
    text += part;
  }
  bool cut = false;
  const auto lines = Wrap(text, limits::kPlace, 3, cut);
  // Adds one at most for a record, however much text did not fit in the three lines.
  report_.cuts += cut;
  for (std::size_t i = 0; i < lines.size(); ++i) find.place[i] = lines[i];
}

}  // namespace kvelan::tools
