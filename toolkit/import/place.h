// Placing a record on the folder's map: kept only as a preserved specimen (unless every record is
// taken), with coordinates that are numbers, in a datum PROJ knows, inside the map.
#pragma once

#include <string>
#include <string_view>

#include "toolkit/georef/georef.h"
#include "toolkit/import/report.h"
#include "toolkit/import/terms.h"

namespace kvelan::tools {

// "PreservedSpecimen", "PRESERVED_SPECIMEN", "preserved specimen".
bool PreservedSpecimen(std::string_view basis);
// A decimal number; a decimal comma as spreadsheets of some countries write it.
bool Coordinate(std::string_view text, double& value);
// Outside text quoted for the report.
std::string Quoted(std::string_view text);

class Placer {
 public:
  Placer(Georeference& georef, bool allRecords) : georef_(georef), allRecords_(allRecords) {}

  // The map pixel of the record; false with the reason it is set aside and the detail the report
  // shows of it.
  bool Place(const TermRow& row, int& x, int& y, Reason& reason, std::string& detail);

 private:
  Georeference& georef_;
  bool allRecords_;
};

}  // namespace kvelan::tools
