// Dates as curators write them on labels and in their own tables, which are the program's forms:
// "12.06.1985", "06.1985", "12.VI.1985", "VI.1985", "1985" and "1985-1986".
#pragma once

#include <string_view>

#include "toolkit/dwc/dates.h"

namespace kvelan::tools {

// A date in one of the program's forms; a day or month of 0 is one not known, and what is known
// is kept ("00.06.1985" is "06.1985"). A month in Roman numerals stays as it is written; days and
// months in digits are written with two. False for anything else.
bool ParseLabelDate(std::string_view text, FindDate& date);

// The year of a date that does not parse, read as the program reads a find's year (the last four
// digits in a row), when it is one of 1700..2100; else 0.
int ReadableYear(std::string_view text);

}  // namespace kvelan::tools
