// Darwin Core terms turned into the fields of a find: the canonical name of a record, the date
// in the program's forms, the place lines, and texts cut to their widths in code page 866.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/dwc/archive.h"

namespace kvelan::tools {

// The terms the import reads.
enum class Term {
  kBasisOfRecord,
  kScientificName,
  kScientificNameAuthorship,
  kSpecies,
  kDecimalLatitude,
  kDecimalLongitude,
  kGeodeticDatum,
  kInstitutionCode,
  kCollectionCode,
  kRecordedBy,
  kCatalogNumber,
  kRecordNumber,
  kEventDate,
  kVerbatimEventDate,
  kYear,
  kMonth,
  kDay,
  kLocality,
  kMunicipality,
  kCounty,
  kStateProvince,
  kHabitat,
  kDynamicProperties,
  kTaxonId,
  kTaxonomicStatus,
  kAcceptedNameUsageId,
  kVernacularName,
  kLanguage,
  kCount
};
inline constexpr int kTermCount = static_cast<int>(Term::kCount);

// Where each term of a table is: a column, a default value, or nowhere. Term names are matched
// without regard to case.
class TermColumns {
 public:
  explicit TermColumns(const DwcTable& table);
  bool Has(Term t) const { return columns_[Slot(t)] >= 0 || !values_[Slot(t)].empty(); }
  // The value in a row; empty when the term is absent or its column is empty. A column past the
  // end of the row sets past (the term whose column is missing).
  std::string_view Get(Term t, const std::vector<std::string_view>& row, int& past) const;
  int HighestColumn() const { return highest_; }
  static const char* Name(Term t);

 private:
  static std::size_t Slot(Term t) { return static_cast<std::size_t>(t); }
  std::array<int, kTermCount> columns_;
  std::array<std::string, kTermCount> values_;
  int highest_ = -1;
};

// A date as the program writes it: "12.05.1985", "05.1985", "1985" or "1985-1986".
struct FindDate {
  std::string text;
  int firstYear = 0, lastYear = 0;  // 0 when there is no date
};

// eventDate in ISO 8601: a date, a year and month, a year, any of them with a time, or an
// interval of two ("1985-05-12/1985-05-20", "1985/1986", "1985-05-12/20"); false otherwise.
bool ParseIsoDate(std::string_view text, FindDate& date);
// year, month and day as separate terms; false when the year is not a year.
bool DateFromParts(std::string_view year, std::string_view month, std::string_view day,
                   FindDate& date);
// The last four digits in a row that a date holds, as the program reads a find's year; or 0.
int YearOfDateText(std::string_view text);

// A record's scientificName without its authorship: the text before the authorship when the
// name ends with it, else the genus, the epithet and an infraspecific rank and epithet.
std::string CanonicalName(std::string_view scientificName, std::string_view authorship);
// The same parsed from the name alone.
std::string ParsedName(std::string_view scientificName);

// The place lines a record's dynamicProperties gives verbatim: a JSON object with "placeLines",
// an array of at most three strings. False for anything else.
bool PlaceLinesOf(std::string_view json, std::vector<std::string>& lines);

// UTF-8 to code page 866 for the screen: a letter with a mark becomes its bare letter, typographic
// punctuation its ASCII form, other characters "?" (counted in replaced); malformed bytes too
// (counted in malformed). Control characters become spaces.
std::string Cp866Text(std::string_view utf8, int& replaced, int& malformed);
// Cuts a code page 866 text to width characters; counts a cut in cuts.
std::string Cut(std::string text, std::size_t width, int& cuts);
// Code page 866 text wrapped at spaces into at most count lines of width; the rest is cut.
std::vector<std::string> Wrap(std::string_view text, std::size_t width, std::size_t count,
                              bool& cut);

}  // namespace kvelan::tools
