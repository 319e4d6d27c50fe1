// The seven information lines of a species card as the printers get them: printer underline
// commands around the headings, each line whole (the raw printers print its first 40
// characters).
#pragma once

#include <array>

#include "platform/counted_string.h"

namespace kvelan::card {

inline constexpr int kPrintLineCapacity = 80;
inline constexpr int kPrintLineCount = 7;

using PrintLine = CountedString<kPrintLineCapacity>;
using PrintLines = std::array<PrintLine, kPrintLineCount>;  // line i at [i - 1]

// The lines of the species at catalogue position speciesIndex.
PrintLines BuildPrintLines(int speciesIndex);

}  // namespace kvelan::card
