// The pieces of the Darwin Core import on their own: the delimited row reader, the date, name
// and dynamicProperties parsers, the text conversion and wrapping, and the fair shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp866.h"
#include "tests/trickle_source.h"
#include "toolkit/dwc/dates.h"
#include "toolkit/dwc/fields.h"
#include "toolkit/dwc/names.h"
#include "toolkit/dwc/place_lines.h"
#include "toolkit/dwc/rows.h"
#include "toolkit/import/fit.h"

namespace kvelan::tools {
namespace {

using testing::TrickleSource;

using Rows = std::vector<std::vector<std::string>>;

// All rows, or the error as the only field of one row.
Rows ReadRows(ByteSource& source, RowFormat format, std::vector<int64_t>* lines = nullptr) {
  RowReader reader(source, format, "t.csv");
  Rows rows;
  for (;;) {
    const auto result = reader.Next();
    if (result == RowReader::Result::End) return rows;
    // Rows read before the failure are dropped, so a failing case expects the error alone even if
    // good rows came first.
    if (result == RowReader::Result::Failed) return {{reader.Error()}};
    rows.emplace_back(reader.Fields().begin(), reader.Fields().end());
    if (lines) lines->push_back(reader.Line());
  }
}

// A line with nothing on it gives no row, but a lone separator gives two empty fields.
TEST(DwcRows, CutsRecordsAndFieldsAsSpreadsheetsWriteThem) {
  struct Case {
    const char* name;
    std::string text;
    RowFormat format;
    Rows rows;
  } cases[] = {
      {"tabs, no quoting", "a\tb\t\n\"x\t\"y\n", {'\t', 0}, {{"a", "b", ""}, {"\"x", "\"y"}}},
      {"quotes, CR LF, BOM",
       "\xEF\xBB\xBFid,name\r\n1,\"Alba, \"\"minor\"\"\"\r\n2,\"two\r\nlines\"\r\n",
       {',', '"'},
       {{"id", "name"}, {"1", "Alba, \"minor\""}, {"2", "two\r\nlines"}}},
      {"blank lines and no final break",
       "\n\na;b\r\n\r\n;\nlast",
       {';', '"'},
       {{"a", "b"}, {"", ""}, {"last"}}},
      {"a quote inside a bare field is text",
       "5\" long,\"q\"tail\n",
       {',', '"'},
       {{"5\" long", "qtail"}}},
      {"an unclosed quote", "a,\"b\nc\n", {',', '"'}, {{"t.csv:1: a quoted field is not closed"}}},
  };
  for (const Case& c : cases) {
    // Small steps split line ends, doubled quotes and the byte order mark between reads, and the
    // rows must not depend on that.
    for (std::size_t step : {std::size_t{1}, std::size_t{3}, c.text.size()}) {
      TrickleSource source(c.text, step);
      EXPECT_EQ(ReadRows(source, c.format), c.rows) << c.name << ", " << step << " at a time";
    }
  }
}

TEST(DwcRows, CountsLinesInsideQuotesAndRefusesARecordWithoutEnd) {
  MemorySource quoted("h\n\"1\n2\n3\"\nnext\n");
  std::vector<int64_t> lines;
  ReadRows(quoted, {',', '"'}, &lines);
  EXPECT_EQ(lines, (std::vector<int64_t>{1, 2, 5}));

  // Records up to the limit pass; one byte more stops the reading with the line.
  for (const auto& [length, fails] :
       {std::pair{kMaxRecordBytes, false}, {kMaxRecordBytes + 1, true}}) {
    const std::string text = "a\n" + std::string(length, 'x') + "\nb\n";
    TrickleSource source(text, 1 << 16);
    const Rows rows = ReadRows(source, {'\t', 0});
    if (fails) {
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0][0], "t.csv:2: a record longer than 1 MB (a file without line breaks?)");
    } else {
      ASSERT_EQ(rows.size(), 3u);
      EXPECT_EQ(rows[1][0].size(), length);
    }
  }
}

TEST(DwcTerms, EventDatesInTheProgramsForms) {
  struct Case {
    const char* iso;
    const char* text;  // nullptr: does not parse
    int first, last;
  } cases[] = {
      {"1985-05-12", "12.05.1985", 1985, 1985},
      {"1985-05", "05.1985", 1985, 1985},
      {"1985", "1985", 1985, 1985},
      {" 19850512 ", "12.05.1985", 1985, 1985},
      {"1985-05-12T10:30:00Z", "12.05.1985", 1985, 1985},
      {"1985-05-12/1985-05-12", "12.05.1985", 1985, 1985},
      {"1985-05-12/20", "05.1985", 1985, 1985},
      {"1985-05-12/06-02", "1985", 1985, 1985},
      {"1985-01-01T00:00:00/1985-12-31T23:59:59", "1985", 1985, 1985},
      {"1985/1986", "1985-1986", 1985, 1986},
      {"1984-02-29", "29.02.1984", 1984, 1984},
      {"1985-02-29", nullptr, 0, 0},
      {"1985-13", nullptr, 0, 0},
      {"1986/1985", nullptr, 0, 0},
      {"85-05-12", nullptr, 0, 0},
      {"summer 1985", nullptr, 0, 0},
      {"", nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    FindDate date;
    // A range is cut down to what both ends share: 1985-05-12/20 keeps month and year,
    // 1985-05-12/06-02 only the year, and 1985/1986 becomes a span of years. A shorter second end
    // takes its missing front parts from the first.
    EXPECT_EQ(ParseIsoDate(c.iso, date), c.text != nullptr) << c.iso;
    if (!c.text) continue;
    EXPECT_EQ(date.text, c.text) << c.iso;
    EXPECT_EQ(date.firstYear, c.first) << c.iso;
    EXPECT_EQ(date.lastYear, c.last) << c.iso;
  }
  FindDate date;
  EXPECT_TRUE(DateFromParts("1985", "5", "2", date));
  EXPECT_EQ(date.text, "02.05.1985");
  EXPECT_TRUE(DateFromParts("1985", "", "", date));
  EXPECT_EQ(date.text, "1985");
  // A month or day of 0 or none is not known: what is known stays.
  EXPECT_TRUE(DateFromParts("1985", "", "2", date));
  // The day 2 is dropped as well, since a day is not kept without its month.
  EXPECT_EQ(date.text, "1985");
  EXPECT_TRUE(DateFromParts("1985", "0", "12", date));
  EXPECT_EQ(date.text, "1985");
  EXPECT_TRUE(DateFromParts("1985", "6", "0", date));
  EXPECT_EQ(date.text, "06.1985");
  // A month that is given but impossible fails the whole date, unlike 0 or an empty one; so does a
  // year of two digits.
  EXPECT_FALSE(DateFromParts("1985", "13", "", date));
  EXPECT_FALSE(DateFromParts("85", "5", "", date));
  EXPECT_EQ(YearOfDateText("лето 1924"), 1924);
  // Of two years the later one is returned.
  EXPECT_EQ(YearOfDateText("1985-1986"), 1986);
}

TEST(DwcTerms, CanonicalNames) {
  struct Case {
    const char* name;
    const char* authorship;
    const char* canonical;
  } cases[] = {
      {"Alba minor L.", "L.", "Alba minor"},
      {"Beta, major Fisch.", "Fisch.", "Beta, major"},  // the authorship is taken off as it is
      {"Alba minor (L.) Mill.", "", "Alba minor"},
      {"Alba minor subsp. rubra Fisch. ex Ledeb.", "", "Alba minor subsp. rubra"},
      {"Alba minor L. ssp. minor", "", "Alba minor subsp. minor"},
      {"Alba minor var. alba", "Kom.", "Alba minor var. alba"},
      {"Alba × hybrida Rchb.", "", "Alba × hybrida"},
      {"Alba sp.", "", "Alba"},
      {"  Alba   minor  ", "", "Alba minor"},
      {"alba minor", "", ""},
  };
  // With no authorship given the authors are still left out, even between species and rank: Alba
  // minor L. ssp. minor loses its L., and ssp. becomes subsp. A first word with a small letter
  // gives an empty string.
  for (const Case& c : cases) EXPECT_EQ(CanonicalName(c.name, c.authorship), c.canonical) << c.name;
}

// Sound lines are not enough: text after the closing brace or a missing end refuses the whole
// value, as do four lines or half a surrogate pair.
TEST(DwcTerms, PlaceLinesOnlyFromTheirOwnShape) {
  struct Case {
    const char* json;
    std::vector<std::string> lines;  // empty: not taken
  } cases[] = {
      {R"({"placeLines": ["Лес", "у \"реки\"", ""]})", {"Лес", "у \"реки\"", ""}},
      {R"({"a": {"b": [1, true, null]}, "placeLines": ["\u041b\u0435\u0441"], "c": -1.5e3})",
       {"Лес"}},
      {R"({"placeLines": ["1", "2", "3", "4"]})", {}},
      {R"({"placeLines": "Лес"})", {}},
      {R"({"placeLines": ["Лес"]} trailing)", {}},
      {R"({"placeLines": ["\ud800"]})", {}},
      {R"({"other": 1})", {}},
      {R"(["placeLines"])", {}},
      {R"({"placeLines": ["Лес")", {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    // An empty list in the table stands for a refusal, so the result must be false there and the
    // lines are not compared.
    EXPECT_EQ(PlaceLinesOf(c.json, lines), !c.lines.empty()) << c.json;
    if (!c.lines.empty()) {
      EXPECT_EQ(lines, c.lines) << c.json;
    }
  }
  std::string deep;
  // A hundred nested arrays under another key must end in a plain refusal; none is closed, so the
  // text is not valid JSON either.
  for (int i = 0; i < 100; ++i) deep += "[";
  std::vector<std::string> lines;
  EXPECT_FALSE(PlaceLinesOf(R"({"x": )" + deep, lines));
}

TEST(DwcTerms, TextsInCodePage866) {
  struct Case {
    const char* utf8;
    std::string_view cp866;
    int replaced, malformed;
  } cases[] = {
      {"Лес у реки", "Лес у реки"_cp, 0, 0},
      {"Müller & Sønstebø", "Muller & Sonstebo", 0, 0},
      {"“Łódź” – 5 km…", "\"Lodz\" - 5 km...", 0, 0},
      {"Ærø\tstrasse", "AEro strasse", 0, 0},
      {"日本", "??", 2, 0},
      {"a\xC3(b\xC1\x81", "a?(b??", 0, 3},
  };
  for (const Case& c : cases) {
    int replaced = 0, malformed = 0;
    // A character with no near match gives one ? and counts as replaced, while ł turned into l
    // does not count. Broken UTF-8 counts separately: C3 without its second byte is one, C1 and 81
    // are two more, and the bracket after C3 is kept.
    EXPECT_EQ(Cp866Text(c.utf8, replaced, malformed), c.cp866) << c.utf8;
    EXPECT_EQ(replaced, c.replaced) << c.utf8;
    EXPECT_EQ(malformed, c.malformed) << c.utf8;
  }
  bool cut = false;
  // At width 7, aaa bbb fits exactly, while ccc dddd would need 8 and is broken.
  EXPECT_EQ(Wrap("aaa bbb ccc dddd e", 7, 3, cut),
            (std::vector<std::string>{"aaa bbb", "ccc", "dddd e"}));
  EXPECT_FALSE(cut);
  // A word longer than the line is broken at the width; two lines of four hold only abcdefgh, so
  // cut reports that the rest was lost.
  EXPECT_EQ(Wrap("abcdefghij k", 4, 2, cut), (std::vector<std::string>{"abcd", "efgh"}));
  EXPECT_TRUE(cut);
}

TEST(DwcFit, SharesTheTotalFairly) {
  struct Case {
    std::vector<uint64_t> usable;
    std::vector<int> quotas;
  } cases[] = {
      {{20, 3, 0}, {20, 3, 0}},
      {{500, 7}, {50, 7}},
      {std::vector<uint64_t>(10, 100), std::vector<int>(10, 40)},
      {{5, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
       {5, 44, 44, 44, 44, 44, 44, 44, 44, 43}},
  };
  // The limits are 50 a species and 400 in all. In the last case the first species takes its 5 and
  // 395 are left for nine: 43 each makes 387, and the 8 over go one each to the first eight, which
  // get 44.
  for (const Case& c : cases) EXPECT_EQ(FairQuotas(c.usable), c.quotas);
}

}  // namespace
}  // namespace kvelan::tools
