// Dates in the forms curators write on labels, which are the program's own, and the year kept of
// a date that does not parse.
#include <gtest/gtest.h>

#include "toolkit/dwc/label_dates.h"

namespace kvelan::tools {
namespace {

TEST(DwcLabelDates, TheProgramsFormsAreTakenAsTheyAre) {
  struct Case {
    const char* written;
    const char* text;  // nullptr: not one of the forms
    int first = 0, last = 0;
  } cases[] = {
      {"12.06.1985", "12.06.1985", 1985, 1985},
      {" 06.1985 ", "06.1985", 1985, 1985},
      {"1985", "1985", 1985, 1985},
      {"12.VI.1985", "12.VI.1985", 1985, 1985},
      {"VI.1985", "VI.1985", 1985, 1985},
      {"3.vi.1985", "03.vi.1985", 1985, 1985},
      {"1985-1986", "1985-1986", 1985, 1986},
      {"1985-1985", "1985", 1985, 1985},
      {"5.6.1985", "05.06.1985", 1985, 1985},
      {"29.02.1984", "29.02.1984", 1984, 1984},
      // A day or month of 0 is not known; the rest is kept.
      {"00.06.1985", "06.1985", 1985, 1985},
      {"0.VI.1985", "VI.1985", 1985, 1985},
      {"12.00.1985", "1985", 1985, 1985},
      {"00.00.1985", "1985", 1985, 1985},
      {"00.1985", "1985", 1985, 1985},
      {"29.02.1985", nullptr},
      {"32.01.1985", nullptr},
      {"12.13.1985", nullptr},
      {"12.XIII.1985", nullptr},
      {"12.5.85", nullptr},
      {"1986-1985", nullptr},
      {"1.2.3.1985", nullptr},
      {"12..1985", nullptr},
      {".1985", nullptr},
      {"лето 1924", nullptr},
      {"1985-05-12", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    FindDate date;
    EXPECT_EQ(ParseLabelDate(c.written, date), c.text != nullptr) << c.written;
    if (!c.text) continue;
    EXPECT_EQ(date.text, c.text) << c.written;
    EXPECT_EQ(date.firstYear, c.first) << c.written;
    EXPECT_EQ(date.lastYear, c.last) << c.written;
  }
}

TEST(DwcLabelDates, ADateThatDoesNotParseKeepsAReadableYear) {
  struct Case {
    const char* written;
    int year;
  } cases[] = {
      {"1985-02-30", 1985},
      {"весна 1931 г.", 1931},
      {"1700", 1700},
      {"2100?", 2100},
      {"1699", 0},
      {"2101", 0},
      {"19856", 0},
      {"12.5.85", 0},
      {"", 0},
      {"1890 или 1891", 1891},
      {"s.d.", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ReadableYear(c.written), c.year) << c.written;
}

}  // namespace
}  // namespace kvelan::tools
