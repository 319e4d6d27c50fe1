// The Darwin Core terms the import reads, and where a table holds each of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/dwc/meta.h"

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

}  // namespace kvelan::tools
