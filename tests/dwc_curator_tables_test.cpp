// The import on the tables curators really have: saved by a spreadsheet in Windows-1251, by a
// museum in Latin-1, in UTF-16; dates as labels write them; rows that leave out their last fields
// or hold too many; an aggregator's table with every field quoted; and a folder whose finds were
// entered by hand. Each goes through to a build, and the finds are read back from the data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/cp866.h"
#include "tests/dwc_fixture.h"
#include "toolkit/commands/build.h"
#include "toolkit/commands/extract.h"

namespace kvelan::tools {
namespace {

using testing::kLocalitiesHeader;
using testing::Number;
using testing::PixelCentre;
namespace fs = std::filesystem;

// An absolute path: the tests that read Borza.txt, meta-utf16le.xml and the puma table need this
// folder on the machine they run on.
const fs::path kDwcaIo = "/work/shared/dwca-io";

// UTF-8 text as a Russian spreadsheet saves it (Windows-1251), as Latin-1, and as UTF-16LE with
// its byte-order mark.
std::string Windows1251(std::string_view utf8) {
  std::string out;
  // DecodeUtf8 moves i past the character it reads, so the loop has no step of its own.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = DecodeUtf8(utf8, i);
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp >= 0x410 && cp <= 0x44F) {
      // The letters from А to я stand in the same order in both sets, so one offset serves them
      // all: И, U+0418, becomes 0xC8.
      out += static_cast<char>(0xC0 + (cp - 0x410));
    } else if (cp == 0x401 || cp == 0x451) {
      // Ё and ё lie outside that run in both sets and need bytes of their own.
      out += cp == 0x401 ? '\xA8' : '\xB8';
    } else {
      // A character without a mapping fails the test and is left out of the bytes, so a new test
      // text may hold only ASCII and Russian letters.
      ADD_FAILURE() << "no Windows-1251 letter for U+" << std::hex << static_cast<int>(cp);
    }
  }
  return out;
}
std::string Latin1(std::string_view utf8) {
  std::string out;
  // The cast keeps the low byte alone, which is the Latin-1 code just for characters below U+0100:
  // ü, U+00FC, gives 0xFC. Nothing checks this, so keep other letters out of the text passed in.
  for (std::size_t i = 0; i < utf8.size();) out += static_cast<char>(DecodeUtf8(utf8, i));
  return out;
}
std::string Utf16Le(std::string_view utf8) {
  // The byte-order mark always comes first; a caller that wants UTF-16 without it cuts off these
  // two bytes.
  std::string out = "\xFF\xFE";
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t cp = DecodeUtf8(utf8, i);
    // Low byte first: Л, U+041B, is written as 1B 04. There are no surrogate pairs, so the text
    // must stay within U+FFFF.
    out += static_cast<char>(cp & 0xFF);
    out += static_cast<char>(cp >> 8);
  }
  return out;
}

// "lat;lon" at the centre of pixel (x, y) with decimal commas, as such a spreadsheet writes them.
std::string CommaDegrees(int x, int y, char separator) {
  const auto p = PixelCentre(x, y);
  std::string text = Number(p.latitude) + separator + Number(p.longitude);
  // Every point becomes a comma, the separator included if it were one. The separator must not be
  // a comma either, or the two numbers could not be told apart.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '.') text[i] = ',';
  return text;
}
std::string Degrees(int x, int y, const std::string& separator) {
  // Here the numbers keep their decimal points, so a comma can serve as the separator, as it does
  // in the comma-separated tables below.
  const auto p = PixelCentre(x, y);
  return Number(p.latitude) + separator + Number(p.longitude);
}

// Each test writes or picks a table, imports it into the source folder, and compares
// localities.csv with the text it expects. BuiltFinds then takes the same finds through the build
// and back, so a value that localities.csv holds but the data files lose or alter shows up as a
// difference.
class CuratorTables : public testing::DwcFolder {
 protected:
  // Without options an import merges into the localities.csv already in the source folder. The
  // report is kept beside the errors, since the tests check its lines after failed imports too.
  Outcome Run(const fs::path& input, ImportOptions options = {}) const {
    Outcome o;
    o.errors = ImportDarwinCore(input, source, options, o.report);
    return o;
  }
  // With replace set the fixture's own finds drop out, and the expected text needs to hold the
  // table's finds alone.
  Outcome Replacing(const fs::path& input) const {
    ImportOptions options;
    options.replace = true;
    return Run(input, options);
  }
  fs::path Table(const std::string& name, const std::string& bytes) const {
    const fs::path path = root / name;
    // Binary mode keeps the CR LF breaks and the encoded bytes as given. The stream is a
    // temporary, closed before the path is returned to be imported.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // The finds as the built data files hold them, written out again by the extract.
  std::string BuiltFinds() const {
    std::vector<std::string> warnings;
    const auto errors = BuildDataFiles(source, out, warnings);
    // A failure comes back as the text itself, so the caller's comparison fails and prints the
    // first error in place of the finds.
    if (!errors.empty()) return "build: " + errors.front();
    const fs::path back = root / "extracted";
    // A test may call this more than once; clearing the folder keeps an earlier extract from being
    // read as the result of this one.
    fs::remove_all(back);
    const auto extracted = ExtractDataFiles(out, back);
    if (!extracted.empty()) return "extract: " + extracted.front();
    return testing::ReadText(back / "localities.csv");
  }
  void ExpectLines(const Outcome& o, const std::vector<std::string>& lines) const {
    // The whole report is printed with each line that is not found, and the remaining lines are
    // still checked.
    for (const std::string& line : lines) EXPECT_TRUE(o.Has(line)) << line << " in\n" << o.report;
  }
};

// Three records go in and two finds come out, since the third says Specimen and is set aside.
// Ёлкин tries the letter outside the main run of Windows-1251, and the quoted locality holds a
// semicolon, the table's own separator. In localities.csv, separated by commas, that locality
// needs no quotes.
TEST_F(CuratorTables, ARussianSpreadsheetKeepsItsLetters) {
  const fs::path table =
      Table("finds.csv",
            Windows1251("catalogNumber;scientificName;decimalLatitude;decimalLongitude;eventDate;"
                        "recordedBy;locality;institutionCode;basisOfRecord\r\n"
                        "101;Alba minor L.;" +
                        CommaDegrees(10, 20, ';') +
                        ";12.06.1985;Иванов И.И.;\"Окрестности д. Горки; сырой луг\";LE;"
                        "PreservedSpecimen\r\n"
                        "102;Beta vulgaris;" +
                        CommaDegrees(30, 30, ';') +
                        ";VI.1931;Петров П.;Ёлкин бор;KW;PreservedSpecimen\r\n"
                        "103;Alba minor;" +
                        CommaDegrees(40, 30, ';') + ";1985-1986;Сидоров;;ЛЕ;Specimen\r\n"));
  const auto o = Replacing(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  const std::string finds = std::string(kLocalitiesHeader) +
                            "7,10,20,Окрестности д. Горки; сырой луг,,,12.06.1985,LE,Иванов И.И.,"
                            "101\n"
                            "3,30,30,Ёлкин бор,,,VI.1931,KW,Петров П.,102\n";
  EXPECT_EQ(Localities(), finds);
  EXPECT_EQ(BuiltFinds(), finds);
  ExpectLines(o, {"encoding of " + table.string() + ": windows-1251 (found from the bytes)",
                  "  not a preserved specimen: 1 (first: " + table.string() + ":4: \"Specimen\")",
                  "    Specimen: 1"});
  // The absent lines matter as well: there is no word of UTF-8, and 12.06.1985 and VI.1931 both
  // count as dates that parse.
  EXPECT_EQ(o.report.find("UTF-8"), std::string::npos) << o.report;
  EXPECT_EQ(o.report.find("dates that do not parse"), std::string::npos) << o.report;
}

// A museum's table in Latin-1, tab-separated, with rows that leave out their last four fields.
TEST_F(CuratorTables, ALatinOneMuseumTableWithShortRows) {
  // With the fixture's catalogue gone, the import has to make its own species list, whose first id
  // is 1, as the last check shows.
  for (const char* name : {"species.csv", "synonyms.csv", "localities.csv", "species"})
    Remove(name);
  // 0.02 degree pixels from 15 E, 50 N: the museum's stretch of the Danube.
  Write("resources/map.pgw", "0.02\n0\n0\n-0.02\n15.01\n49.99\n");
  // The world file above gives the centre of the top left pixel, not its corner: 15 E plus half of
  // 0.02 is 15.01, and 50 N less half of 0.02 is 49.99.
  const fs::path borza = kDwcaIo / "issues/Borza.txt";
  const auto o = Run(borza);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  ExpectLines(o, {"records read: 435", "set aside: 0",
                  "encoding of " + borza.string() + ": windows-1252 (found from the bytes)"});
  const std::string finds = Localities();
  // A question mark would be the trace of a letter that could not be converted.
  EXPECT_EQ(finds.find('?'), std::string::npos) << "every letter kept";
  EXPECT_NE(finds.find(",Borza,Csanyi B,"), std::string::npos) << finds;
  EXPECT_NE(finds.find(",17.07.1917,"), std::string::npos) << finds;
  EXPECT_EQ(BuiltFinds(), finds);
  EXPECT_TRUE(testing::ReadText(source / "species.csv")
                  .starts_with("id,latin,author,russian,importance,category\n"
                               "1,Chelicorophium curvispinum,"));
}

// What a table says of its encoding: UTF-16 by its mark, meta.xml's encoding, --encoding.
TEST_F(CuratorTables, EncodingsDeclaredGivenAndMarked) {
  const std::string header = "scientificName\tdecimalLatitude\tdecimalLongitude\trecordedBy\n";
  // The ü is a different byte sequence in each of the three encodings, so a wrong guess would
  // spoil the name. Read rightly, it is written to localities.csv as a plain u in every case.
  const std::string row = "Alba minor\t" + Degrees(5, 6, "\t") + "\tMüller Jürgen\r\n";
  const std::string expected = std::string(kLocalitiesHeader) + "7,5,6,,,,,,Muller Jurgen,\n";
  struct Case {
    const char* name;
    std::string bytes, encoding, described;
  } cases[] = {
      {"UTF-16 with its mark", Utf16Le(header + row), "", "UTF-16LE (by its byte-order mark)"},
      {"given", Latin1(header + row), "ISO-8859-1", "ISO-8859-1 (as --encoding gives)"},
      {"UTF-8 as it was", header + row, "", ""},
  };
  // Each case writes over the same t.txt and replaces the finds of the one before, so a result
  // cannot be left over from an earlier case.
  for (const Case& c : cases) {
    const fs::path table = Table("t.txt", c.bytes);
    ImportOptions options;
    options.encoding = c.encoding;
    options.replace = true;
    const auto o = Run(table, options);
    ASSERT_TRUE(o.errors.empty()) << c.name << ": " << o.errors.front();
    EXPECT_EQ(Localities(), expected) << c.name;
    // UTF-8 that was neither marked nor asked for is the ordinary case, and the report must not
    // mention an encoding at all.
    if (c.described.empty()) {
      EXPECT_EQ(o.report.find("encoding"), std::string::npos) << c.name << "\n" << o.report;
    } else {
      ExpectLines(o, {"encoding of " + table.string() + ": " + c.described});
    }
  }
  EXPECT_EQ(BuiltFinds(), expected);

  // An aggregator's meta.xml, itself in UTF-16LE, declares its core UTF-16LE: a core of 44
  // columns without a header, whose institutionCode and basisOfRecord are defaults.
  fs::create_directories(archive);
  fs::copy_file(kDwcaIo / "meta-utf16le.xml", archive / "meta.xml");
  // The core has no header, so a value is known by its column number alone. The indexes filled in
  // below have to agree with the copied meta.xml; the other columns stay empty.
  std::vector<std::string> fields(44);
  fields[0] = "o1", fields[2] = "12.06.1985", fields[11] = "Лес у реки", fields[16] = "77";
  const auto p = PixelCentre(7, 8);
  fields[13] = Number(p.latitude), fields[14] = Number(p.longitude);
  fields[42] = "Alba minor L.";
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) record += (i ? "\t" : "") + fields[i];
  // The byte-order mark is cut off, leaving meta.xml as the one place that names the encoding.
  // With the mark kept, the report's "as meta.xml declares" would not be put to the test.
  WriteArchive({{"occurrence.txt", Utf16Le(record + "\n").substr(2)}});
  const auto o = Replacing(archive);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  const std::string declared =
      std::string(kLocalitiesHeader) + "7,7,8,Лес у реки,,,12.06.1985,INHS,,77\n";
  EXPECT_EQ(Localities(), declared);
  EXPECT_EQ(BuiltFinds(), declared);
  ExpectLines(o, {"encoding of " + (archive / "occurrence.txt").string() +
                  ": UTF-16LE (as meta.xml declares)"});
}

// Dates written as labels write them are kept as they are, 12.VI.1985 for one, while 1985-06-12 is
// turned day first. Separate year, month and day are used as far as they make sense: month 6 with
// day 0 gives 06.1985, but day 12 without a month gives just 1985.
TEST_F(CuratorTables, DatesAsCuratorsWriteThem) {
  const std::string header =
      "catalogNumber\tscientificName\tdecimalLatitude\tdecimalLongitude\teventDate\t"
      "verbatimEventDate\tyear\tmonth\tday\n";
  struct Case {
    const char* event;
    const char* verbatim;
    const char* year;
    const char* month;
    const char* day;
    const char* date;  // as written in localities.csv
  } cases[] = {
      {"12.06.1985", "", "", "", "", "12.06.1985"},
      {"06.1985", "", "", "", "", "06.1985"},
      {"12.VI.1985", "", "", "", "", "12.VI.1985"},
      {"1985-1986", "", "", "", "", "1985-1986"},
      {"1985-06-12", "", "", "", "", "12.06.1985"},
      {"", "12.VI.1985", "", "", "", "12.VI.1985"},
      {"", "", "1985", "6", "0", "06.1985"},
      {"", "", "1985", "0", "12", "1985"},
      {"", "", "1985", "", "12", "1985"},
      {"", "", "1985", "00", "00", "1985"},
      {"1985-02-30", "", "", "", "", "1985"},
      {"весной 1931 г.", "", "", "", "", "1931"},
      {"12.5.85", "", "", "", "", ""},
  };
  std::string text = header, expected = kLocalitiesHeader;
  // The case's number is its pixel, both x and y, and its catalogue number too. No two records
  // share a place or a number, and a wrong line in the result points to its case.
  int n = 0;
  for (const Case& c : cases) {
    ++n;
    text += std::to_string(n) + "\tAlba minor\t" + Degrees(n, n, "\t") + "\t" + c.event + "\t" +
            c.verbatim + "\t" + c.year + "\t" + c.month + "\t" + c.day + "\n";
    expected += "7," + std::to_string(n) + "," + std::to_string(n) + ",,,," + c.date + ",,," +
                std::to_string(n) + "\n";
  }
  const fs::path table = Table("dates.txt", text);
  const auto o = Replacing(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  EXPECT_EQ(Localities(), expected);
  ExpectLines(o, {"dates that do not parse: 3 (first: " + table.string() +
                  ":12: eventDate \"1985-02-30\")"});
  EXPECT_EQ(BuiltFinds(), expected);
}

// Short rows have their last fields empty, long ones are set aside; neither stops the import.
TEST_F(CuratorTables, ShortAndLongRows) {
  // The header has 5 fields. The first two rows have 4 and 3, and their missing ones are read as
  // empty. The third has 7 and is set aside. The fourth also has 7, but its last two are empty,
  // and it is taken. The fifth has a name alone and is counted under no coordinates.
  const fs::path table =
      Table("rows.csv",
            "scientificName,decimalLatitude,decimalLongitude,recordedBy,locality\n"
            "Alba minor," +
                Degrees(1, 2, ",") +
                ",Петров\n"
                "Alba minor," +
                Degrees(3, 4, ",") +
                "\n"
                "Alba minor," +
                Degrees(5, 6, ",") +
                ",Иванов,Лес,лишнее,ещё\n"
                "Alba minor," +
                Degrees(7, 8, ",") +
                ",Сидоров,Луг,,\n"
                "Alba minor\n");
  const auto o = Replacing(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  const std::string expected =
      std::string(kLocalitiesHeader) + "7,1,2,,,,,,Петров,\n7,3,4,,,,,,,\n7,7,8,Луг,,,,,Сидоров,\n";
  EXPECT_EQ(Localities(), expected);
  ExpectLines(o, {"records read: 5", "  no coordinates: 1",
                  "  more fields than the header: 1 (first: " + table.string() +
                      ":4: 7 fields, the header has 5)"});
  // A plain table has no meta.xml, so the message about long rows must speak of the header
  // instead.
  EXPECT_EQ(o.report.find("meta.xml"), std::string::npos) << o.report;
  EXPECT_EQ(BuiltFinds(), expected);
}

// A database's comma table whose rows leave out their empty coordinates (from line 17 on), and
// whose kind of record is "Specimen": the report tells what --all-records would take.
TEST_F(CuratorTables, ADatabaseTableOfSpecimens) {
  for (const char* name : {"species.csv", "synonyms.csv", "localities.csv", "species"})
    Remove(name);
  // A map of the whole world: 416 pixels of 0.8653846 degrees make 360. The first centre,
  // -179.5673, is half a pixel east of 180 W.
  Write("resources/map.pgw", "0.8653846153846154\n0\n0\n-0.5806451612903226\n-179.5673\n89.7097\n");
  const fs::path puma = kDwcaIo / "csv_optional_quotes_puma.csv";
  const auto aside = Run(puma);
  // By default nothing here yields a find, and the import ends with one error. Its report still
  // counts the kinds of record, which is what tells a user to try again with all of them.
  ASSERT_EQ(aside.errors.size(), 1u) << aside.report;
  ExpectLines(aside, {"records read: 3391", "    Observation: 1828", "    Specimen: 1496"});
  ImportOptions all;
  all.allRecords = true;
  const auto o = Run(puma, all);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  ExpectLines(o, {"records read: 3391"});
  EXPECT_EQ(o.report.find("more fields"), std::string::npos) << o.report;
  const std::string finds = Localities();
  // The count includes the header line, so more than 10 means at least ten finds.
  EXPECT_GT(std::count(finds.begin(), finds.end(), '\n'), 10) << finds;
  EXPECT_EQ(BuiltFinds(), finds);
}

// An aggregator's older simple table: tab-separated, every field quoted.
TEST_F(CuratorTables, ATabTableWithEveryFieldQuoted) {
  const auto p = PixelCentre(9, 9);
  const fs::path table = Table("simple.csv",
                               "\"scientificName\"\t\"decimalLatitude\"\t\"decimalLongitude\"\t\"lo"
                               "cality\"\t\"recordedBy\"\n"
                               "\"Alba minor\"\t\"" +
                                   Number(p.latitude) + "\"\t\"" + Number(p.longitude) +
                                   "\"\t\"Лес \"\"Большой\"\"\tу реки\"\t\"Иванов\"\n");
  const auto o = Replacing(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // Inside its quotes the locality holds a tab and doubled quotes. The tab must not split the
  // field, and it is written as a space; the quotes are part of the text and are doubled again in
  // localities.csv.
  const std::string expected =
      std::string(kLocalitiesHeader) + "7,9,9,\"Лес \"\"Большой\"\" у реки\",,,,,Иванов,\n";
  EXPECT_EQ(Localities(), expected);
  EXPECT_EQ(BuiltFinds(), expected);
}

// --- the merge ---------------------------------------------------------------------------------

// The fixture's hand-entered find (7,10,20,Лес,у реки,,12.05.1985,LE,Иванов,15) and two more.
const char* const kHandFinds =
    "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
    "7,10,20,Лес,у реки,,12.05.1985,LE,Иванов,15\n"
    "3,50,60,Поле,,,1931,,Петров П.,\n"
    "7,70,80,Болото,,,лето 1950,KW,Сидоров,\n";

std::string Download(const std::vector<std::string>& rows) {
  std::string text =
      "scientificName\tdecimalLatitude\tdecimalLongitude\teventDate\tinstitutionCode\t"
      "recordedBy\tcatalogNumber\tlocality\n";
  // Each row has to bring all eight columns in the header's order; Row makes them from a name, a
  // pixel and the rest.
  for (const std::string& row : rows) text += row + "\n";
  return text;
}
std::string Row(const std::string& name, int x, int y, const std::string& rest) {
  // The name and the two coordinates fill three columns. The rest holds the other five, with its
  // own tabs: date, institution, collector, number and locality, left empty where there is none.
  return name + "\t" + Degrees(x, y, "\t") + "\t" + rest;
}

// A find counts as already there in two ways. The first row lies a pixel away from the earlier
// find and spells its collector otherwise, but has the same herbarium and number, LE 15. The
// second has no number, but agrees in species, pixel, year and collector. In both cases the line
// entered by hand stays untouched.
TEST_F(CuratorTables, AnImportKeepsTheFindsEnteredByHand) {
  Write("localities.csv", kHandFinds);
  const fs::path download = Table(
      "download.txt",
      Download({
          Row("Alba minor L.", 11, 21, "1985-05-12\tLE\tIvanov I.\t15\tLes"),  // sheet LE 15
          Row("Beta vulgaris", 50, 60, "1931\t\tПетров П.\t\tПоле у дороги"),  // same pixel...
          Row("Alba minor L.", 100, 100, "1990\tMW\tНовиков\t7\tРоща"),
          Row("Beta, major", 120, 130, "1991\tMW\tНовиков\t8\t"),
      }));
  const auto o = Run(download);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // An added find goes after the last earlier one of its species, so the lines entered by hand
  // keep their order: 3,120,130 follows 3,50,60, and 7,100,100 comes after 7,70,80.
  const std::string merged = std::string(kLocalitiesHeader) +
                             "7,10,20,Лес,у реки,,12.05.1985,LE,Иванов,15\n"
                             "3,50,60,Поле,,,1931,,Петров П.,\n"
                             "3,120,130,,,,1991,MW,Новиков,8\n"
                             "7,70,80,Болото,,,лето 1950,KW,Сидоров,\n"
                             "7,100,100,Роща,,,1990,MW,Новиков,7\n";
  EXPECT_EQ(Localities(), merged);
  ExpectLines(o, {"records used: 4; added to localities.csv: 2",
                  "localities.csv: 3 earlier finds kept, 2 added, 2 already there, 0 left out "
                  "for room"});
  // A merge loses nothing, so it leaves no backup; replacing does.
  EXPECT_FALSE(fs::exists(source / "localities.csv.bak"));
  // Built, the finds of each species come together in catalogue order.
  EXPECT_EQ(BuiltFinds(), std::string(kLocalitiesHeader) +
                              "7,10,20,Лес,у реки,,12.05.1985,LE,Иванов,15\n"
                              "7,70,80,Болото,,,лето 1950,KW,Сидоров,\n"
                              "7,100,100,Роща,,,1990,MW,Новиков,7\n"
                              "3,50,60,Поле,,,1931,,Петров П.,\n"
                              "3,120,130,,,,1991,MW,Новиков,8\n");

  // The same download again finds all of its finds there and writes nothing.
  const auto again = Run(download);
  ASSERT_TRUE(again.errors.empty()) << again.errors.front();
  EXPECT_EQ(Localities(), merged);
  // The 5 are the three entered by hand and the two added before. All 4 rows of the download now
  // match one of them.
  ExpectLines(again, {"localities.csv: 5 earlier finds kept, 0 added, 4 already there, 0 left "
                      "out for room"});
}

// The earlier finds take their room first; the download's share what is left fairly.
// The earlier finds take their room first; the download's share what is left fairly. Seven more
// species of 49 finds and 45 of Alba minor leave 12 places in all, 5 of them for Alba minor.
TEST_F(CuratorTables, AMergeKeepsWithinTheLimits) {
  std::string species = testing::ReadText(source / "species.csv");
  std::string earlier = kLocalitiesHeader;
  // Each earlier find has its own pixel and its own number, h0 to h44, so none can pass for a
  // repeat of another.
  for (int i = 0; i < 45; ++i)
    earlier += "7," + std::to_string(i) + ",0,,,,,,,h" + std::to_string(i) + "\n";
  // Ids 11 to 17 are seven species, and 7 x 49 + 45 = 388 finds. Each species also gets its
  // description, icon and picture, because the test ends with a full build.
  for (int id = 11; id <= 17; ++id) {
    const std::string name = std::to_string(id);
    species += name + ",Gamma n" + name + ",,,0,0\r\n";
    Write("species/" + name + "/description.txt", "");
    WritePicture("species/" + name + "/icon.png", testing::SolidPicture(140, 175, 15));
    WritePicture("species/" + name + "/picture.png", testing::SolidPicture(320, 400, 15));
    for (int i = 0; i < 49; ++i)
      earlier +=
          name + "," + std::to_string(i) + "," + name + ",,,,,,,h" + std::to_string(i) + "\n";
  }
  Write("species.csv", species);
  Write("localities.csv", earlier);
  std::vector<std::string> rows;
  for (int i = 0; i < 20; ++i) {
    // The number is the one field filled in besides name and place. It starts with d where the
    // earlier ones start with h, which lets the two be told apart further down.
    rows.push_back(Row("Alba minor", i, 100, "\t\t\td" + std::to_string(i) + "\t"));
    rows.push_back(Row("Beta, major", i, 200, "\t\t\td" + std::to_string(i) + "\t"));
  }
  const auto o = Run(Table("download.txt", Download(rows)));
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // Alba minor can grow from 45 finds to 50, so 5 of its 20 go in. The other 7 of the 12 places
  // fall to Beta, major, and 40 - 12 = 28 stay out.
  ExpectLines(o, {"localities.csv: 388 earlier finds kept, 12 added, 0 already there, 28 left "
                  "out for room",
                  "    Alba minor: 5 of 20 added", "    Beta, major: 7 of 20 added"});
  // The earlier finds where they were, the added ones after the last of their species.
  std::istringstream lines(Localities());
  std::string row, kept;
  std::vector<std::string> added;
  // Five empty fields stand before the number, so ",,,d" picks out the download's rows; neither
  // the header nor an h row contains it. The cast to void gives both arms of the conditional the
  // same type.
  while (std::getline(lines, row))
    (row.find(",,,d") != std::string::npos ? added.push_back(row) : void(kept += row + "\n"));
  EXPECT_EQ(kept, earlier);
  ASSERT_EQ(added.size(), 12u);
  const std::string lastOfAlba = "7,44,0,,,,,,,h44\n";
  // Alba minor comes first in the file, so the first added row is one of its own and must start
  // right where its last earlier row ends.
  EXPECT_EQ(Localities().find(added[0] + "\n"), Localities().find(lastOfAlba) + lastOfAlba.size());
  const std::string built = BuiltFinds();
  // 400 finds and the header line.
  EXPECT_EQ(std::count(built.begin(), built.end(), '\n'), 401) << built.substr(0, 200);
}

TEST_F(CuratorTables, ReplaceWritesTheDownloadAloneAndKeepsTheEarlierFile) {
  Write("localities.csv", kHandFinds);
  const fs::path download =
      Table("download.txt", Download({Row("Alba minor L.", 100, 100, "1990\tMW\tНовиков\t7\t")}));
  const auto o = Replacing(download);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  const std::string only = std::string(kLocalitiesHeader) + "7,100,100,,,,1990,MW,Новиков,7\n";
  EXPECT_EQ(Localities(), only);
  // The backup is compared as a whole, so the earlier file must be kept byte for byte and not
  // written anew.
  EXPECT_EQ(testing::ReadText(source / "localities.csv.bak"), kHandFinds);
  ExpectLines(o, {"records used: 1; written to localities.csv: 1",
                  "the earlier localities.csv (3 finds) is kept as localities.csv.bak"});
  EXPECT_EQ(BuiltFinds(), only);
}

}  // namespace
}  // namespace kvelan::tools
