// The stages of the Darwin Core import driven one at a time: the rows of a table past its header,
// the placing of a record on the map, and the report gathered from them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "toolkit/import/place.h"
#include "toolkit/import/report.h"
#include "toolkit/import/rows.h"
#include "toolkit/import/terms.h"

namespace kvelan::tools {
namespace {

namespace fs = std::filesystem;

// The lines of the rows a table gives with their field counts, and the rows it sets aside.
struct Given {
  std::vector<std::pair<int64_t, std::size_t>> rows;
  Tally longRows;
};
// Reads the table to its end through TableRows. The loop stops at the first result that is not a
// row, be it the end or a failure, so the caller must look at error to tell the two apart. A table
// that does not open gives an empty Given.
Given RowsOf(DwcSource& source, std::string& error) {
  TableRows rows(source, source.Core());
  Given given;
  if (!rows.Open(error)) return given;
  while (rows.Next(error) == RowReader::Result::Row)
    given.rows.emplace_back(rows.Line(), rows.Fields().size());
  // Taken after the loop, so that the tally covers the whole table and not just the rows up to
  // some point.
  given.longRows = rows.LongRows();
  return given;
}

// A row shorter than the header is given as it is (its missing fields read as empty); one longer
// is set aside and counted, unless what it has more is empty. Rows of a table without a header
// may have any number of fields.
TEST(ImportRows, SkipTheHeaderAndSetLongRowsAside) {
  testing::ScratchDirectory dir;
  const fs::path table = dir.Path() / "finds.txt", archive = dir.Path() / "archive";
  std::ofstream(table) << "decimalLatitude\tdecimalLongitude\tscientificName\tnote\n"
                          "60.5\t30.5\tAlba minor\n"
                          "60.6\t30.6\tAlba minor\tfirst\textra\n"
                          "60.6\t30.6\tAlba minor\tfirst\t\t\n"
                          "60.7\t30.7\n"
                          "60.8\t30.8\tAlba minor\t\tmore\n";
  fs::create_directories(archive);
  const std::string terms = "http://rs.tdwg.org/dwc/terms/";
  // With ignoreHeaderLines at 0 the first line is already data. The highest index declared is 3,
  // yet the row of 6 fields below must be given and not counted as long.
  std::ofstream(archive / "meta.xml")
      << "<archive xmlns=\"http://rs.tdwg.org/dwc/text/\"><core rowType=\"" << terms
      << "Occurrence\" fieldsTerminatedBy=\"\\t\" fieldsEnclosedBy=\"\" ignoreHeaderLines=\"0\">"
      << "<files><location>occ.txt</location></files><id index=\"0\"/>"
      << "<field index=\"1\" term=\"" << terms << "decimalLatitude\"/>"
      << "<field index=\"2\" term=\"" << terms << "decimalLongitude\"/>"
      << "<field index=\"3\" term=\"" << terms << "scientificName\"/></core></archive>";
  std::ofstream(archive / "occ.txt") << "1\t60.5\t30.5\tAlba minor\tx\ty\n2\t60.6\n";
  struct Case {
    fs::path input;
    std::vector<std::pair<int64_t, std::size_t>> rows;
    uint64_t longRows;
    // Only the part after the table's name, which NameOf supplies when the two are compared.
    std::string first;  // of the rows set aside
  };
  const Case cases[] = {
      {table, {{2, 3}, {4, 6}, {5, 2}}, 2, ":3: 5 fields, the header has 4"},
      {archive, {{1, 6}, {2, 2}}, 0, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto source = DwcSource::Open(c.input, error);
    ASSERT_TRUE(source) << error;
    const Given given = RowsOf(*source, error);
    // RowsOf ends alike on a failure and at the end of the table, so this is what shows that the
    // reading was not cut short.
    EXPECT_EQ(error, "");
    EXPECT_EQ(given.rows, c.rows) << c.input;
    EXPECT_EQ(given.longRows.count, c.longRows) << c.input;
    if (c.longRows) {
      EXPECT_EQ(given.longRows.first, source->NameOf(source->Core().location) + c.first);
    }
  }
}

TEST(ImportPlace, SetsARecordAsideWithItsReasonAndDetail) {
  // The centre of the first pixel lies half a pixel inside the corner: 30 + 0.005 and 61 - 0.005.
  // The height is negative because rows run southwards.
  WorldFile world;  // 0.01 degree pixels from 30 E, 61 N
  world.pixelWidth = 0.01, world.pixelHeight = -0.01, world.centreX = 30.005;
  world.centreY = 60.995;
  std::string error;
  auto georef = Georeference::Make(world, "", "", error);
  ASSERT_TRUE(georef) << error;
  DwcTable table;
  // The rows of the cases below give their fields in this order.
  ASSERT_TRUE(TableFromHeader("basisOfRecord\tdecimalLatitude\tdecimalLongitude\tgeodeticDatum",
                              "t.txt", table, error));
  const TermColumns columns(table);
  struct Case {
    std::vector<std::string_view> row;
    bool allRecords;
    Reason reason;  // kReasons: placed at x, y
    std::string detail;
    int x = 0, y = 0;
  };
  // The second case has decimal commas: (30.105 - 30) / 0.01 = 10.5 falls in column 10, and (61 -
  // 60.905) / 0.01 = 9.5 in row 9. Such coordinates are pixel centres, well away from the edges
  // where rounding could choose the neighbour. The observation at the same point is placed only
  // because its case admits all records.
  const Case cases[] = {
      {{"PreservedSpecimen", "60.995", "30.005", ""}, false, kReasons, "", 0, 0},
      {{"preserved specimen", "60,905", "30,105", "WGS84"}, false, kReasons, "", 10, 9},
      {{"HumanObservation", "60.9", "30.1", ""}, false, kNotSpecimen, "\"HumanObservation\""},
      {{"HumanObservation", "60.905", "30.105", ""}, true, kReasons, "", 10, 9},
      {{"PreservedSpecimen", " ", "30.1", ""}, false, kNoCoordinates, ""},
      {{"PreservedSpecimen", "60.9N", "30.1", ""},
       false,
       kNotNumbers,
       "decimalLatitude \"60.9N\", decimalLongitude \"30.1\""},
      {{"PreservedSpecimen", "60.9", "30.1", "no such datum"},
       false,
       kUnknownDatum,
       "\"no such datum\""},
      {{"PreservedSpecimen", "10.0", "30.1", ""}, false, kOutside, ""},
  };
  for (const Case& c : cases) {
    Placer placer(*georef, c.allRecords);
    // Start values that no case expects: a placed record must set x and y, and a refused one must
    // set the reason and also clear the detail where the case expects it empty.
    int x = -1, y = -1;
    Reason reason = kReasons;
    std::string detail = "left over";
    const bool placed = placer.Place(TermRow(columns, c.row, 2, -1), x, y, reason, detail);
    const std::string what = std::string(c.row[0]) + " " + std::string(c.row[1]);
    EXPECT_EQ(placed, c.reason == kReasons) << what;
    if (placed) {
      EXPECT_EQ(x, c.x) << what;
      EXPECT_EQ(y, c.y) << what;
    } else {
      EXPECT_EQ(reason, c.reason) << what;
      EXPECT_EQ(detail, c.detail) << what;
    }
  }
}

TEST(ImportReport, ListsWhatWasSetAsideKeptAndChanged) {
  ImportReport report;
  // The report derives two of its figures from these: 1000 - 900 = 100 set aside, and 900 - 400 =
  // 500 over the limits.
  report.read = 1000, report.used = 900, report.written = 400, report.leftOutSpecies = 20;
  report.overTracked = 5;
  report.setAside[kNotSpecimen].Add("t.txt", 7, "\"HumanObservation\"");
  report.setAside[kNotSpecimen].Add("t.txt", 9, "\"Observation\"");
  // Without a detail the report gives the bare count. It also comes before the specimens' line
  // although it was added later, so the order is not that of adding.
  report.setAside[kOutside].Add("t.txt", 8, "");
  report.badDates.Add("t.txt", 3, "eventDate \"May\"");
  report.cuts = 2;
  report.Unmatched("Beta nova");
  // Added twice, so it is listed with 2 ahead of the name met earlier but once. Its escape
  // character must come out as a question mark.
  report.Unmatched("Gamma\x1B[2J");
  report.Unmatched("Gamma\x1B[2J");
  // Alba minor kept 50 of 600 and gets a line of its own; Beta major kept all 30 and gets none.
  const std::vector<SpeciesShare> shares = {{"Alba minor", 600, 50}, {"Beta major", 30, 30}};
  EXPECT_EQ(ReportText(report, shares, true, 1),
            "records read: 1000\n"
            "records used: 900; written to localities.csv: 400\n"
            "set aside: 100\n"
            "  outside the map: 1\n"
            "  not a preserved specimen: 2 (first: t.txt:7: \"HumanObservation\")\n"
            "  names beyond the first 2000: 5\n"
            "  over the limits (50 a species, 400 in all, 30 species): 500\n"
            "    Alba minor: 50 of 600 kept\n"
            "    species beyond the 30 with most records: 20 records\n"
            "most frequent names left out:\n"
            "  2  Gamma?[2J\n"
            "  1  Beta nova\n"
            "dates that do not parse: 1 (first: t.txt:3: eventDate \"May\")\n"
            "fields cut to their width: 2\n"
            "catalogue made: 2 species, 1 synonyms; their descriptions and pictures are "
            "placeholders to replace\n");
}

}  // namespace
}  // namespace kvelan::tools
