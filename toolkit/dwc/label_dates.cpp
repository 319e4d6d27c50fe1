/*
 * Reads dates as labels write them: a year, month and year, or day, month and year between dots,
 * the month in digits or Roman numerals, or a span of two years. ParseLabelDate tries the span
 * first, then splits at the dots and checks the parts from the year backwards, since the year is
 * the last one however many there are.
 */
#include "toolkit/dwc/label_dates.h"

#include <array>
#include <string>

#include "toolkit/dwc/fields.h"

namespace kvelan::tools {

namespace {

constexpr int kFirstYear = 1000, kLastYear = 2999;
constexpr int kFirstReadableYear = 1700, kLastReadableYear = 2100;

// One or two digits (max_digits), or exactly four.
bool Number(std::string_view text, std::size_t min_digits, std::size_t max_digits, int& value) {
  if (text.size() < min_digits || text.size() > max_digits) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

bool Year(std::string_view text, int& year) {
  return Number(text, 4, 4, year) && year >= kFirstYear && year <= kLastYear;
}

// I..XII in either case; 0 for anything else.
int RomanMonth(std::string_view text) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t m = 0; m < kMonths.size(); ++m)
    if (upper == kMonths[m]) return static_cast<int>(m) + 1;
  return 0;
}

// The month must be 1 to 12, as it indexes the table; the caller skips the call for month 0.
int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

// "1985-1986"
bool YearSpan(std::string_view text, FindDate& date) {
  int first = 0, last = 0;
  if (text.size() != 9 || text[4] != '-' || !Year(text.substr(0, 4), first) ||
      !Year(text.substr(5), last) || last < first)
    return false;
  date.firstYear = first, date.lastYear = last;
  // A span within one year is shortened, "1985-1985" to "1985". On failure date is left untouched.
  date.text = first == last ? std::to_string(first) : std::string(text);
  return true;
}

}  // namespace

bool ParseLabelDate(std::string_view text, FindDate& date) {
  text = Trimmed(text);
  date = {};
  if (YearSpan(text, date)) return true;
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const std::size_t dot = text.find('.', start);
    // Tested before storing, so a fourth part ends the parse instead of overrunning the array.
    if (count == parts.size()) return false;
    parts[count++] = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  int year = 0, month = 0, day = 0;
  if (!Year(parts[count - 1], year)) return false;
  std::string monthText;
  if (count >= 2) {
    const std::string_view m = parts[count - 2];
    if (Number(m, 1, 2, month)) {
      if (month > 12) return false;
      monthText = TwoDigits(month);
    } else if ((month = RomanMonth(m)) != 0) {
      // A Roman month stays as typed, so "5.v.1985" gives "05.v.1985", while "5.5.1985" gives
      // "05.05.1985".
      monthText = m;
    } else {
      return false;
    }
  }
  // A month or day of 0 is accepted as unknown and left out of the text: "00.05.1985" gives
  // "05.1985". Without a month the day is dropped too, so "12.00.1985" gives "1985".
  if (count == 3 && (!Number(parts[0], 1, 2, day) || (month && day > DaysIn(month, year))))
    return false;
  date.firstYear = date.lastYear = year;
  date.text = std::to_string(year);
  if (month) date.text = monthText + "." + date.text;
  if (month && day) date.text = TwoDigits(day) + "." + date.text;
  return true;
}

// Narrower than what ParseLabelDate accepts: a date in 1650 parses, but gives 0 here.
int ReadableYear(std::string_view text) {
  const int year = YearOfDateText(text);
  return year >= kFirstReadableYear && year <= kLastReadableYear ? year : 0;
}

}  // namespace kvelan::tools
