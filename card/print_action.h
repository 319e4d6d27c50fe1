// The card's print action: room for the print buffer, then the species' information lines.
#pragma once

#include <cstdint>

#include "printing/print_data.h"

namespace kvelan::card {

// The print buffer needs this much free space on the current drive.
inline constexpr uint64_t kPrintSpaceNeeded = 90000;

// The buffers of the card last opened, with its information lines, as the print dialog takes
// them: views into the card, which stay as they are while the dialog is open.
const printing::SpeciesPrintData& SpeciesForPrinting();

}  // namespace kvelan::card
