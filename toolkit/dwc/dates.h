// The dates of Darwin Core records in the forms the program writes a find's date.
#pragma once

#include <string>
#include <string_view>

namespace kvelan::tools {

// A date as the program writes it: "12.05.1985", "05.1985", "1985" or "1985-1986".
struct FindDate {
  std::string text;
  int firstYear = 0, lastYear = 0;  // 0 when there is no date
};

// eventDate in ISO 8601: a date, a year and month, a year, any of them with a time, or an
// interval of two ("1985-05-12/1985-05-20", "1985/1986", "1985-05-12/20"); false otherwise.
bool ParseIsoDate(std::string_view text, FindDate& date);
// year, month and day as separate terms, a month or day of 0 or empty not known; false when the
// year is not a year or the month or day is not one.
bool DateFromParts(std::string_view year, std::string_view month, std::string_view day,
                   FindDate& date);
// The last four digits in a row that a date holds, as the program reads a find's year; or 0.
int YearOfDateText(std::string_view text);

}  // namespace kvelan::tools
