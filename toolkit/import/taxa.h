// What a download's extensions tell of its names: synonyms with their accepted names (a Taxon
// extension) and Russian vernacular names (a VernacularName extension).
#pragma once

#include <string>
#include <unordered_map>

#include "toolkit/dwc/archive.h"
#include "toolkit/import/report.h"

namespace kvelan::tools {

struct TaxonNames {
  std::unordered_map<std::string, std::string> synonymOf;      // synonym to its accepted name
  std::unordered_map<std::string, std::string> synonymAuthor;  // of each synonym
  std::unordered_map<std::string, std::string> russianOfName;  // by the name of its taxon
  std::unordered_map<std::string, std::string> russianOfId;    // by a core id of no known name
  Tally longRows;  // rows with more fields than their header, left out
};

// Reads the Taxon and VernacularName extensions of the archive; false with error.
bool ReadTaxonNames(DwcSource& archive, TaxonNames& names, std::string& error);

}  // namespace kvelan::tools
