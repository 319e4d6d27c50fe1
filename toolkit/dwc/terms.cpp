/*
 * Resolves the known terms to columns and default values once per table, so that reading a cell
 * later takes an array lookup instead of a search by name. The constructor matches the table's
 * fields against Name, and Get then answers for one row at a time, falling back from the cell to
 * the default.
 */
#include "toolkit/dwc/terms.h"

#include <algorithm>
#include <cctype>

namespace kvelan::tools {

namespace {

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower takes values of the unsigned char range; a negative char would be undefined behaviour.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

TermColumns::TermColumns(const DwcTable& table) {
  columns_.fill(-1);
  for (const DwcField& f : table.fields) {
    const std::string name = Lower(f.term);
    for (int t = 0; t < kTermCount; ++t) {
      // The first field with a column keeps the term. A field with a negative index leaves only
      // its default, and a later field of the same term replaces that too: index -1 with "1990",
      // then index 4 with an empty default, ends as column 4 without a default.
      if (name != Lower(Name(static_cast<Term>(t))) || columns_[t] >= 0) continue;
      columns_[t] = f.index;
      values_[t] = f.value;
      highest_ = std::max(highest_, f.index);
    }
  }
}

// The returned view points into the row's bytes or into values_, so it must not outlive either.
std::string_view TermColumns::Get(Term t, const std::vector<std::string_view>& row,
                                  int& past) const {
  const int column = columns_[Slot(t)];
  if (column < 0) return values_[Slot(t)];
  // A row of 5 fields has columns 0 to 4, so column 5 is missing. Only this case writes past; the
  // caller has to set it beforehand.
  if (static_cast<std::size_t>(column) >= row.size()) {
    past = static_cast<int>(t);
    return values_[Slot(t)];
  }
  const std::string_view value = row[static_cast<std::size_t>(column)];
  return value.empty() ? std::string_view(values_[Slot(t)]) : value;
}

const char* TermColumns::Name(Term t) {
  // The order must follow enum Term, whose values index this array.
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

}  // namespace kvelan::tools
