/*
 * Reads ISO 8601 dates and intervals, or separate year, month and day terms, into a FindDate.
 * Parsing fills a DatePart for each end, ValidPart checks it against the calendar, and SetDate
 * turns the two ends into display text and a year range; a single date is passed as both ends.
 * Both parsers clear the result first, so a false return leaves it empty.
 */
#include "toolkit/dwc/dates.h"

#include <algorithm>

#include "toolkit/dwc/fields.h"

namespace kvelan::tools {

namespace {

// The value is written even on failure ("1x" leaves 1 behind), so it counts only after a true
// return.
bool Digits(std::string_view s, std::size_t count, int& value) {
  if (s.size() != count) return false;
  value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

struct DatePart {
  int year = 0, month = 0, day = 0;  // month and day 0 when not given
};

// The month must already be 1 to 12, as it indexes the table; ValidPart sees to that. February
// stands as 29 days and the leap test takes the 29th back, so 29 February passes in 2000 but not
// in 1900.
bool ValidDay(int year, int month, int day) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day < 1 || day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return !(month == 2 && day == 29 && !leap);
}

bool ValidPart(const DatePart& p) {
  if (p.year < 1000 || p.year > 2999) return false;
  if (p.month == 0) return p.day == 0;
  if (p.month > 12) return false;
  return p.day == 0 || ValidDay(p.year, p.month, p.day);
}

// "1985", "1985-05", "1985-05-12", "19850512", any with "T..." after a full date.
bool ParsePart(std::string_view text, DatePart& p) {
  const std::size_t t = text.find('T');
  if (t != std::string_view::npos) text = text.substr(0, t);
  p = {};
  if (text.size() == 8 && Digits(text.substr(0, 4), 4, p.year) &&
      Digits(text.substr(4, 2), 2, p.month) && Digits(text.substr(6, 2), 2, p.day))
    return ValidPart(p);
  if (!Digits(text.substr(0, std::min<std::size_t>(4, text.size())), 4, p.year)) return false;
  if (text.size() == 4) return ValidPart(p);
  // The length is tested first because substr throws when its start lies past the end of the text.
  if (text.size() < 7 || text[4] != '-' || !Digits(text.substr(5, 2), 2, p.month)) return false;
  if (text.size() == 7) return ValidPart(p);
  if (text.size() != 10 || text[7] != '-' || !Digits(text.substr(8, 2), 2, p.day)) return false;
  return ValidPart(p);
}

// The end of an interval, which may leave out what it shares with the start: "20", "06-02".
bool ParseEnd(std::string_view text, const DatePart& start, DatePart& end) {
  if (ParsePart(text, end)) return true;
  const std::size_t t = text.find('T');
  if (t != std::string_view::npos) text = text.substr(0, t);
  // Copied after ParsePart, which clears its result. The shorter forms then overwrite just what
  // they name: after a start of 1985-05-12, "20" gives 1985-05-20 and "06-02" gives 1985-06-02.
  end = start;
  if (text.size() == 2 && start.day) return Digits(text, 2, end.day) && ValidPart(end);
  if (text.size() == 5 && start.day && text[2] == '-')
    return Digits(text.substr(0, 2), 2, end.month) && Digits(text.substr(3, 2), 2, end.day) &&
           ValidPart(end);
  return false;
}

std::string TwoDigits(int n) { return std::string(1, char('0' + n / 10)) + char('0' + n % 10); }

std::string PartText(const DatePart& p) {
  std::string text = std::to_string(p.year);
  if (p.month) text = TwoDigits(p.month) + "." + text;
  if (p.day) text = TwoDigits(p.day) + "." + text;
  return text;
}

// The text keeps what both ends share: 12 to 20 May 1985 becomes "05.1985", May to June 1985
// becomes "1985", and 1985 to 1986 becomes "1985-1986". The ends must be in order, which
// ParseIsoDate checks.
void SetDate(const DatePart& a, const DatePart& b, FindDate& date) {
  date.firstYear = a.year, date.lastYear = b.year;
  const bool sameDay = a.year == b.year && a.month == b.month && a.day == b.day;
  if (sameDay) {
    date.text = PartText(a);
  } else if (a.year == b.year && a.month == b.month && a.month) {
    date.text = PartText({a.year, a.month, 0});
  } else if (a.year == b.year) {
    date.text = std::to_string(a.year);
  } else {
    date.text = std::to_string(a.year) + "-" + std::to_string(b.year);
  }
}

}  // namespace

bool ParseIsoDate(std::string_view text, FindDate& date) {
  text = Trimmed(text);
  date = {};
  DatePart a, b;
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    if (!ParsePart(text, a)) return false;
    SetDate(a, a, date);
    return true;
  }
  if (!ParsePart(text.substr(0, slash), a) || !ParseEnd(text.substr(slash + 1), a, b)) return false;
  // An end before its start is refused. Months are compared when both are known, so "1985-05/1985"
  // passes.
  if (b.year < a.year || (b.year == a.year && b.month && a.month && b.month < a.month) ||
      (b.year == a.year && b.month == a.month && b.day < a.day)) {
    return false;
  }
  SetDate(a, b, date);
  return true;
}

bool DateFromParts(std::string_view year, std::string_view month, std::string_view day,
                   FindDate& date) {
  date = {};
  DatePart p;
  const auto number = [](std::string_view s, int& value) {
    s = Trimmed(s);
    return Digits(s, s.size(), value) && !s.empty() && s.size() <= 4;
  };
  if (!number(year, p.year) || Trimmed(year).size() != 4) return false;
  if (!Trimmed(month).empty() && !number(month, p.month)) return false;
  // A month or day of 0 or none is one not known; without the month the day means nothing.
  if (p.month && !Trimmed(day).empty() && !number(day, p.day)) return false;
  if (!ValidPart(p)) return false;
  SetDate(p, p, date);
  return true;
}

// The window moves one character at a time and a later match replaces an earlier one, so
// "1985-1986" gives 1986. The number is not checked for being a likely year.
int YearOfDateText(std::string_view text) {
  int year = 0;
  for (std::size_t i = 0; i + 4 <= text.size(); ++i) {
    int value = 0;
    if (Digits(text.substr(i, 4), 4, value)) year = value;
  }
  return year;
}

}  // namespace kvelan::tools
