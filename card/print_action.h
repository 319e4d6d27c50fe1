// The card's print action: room for the print buffer, then the species' information lines.
#pragma once

#include <cstdint>

namespace kvelan::card {

// The print buffer needs this much free space on the current drive.
inline constexpr uint64_t kPrintSpaceNeeded = 90000;

}  // namespace kvelan::card
