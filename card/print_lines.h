// The seven information lines of a species card as the printer gets them: printer underline
// commands around the headings, each line at most 40 characters.
#pragma once

#include <array>

#include "platform/counted_string.h"

namespace kvelan::card {

inline constexpr int kPrintLineWidth = 40;
inline constexpr int kPrintLineCount = 7;

using PrintLine = CountedString<kPrintLineWidth>;
using PrintLines = std::array<PrintLine, kPrintLineCount>;  // line i at [i - 1]

// The lines of the species at catalogue position speciesIndex.
PrintLines BuildPrintLines(int speciesIndex);

}  // namespace kvelan::card
