// The stages of a core's record that need nothing of the records before it — placing it on the
// map, naming its species in the folder's catalogue, reading its date — done on the threads that
// parse the table, each with a georeference of its own. What they find travels with the row as
// its note; the import takes it in the table's order, and does itself whatever depends on that
// order or is told in the report (the first record of each reason).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/dwc/archive.h"
#include "toolkit/dwc/parallel_rows.h"
#include "toolkit/georef/georef.h"
#include "toolkit/import/species.h"

namespace kvelan::tools {

struct Prepared {
  static constexpr int kUnnamed = -3;  // the species is left to the import (a new catalogue)
  bool placed = false;
  uint8_t reason = 0;  // why it is set aside, when not placed
  uint16_t x = 0, y = 0;
  int position = kUnnamed;  // as SpeciesNames::SpeciesOf gives it; shown when it is -1
  bool dated = false;       // the date is read, with nothing for the report
  int year = 0;
  std::string_view date, shown;  // shown: the basisOfRecord of a record set aside for it
};

// A row's note; false when the row was left to the import whole.
bool ReadNote(std::string_view note, Prepared& prepared);

// What the threads share, which must outlive the reading.
struct PrepareContext {
  const DwcTable& core;
  Georeference& georef;  // copied for each thread
  const SpeciesNames& species;
  bool allRecords;
  std::string file;  // as the report names the table
};
RowWorkMaker Preparing(const PrepareContext& context);

}  // namespace kvelan::tools
