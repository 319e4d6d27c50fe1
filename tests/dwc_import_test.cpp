// kvelan-build --import-dwc on small downloads made for the tests: archives through meta.xml
// (tab and comma separated, with and without a header, with extensions, zipped), plain tables,
// projected and degree maps, the thinning to what the files hold, the errors, and the finds
// written so that an exported folder comes back the same.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

#include "tests/dwc_fixture.h"
#include "toolkit/commands/build.h"

namespace kvelan::tools {
namespace {

using testing::ArchiveFiles;
using testing::DwcFolder;
using testing::kLocalitiesHeader;
using testing::Number;
using testing::PixelCentre;
namespace fs = std::filesystem;

// Put before the bare term names given to Meta. Terms of other vocabularies, such as the language
// of a vernacular name, are written out in full by the tests.
constexpr const char* kDwc = "http://rs.tdwg.org/dwc/terms/";

// meta.xml of a core whose columns are the given terms in order, the id first.
std::string Meta(const std::string& coreAttributes, const std::vector<std::string>& terms,
                 const std::string& more = "", const std::string& extensions = "") {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<archive xmlns=\"http://rs.tdwg.org/dwc/text/\" metadata=\"eml.xml\">\n"
      "  <core rowType=\"http://rs.tdwg.org/dwc/terms/Occurrence\" " +
      coreAttributes +
      ">\n"
      "    <files><location>occurrence.txt</location></files>\n"
      "    <id index=\"0\"/>\n";
  // Column 0 is the id, so terms[0] gets index 1. A list passed here must be in the same order as
  // the columns of the core file.
  for (std::size_t i = 0; i < terms.size(); ++i)
    xml +=
        "    <field index=\"" + std::to_string(i + 1) + "\" term=\"" + kDwc + terms[i] + "\"/>\n";
  // The argument more lands inside the core element, for fields with defaults, and extensions
  // after it, as siblings of the core.
  return xml + more + "  </core>\n" + extensions + "</archive>\n";
}

// Nothing is quoted or escaped, so a field must not hold the separator. An empty list gives an
// empty line.
std::string Join(const std::vector<std::string>& fields, const std::string& separator) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? separator : "") + fields[i];
  return line;
}

// TabRow depends on this order: it fills the first five columns itself and takes the other six,
// from eventDate to stateProvince, as one string with five tabs in it.
const std::vector<std::string> kTabTerms = {
    "basisOfRecord",   "scientificName",   "scientificNameAuthorship",
    "decimalLatitude", "decimalLongitude", "eventDate",
    "institutionCode", "recordedBy",       "catalogNumber",
    "locality",        "stateProvince"};

// A tab-separated row of kTabTerms at the centre of pixel (x, y).
std::string TabRow(const std::string& id, const std::string& basis, const std::string& name,
                   const std::string& author, int x, int y, const std::string& rest) {
  // Pixel (10, 20) gives 60.7950000 and 30.1050000. A centre lies 0.005 degrees from the pixel's
  // edges, so seven decimals cannot move the record into a neighbour.
  const auto p = PixelCentre(x, y);
  return Join({id, basis, name, author, Number(p.latitude), Number(p.longitude)}, "\t") + "\t" +
         rest + "\n";
}

// The names of everything under the folder, relative to it.
std::set<std::string> Tree(const fs::path& folder) {
  // Folders are listed as well as files. A link is listed by its own name and not entered.
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder))
    names.insert(fs::relative(e.path(), folder).string());
  return names;
}

// Eight records that each meet a known fate. 1 and 2 are used, the second through a synonym and
// with its basis in capitals; 3 is an observation; 4 to 6 have names outside the catalogue; 7 lies
// at x 420, off the map; 8 has no coordinates.
// TabArchiveWithHeaderFillsTheLocalitiesOfTheCatalogue and AllRecordsKeepsObservations count on
// these numbers.
std::string TabCore() {
  return "id\t" + Join(kTabTerms, "\t") + "\n" +
         TabRow("1", "PreservedSpecimen", "Alba minor L.", "L.", 10, 20,
                "1985-05-12\tLE\tИванов И.И.\t15\tЛес у реки\tЛенинградская обл.") +
         TabRow("2", "PRESERVED_SPECIMEN", "Beta vulgaris Mill.", "Mill.", 415, 309,
                "1901\tKW\tMüller\tA-7\t\t") +
         TabRow("3", "HumanObservation", "Alba minor L.", "L.", 5, 5, "2001\t\t\t\t\t") +
         TabRow("4", "PreservedSpecimen", "Gamma nova Kom.", "", 5, 5, "2001\t\t\t\t\t") +
         TabRow("5", "PreservedSpecimen", "Gamma nova Kom.", "", 6, 5, "2002\t\t\t\t\t") +
         TabRow("6", "PreservedSpecimen", "Delta prima", "", 6, 5, "2002\t\t\t\t\t") +
         TabRow("7", "PreservedSpecimen", "Alba minor L.", "L.", 420, 5, "2002\t\t\t\t\t") +
         "8\tPreservedSpecimen\tAlba minor L.\tL.\t\t\t2003\t\t\t\t\t\n";
}

TEST_F(DwcFolder, TabArchiveWithHeaderFillsTheLocalitiesOfTheCatalogue) {
  WriteArchive({{"meta.xml", Meta("fieldsTerminatedBy=\"\\t\" fieldsEnclosedBy=\"\" "
                                  "ignoreHeaderLines=\"1\"",
                                  kTabTerms)},
                {"occurrence.txt", TabCore()}});
  const std::string species = testing::ReadText(source / "species.csv");
  const auto o = Import(archive);
  // Stops the test when there are errors. The message is evaluated on failure alone, so front() is
  // not called on an empty list.
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // Locality and province are joined into the first place line and 1985-05-12 is turned round to
  // 12.05.1985. Beta vulgaris is filed under species 3, and "ü" comes out as its base letter "u".
  EXPECT_EQ(Localities(), std::string(kLocalitiesHeader) +
                              "7,10,20,\"Лес у реки, Ленинградская обл.\",,,12.05.1985,LE,"
                              "Иванов И.И.,15\n"
                              "3,415,309,,,,1901,KW,Muller,A-7\n");
  EXPECT_EQ(testing::ReadText(source / "species.csv"), species) << "the catalogue is untouched";
  // The reasons add up to the records set aside: 1 + 1 + 3 and the one observation below make 6.
  // The list of frequent names groups those 3 records by name without author, so Gamma nova counts
  // twice.
  for (const char* line :
       {"records read: 8", "records used: 2; written to localities.csv: 2", "set aside: 6",
        "  no coordinates: 1", "  outside the map: 1", "  name not in the catalogue: 3",
        "most frequent names not in the catalogue:", "  2  Gamma nova", "  1  Delta prima"})
    EXPECT_TRUE(o.Has(line)) << line << " in\n" << o.report;
  EXPECT_TRUE(o.Has("  not a preserved specimen: 1 (first: " +
                    (archive / "occurrence.txt").string() + ":4: \"HumanObservation\")"))
      << o.report;
  EXPECT_FALSE(fs::exists(source / ".kvelan-import.part"));
}

// Every basisOfRecord with the option.
TEST_F(DwcFolder, AllRecordsKeepsObservations) {
  WriteArchive({{"meta.xml", Meta("fieldsTerminatedBy=\"\\t\" fieldsEnclosedBy=\"\" "
                                  "ignoreHeaderLines=\"1\"",
                                  kTabTerms)},
                {"occurrence.txt", TabCore()}});
  const auto o = Import(archive, true);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // The observation, record 3, joins the two specimens; the other five records are still set aside
  // for their names or coordinates.
  EXPECT_TRUE(o.Has("records used: 3; written to localities.csv: 3")) << o.report;
}

TEST_F(DwcFolder, CommaArchiveWithQuotesAndCrLfWrapsThePlace) {
  const auto p = PixelCentre(100, 200);
  const std::string lat = Number(p.latitude), lon = Number(p.longitude);
  // The quoted fields hold what would break a plain split: the comma in the species name, doubled
  // quotes in the locality and a line break inside the habitat, which must not end the record.
  WriteArchive(
      {{"meta.xml",
        Meta("fieldsTerminatedBy=\",\" fieldsEnclosedBy=\"&quot;\" linesTerminatedBy=\"\\r\\n\" "
             "ignoreHeaderLines=\"1\"",
             {"scientificName", "decimalLatitude", "decimalLongitude", "locality", "municipality",
              "habitat", "verbatimEventDate", "recordNumber", "collectionCode"})},
       {"occurrence.txt",
        "id,scientificName,decimalLatitude,decimalLongitude,locality,municipality,habitat,"
        "verbatimEventDate,recordNumber,collectionCode\r\n"
        "a1,\"Beta, major Fisch.\"," +
            lat + "," + lon +
            ",\"Окрестности деревни \"\"Малые Горки\"\", 3 км к северу от станции\","
            "Лужский р-н,\"сырой луг, у ручья\r\nв тени\",весна 1931,12345678901,LECB\r\n"}});
  const auto o = Import(archive);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // Locality, municipality and habitat are joined with commas and wrapped between words over two
  // place lines, and the break inside the habitat becomes a space. With no eventDate the verbatim
  // date is taken, and with no institutionCode the collectionCode. The eleven digits of
  // 12345678901 are cut to ten, which is the one cut the report counts.
  EXPECT_EQ(Localities(),
            std::string(kLocalitiesHeader) +
                "3,100,200,\"Окрестности деревни \"\"Малые Горки\"\", 3 км к северу\","
                "\"от станции, Лужский р-н, сырой луг, у ручья в тени\",,весна 1931,LECB,,"
                "1234567890\n");
  EXPECT_TRUE(o.Has("fields cut to their width: 1")) << o.report;
}

// Beta, major has a comma in its name, so its record names it with the authorship apart.
TEST_F(DwcFolder, ArchiveWithoutHeaderTakesDefaultValues) {
  const auto p = PixelCentre(1, 2), q = PixelCentre(3, 4);
  // Two kinds of default are tried. basisOfRecord and institutionCode have no index, so their
  // defaults apply to each record; recordedBy has column 7, and its default stands in where that
  // column is empty.
  WriteArchive(
      {{"meta.xml",
        Meta("fieldsTerminatedBy=\";\" fieldsEnclosedBy=\"'\" ignoreHeaderLines=\"0\"",
             {"scientificName", "decimalLatitude", "decimalLongitude", "year", "month", "day"},
             "    <field term=\"" + std::string(kDwc) +
                 "basisOfRecord\" default=\"PreservedSpecimen\"/>\n"
                 "    <field term=\"" +
                 kDwc +
                 "institutionCode\" default=\"KW\"/>\n"
                 "    <field index=\"7\" term=\"" +
                 kDwc + "recordedBy\" default=\"unknown\"/>\n")},
       {"occurrence.txt", "1;Alba minor;" + Number(p.latitude) + ";" + Number(p.longitude) +
                              ";1899;7;;'Петров'\n"
                              "2;'Alba minor';" +
                              Number(q.latitude) + ";" + Number(q.longitude) + ";1899;;;\n"}});
  const auto o = Import(archive);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // Year 1899 with month 7 gives 07.1899, and the year alone stays 1899. The first row has its own
  // collector, while the second has an empty column 7 and gets "unknown".
  EXPECT_EQ(Localities(), std::string(kLocalitiesHeader) + "7,1,2,,,,07.1899,KW,Петров,\n" +
                              "7,3,4,,,,1899,KW,unknown,\n");
}

TEST_F(DwcFolder, PlainTableWithLowerCaseColumnsAndDecimalCommas) {
  const auto p = PixelCentre(30, 40);
  std::string lat = Number(p.latitude), lon = Number(p.longitude);
  // Latitude 60.5950000 becomes 60,5950000. The columns are separated by semicolons, so the comma
  // can be read as the decimal sign.
  std::replace(lat.begin(), lat.end(), '.', ',');
  std::replace(lon.begin(), lon.end(), '.', ',');
  const fs::path table = root / "occurrences.csv";
  // The byte-order mark stands right before the first column name, so it has to be taken off
  // before the header is read.
  std::ofstream(table, std::ios::binary)
      << "\xEF\xBB\xBF"
         "gbifid;species;scientificname;decimallatitude;decimallongitude;"
         "basisofrecord;eventdate;institutioncode\n"
         "9;Alba minor;Alba minor subsp. rubra Kom.;\"" +
             lat + "\";\"" + lon + "\";PRESERVED_SPECIMEN;1930-06;MW\n";
  const auto o = Import(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // The record's scientific name is a subspecies, yet the find goes to species 7, Alba minor. A
  // date of year and month, 1930-06, is written as 06.1930.
  EXPECT_EQ(Localities(), std::string(kLocalitiesHeader) + "7,30,40,,,,06.1930,MW,,\n");
}

// An aggregator's tab-separated table is not quoted: a field that opens with a quote is text.
TEST_F(DwcFolder, TabTableTakesQuotesAsText) {
  const auto p = PixelCentre(5, 6);
  const fs::path table = root / "simple.csv";
  // The second row opens a quote and never closes it. Read as quoting, it would run over the end
  // of the line. The table has no basisOfRecord column, and its rows are used all the same.
  std::ofstream(table, std::ios::binary)
      << "scientificName\tdecimalLatitude\tdecimalLongitude\tlocality\n"
         "Alba minor\t" +
             Number(p.latitude) + "\t" + Number(p.longitude) +
             "\t\"Big\" oak, 5\" wide\n"
             "Alba minor\t" +
             Number(p.latitude) + "\t" + Number(p.longitude) + "\t\"open\n";
  const auto o = Import(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // Quotes are text on the way in but are doubled on the way out, because localities.csv is a
  // quoted table. Both finds lie on one pixel and both are kept.
  EXPECT_EQ(Localities(), std::string(kLocalitiesHeader) +
                              "7,5,6,\"\"\"Big\"\" oak, 5\"\" wide\",,,,,,\n"
                              "7,5,6,\"\"\"open\",,,,,,\n");
}

// 100 m pixels of UTM zone 37N; the centre of pixel (100, 50) is at 55.19003478 N,
// 39.15785552 E (cs2cs EPSG:32637 EPSG:4326 of E 510050, N 6115950).
TEST_F(DwcFolder, ProjectedMapPlacesThroughItsPrjFile) {
  // The world file gives the pixel size and the centre of the top left pixel. Pixel (100, 50) is
  // therefore at E 500050 + 100 * 100 = 510050 and N 6120950 - 50 * 100 = 6115950.
  Write("resources/map.pgw", "100\n0\n0\n-100\n500050\n6120950\n");
  Write("resources/map.prj", "EPSG:32637\n");
  const fs::path table = root / "o.txt";
  // The same point with a known datum is placed and with an unknown one is set aside. The third
  // row lies ten degrees further west; its empty datum is accepted, so it gets as far as the check
  // against the map.
  std::ofstream(table) << "scientificName\tdecimalLatitude\tdecimalLongitude\tgeodeticDatum\n"
                          "Alba minor L.\t55.19003478\t39.15785552\tWGS84\n"
                          "Alba minor L.\t55.19003478\t39.15785552\tEPSG:9999999\n"
                          "Alba minor L.\t55.19003478\t29.15785552\t\n";
  const auto o = Import(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  EXPECT_EQ(Localities(), std::string(kLocalitiesHeader) + "7,100,50,,,,,,,\n");
  EXPECT_TRUE(o.Has("  outside the map: 1")) << o.report;
  EXPECT_TRUE(o.Has("  a geodeticDatum that PROJ does not know: 1 (first: " + table.string() +
                    ":3: \"EPSG:9999999\")"))
      << o.report;
}

// The export writes a find as these terms; the import gives the find back as it was.
TEST_F(DwcFolder, ExportedFindsComeBackExactly) {
  const fs::path table = root / "export.txt";
  std::string text =
      "scientificName\tscientificNameAuthorship\tdecimalLatitude\tdecimalLongitude\t"
      "verbatimEventDate\teventDate\tinstitutionCode\trecordedBy\tcatalogNumber\t"
      "basisOfRecord\tdynamicProperties\tlocality\n";
  // The two dates of a record are weighed against each other. "лето 1924" agrees with 1924 and is
  // kept word for word, 1923 contradicts 1985 and gives way to it, and "без даты" stays because
  // there is no event date.
  struct Find {
    // The first two finds, (0, 0) and (415, 309), sit far apart on the map, so an error of one
    // pixel in the placing would show at either end.
    int x, y;
    const char* verbatim;
    const char* event;
    const char* date;  // as written back
  } finds[] = {
      {0, 0, "лето 1924", "1924", "лето 1924"},
      {415, 309, "12.05.1985", "1985-05-12", "12.05.1985"},
      {7, 8, "1985-1986", "1985/1986", "1985-1986"},
      {9, 10, "в конце весны 1985 года", "1985-05", "05.1985"},
      {11, 12, "1923", "1985", "1985"},
      {13, 14, "без даты", "", "без даты"},
  };
  // A species without an author, whose Latin name the parsing alone would cut.
  Write("species.csv", testing::ReadText(source / "species.csv") + "9,Gamma alba nova,,,0,0\n");
  std::string expected = kLocalitiesHeader;
  for (const Find& f : finds) {
    const auto p = PixelCentre(f.x, f.y);
    // The place lines travel as a JSON list in dynamicProperties and come back one by one. The
    // locality column says "не это" to prove that it is passed over when the list is there.
    text += std::string("Beta, major Fisch.\tFisch.\t") + Number(p.latitude) + "\t" +
            Number(p.longitude) + "\t" + f.verbatim + "\t" + f.event +
            "\tLE\tИванов\t15\tPreservedSpecimen\t"
            "{\"placeLines\": [\"Лес, опушка\", \"у \\\"реки\\\"\", \"\"]}\tне это\n";
    expected += "3," + std::to_string(f.x) + "," + std::to_string(f.y) +
                ",\"Лес, опушка\",\"у \"\"реки\"\"\",," + f.date + ",LE,Иванов,15\n";
  }
  const auto p = PixelCentre(20, 30);
  // The author is empty and so is everything but the name, the coordinates and the basis. The
  // three words must be matched whole to reach species 9.
  text += "Gamma alba nova\t\t" + Number(p.latitude) + "\t" + Number(p.longitude) +
          "\t\t\t\t\t\tPreservedSpecimen\t\t\n";
  expected += "9,20,30,,,,,,,\n";
  std::ofstream(table, std::ios::binary) << text;
  const auto o = Import(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  EXPECT_EQ(Localities(), expected);
}

// Problems of single records set them aside or are told in the report, with the first line.
TEST_F(DwcFolder, RecordProblemsAreCountedWithTheirFirstLine) {
  const fs::path table = root / "bad.txt";
  const auto p = PixelCentre(1, 1);
  const std::string at = "\t" + Number(p.latitude) + "\t" + Number(p.longitude) + "\t";
  std::ofstream(table, std::ios::binary)
      << "scientificName\tdecimalLatitude\tdecimalLongitude\teventDate\trecordedBy\n"
         "Alba minor\t59,5x\t31\t1985\t\n"
         "Alba minor\tnorth\tnan?\t1985\t\n"
         "Alba minor" +
             at +
             "12.05.1985\t\n"
             "Alba minor" +
             at +
             "1985\tIv\xC3\n"
             "Alba minor" +
             at + "1985-02-30\t日本\n";
  const auto o = Import(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  const std::string name = table.string();
  for (const std::string& line :
       {"  coordinates that are not numbers: 2 (first: " + name +
            ":2: decimalLatitude \"59,5x\", decimalLongitude \"31\")",
        "dates that do not parse: 1 (first: " + name + ":6: eventDate \"1985-02-30\")",
        "fields that are not valid UTF-8 (bytes shown as \"?\"): 1 (first: " + name +
            ":5: recordedBy is not valid UTF-8)",
        std::string("characters code page 866 lacks, shown as \"?\": 2")})
    EXPECT_TRUE(o.Has(line)) << line << " in\n" << o.report;
  // A bad field does not lose the record. 1985-02-30 falls back to its year, the stray byte is
  // shown as one "?", and the two characters of "日本" as one "?" each, which are the 2 counted
  // above.
  EXPECT_EQ(Localities(), std::string(kLocalitiesHeader) +
                              "7,1,1,,,,12.05.1985,,,\n7,1,1,,,,1985,,Iv?,\n" +
                              "7,1,1,,,,1985,,??,\n");
}

// The import stops with one line naming the file and writes nothing.
TEST_F(DwcFolder, ErrorsNameTheFileAndLeaveTheFolderAsItWas) {
  const std::string before = Localities();
  const std::string meta = Meta(
      "fieldsTerminatedBy=\"\\t\" fieldsEnclosedBy=\"\" "
      "ignoreHeaderLines=\"1\"",
      kTabTerms);
  const std::string dir = archive.string();
  struct Case {
    const char* name;
    // Run inside the loop, after the archive has been removed and the world file written again, so
    // each case starts from the same state and adds its own damage.
    std::function<void()> make;
    std::string error;  // the start of the only error line
  } cases[] = {
      {"meta.xml that does not parse",
       [&] {
         WriteArchive({{"meta.xml", "<archive>\n<core>\n</archive>"}});
       },
       dir + "/meta.xml:3: the XML does not parse: mismatched tag"},
      {"entities",
       [&] {
         WriteArchive({{"meta.xml",
                        "<?xml version=\"1.0\"?>\n<!DOCTYPE a [\n<!ENTITY x "
                        "\"xxxxxxxx\">\n<!ENTITY y \"&x;&x;&x;&x;\">\n]>\n<a>&y;</a>"}});
       },
       dir + "/meta.xml:3: the XML declares entities, which are not read"},
      {"core file missing",
       [&] {
         WriteArchive({{"meta.xml", meta}});
       },
       dir + "/occurrence.txt: the file is missing"},
      {"a location out of the archive",
       [&] {
         // Changed in a copy, because later cases use meta as it was. 14 is the length of
         // "occurrence.txt".
         std::string escaping = meta;
         escaping.replace(escaping.find("occurrence.txt"), 14, "../secret.txt");
         WriteArchive({{"meta.xml", escaping}});
       },
       dir + "/meta.xml: the location \"../secret.txt\" is not a plain name inside the archive"},
      {"a core through a symbolic link",
       [&] {
         // The link's target is a good table inside the archive, so the refusal can come from
         // nothing but the link itself.
         WriteArchive({{"meta.xml", meta}, {"elsewhere.txt", TabCore()}});
         fs::create_symlink(archive / "elsewhere.txt", archive / "occurrence.txt");
       },
       dir + "/occurrence.txt: a symbolic link, which is not followed"},
      {"rows that end before the coordinates",
       [&] {
         // The header line is skipped, and the one row ends after latitude 60 with no longitude. A
         // single such row would be set aside, but an import that places no record at all is an
         // error.
         WriteArchive({{"meta.xml", meta},
                       {"occurrence.txt", "h\n1\tPreservedSpecimen\tAlba minor\t\t60\n"}});
       },
       dir + ": no record could be placed on the map (see the reasons above)"},
      {"no world file",
       [&] {
         // The core file is absent here too, yet the one error is about the map.
         WriteArchive({{"meta.xml", meta}});
         Remove("resources/map.pgw");
       },
       (source / "resources/map.pgw").string() + ": the map has no world file (map.pgw): export"},
      {"a zip that is not one",
       [&] {
         // The path was a folder in the cases above and has to become a file. It has no extension
         // in this case or in the table case below, so the contents tell a zip from a table.
         fs::remove_all(archive);
         std::ofstream(archive) << "PK\x03\x04 but nothing after";
       },
       dir + ": not a zip archive, or cut short ("},
      {"a zip cut short",
       [&] {
         fs::remove_all(archive);
         // An ASSERT in a lambda leaves the lambda and not the test, so the loop would still go on
         // to import.
         ASSERT_TRUE(
             testing::WriteZip(archive, {{"meta.xml", meta}, {"occurrence.txt", TabCore()}}));
         // A zip keeps its directory of entries at the end, so half of the file has lost it.
         fs::resize_file(archive, fs::file_size(archive) / 2);
       },
       dir + ": not a zip archive, or cut short ("},
      {"a table without the terms",
       [&] {
         fs::remove_all(archive);
         std::ofstream(archive) << "name,lat,lon\nAlba,60,30\n";
       },
       dir + ": no columns decimalLatitude, decimalLongitude and scientificName"},
  };
  for (const Case& c : cases) {
    fs::remove_all(archive);
    // Written for every case, since one of them removes the file and the next would otherwise fail
    // for that reason.
    Write("resources/map.pgw", "0.01\n0\n0\n-0.01\n30.005\n60.995\n");
    c.make();
    const auto o = Import(archive);
    // Exactly one error is required, and stopping here keeps errors[0] from being read out of an
    // empty list.
    ASSERT_EQ(o.errors.size(), 1u) << c.name;
    EXPECT_TRUE(o.errors[0].starts_with(c.error)) << c.name << ": " << o.errors[0];
    EXPECT_EQ(Localities(), before) << c.name;
    EXPECT_FALSE(fs::exists(source / ".kvelan-import.part")) << c.name;
  }
}

// A zip of empty lines stops once it has inflated far beyond its packed size.
TEST_F(DwcFolder, ZipBombStopsEarly) {
  const std::string meta = Meta("fieldsTerminatedBy=\"\\t\" ignoreHeaderLines=\"1\"", kTabTerms);
  const fs::path zip = root / "bomb.zip";
  // 100 << 20 is 104,857,600 line ends, which deflate packs to far less than a hundredth of their
  // size, so the limit of 100 is passed while the entry is being read.
  ASSERT_TRUE(testing::WriteZip(
      zip, {{"meta.xml", meta}, {"occurrence.txt", "id\n" + std::string(100 << 20, '\n')}}));
  const auto o = Import(zip);
  ASSERT_EQ(o.errors.size(), 1u);
  EXPECT_EQ(o.errors[0], zip.string() +
                             "/occurrence.txt: the entry inflates more than 100 times its "
                             "packed size, which no table does (a zip bomb?)");
}

// A star archive in a zip: occurrences with a taxon extension (one synonym) and Russian names;
// the folder had no catalogue, so the import makes one that builds.
TEST_F(DwcFolder, StarArchiveMakesTheCatalogueOfANewFolder) {
  // Without these the folder has a map but no catalogue, which makes the import number the species
  // itself instead of looking them up.
  for (const char* name : {"species.csv", "synonyms.csv", "localities.csv", "species"})
    Remove(name);
  // Both extensions tie their rows to the core by column 0, the id of an occurrence. The taxon
  // rows also refer to each other, acceptedNameUsageID naming another row's taxonID.
  const std::string extensions =
      std::string(
          "  <extension rowType=\"http://rs.gbif.org/terms/1.0/Taxon\" "
          "fieldsTerminatedBy=\"\\t\" ignoreHeaderLines=\"1\">\n"
          "    <files><location>taxon.txt</location></files>\n    <coreid index=\"0\"/>\n"
          "    <field index=\"1\" term=\"") +
      kDwc + "taxonID\"/>\n    <field index=\"2\" term=\"" + kDwc +
      "scientificName\"/>\n    <field index=\"3\" term=\"" + kDwc +
      "taxonomicStatus\"/>\n    <field index=\"4\" term=\"" + kDwc +
      "acceptedNameUsageID\"/>\n  </extension>\n"
      "  <extension rowType=\"http://rs.gbif.org/terms/1.0/VernacularName\" "
      "fieldsTerminatedBy=\"\\t\" ignoreHeaderLines=\"1\">\n"
      "    <files><location>vernacular.txt</location></files>\n    <coreid index=\"0\"/>\n"
      "    <field index=\"1\" term=\"" +
      kDwc +
      "vernacularName\"/>\n"
      "    <field index=\"2\" term=\"http://purl.org/dc/terms/language\"/>\n  </extension>\n";
  std::string core = "id\t" + Join(kTabTerms, "\t") + "\n";
  core += TabRow("o1", "PreservedSpecimen", "Alba minor L.", "L.", 1, 1, "1950\t\t\t\t\t");
  core += TabRow("o2", "PreservedSpecimen", "Alba minor L.", "L.", 2, 1, "1951\t\t\t\t\t");
  core += TabRow("o3", "PreservedSpecimen", "Alba rubra Kom.", "Kom.", 3, 1, "1952\t\t\t\t\t");
  // The synonym among the five: its taxon row t3 points to t2, which is Alba rubra, so this find
  // should be filed under that species.
  core += TabRow("o4", "PreservedSpecimen", "Alba rossica Kryl.", "Kryl.", 4, 1, "1953\t\t\t\t\t");
  core += TabRow("o5", "PreservedSpecimen", "Alba rubra Kom.", "Kom.", 5, 1, "1954\t\t\t\t\t");
  const fs::path zip = root / "download.zip";
  ASSERT_TRUE(testing::WriteZip(
      zip, {{"meta.xml", Meta("fieldsTerminatedBy=\"\\t\" fieldsEnclosedBy=\"\" "
                              "ignoreHeaderLines=\"1\"",
                              kTabTerms, "", extensions)},
            {"occurrence.txt", core},
            {"taxon.txt",
             "coreid\ttaxonID\tscientificName\ttaxonomicStatus\tacceptedNameUsageID\n"
             "o1\tt1\tAlba minor L.\taccepted\t\n"
             "o3\tt2\tAlba rubra Kom.\taccepted\t\n"
             "o4\tt3\tAlba rossica Kryl.\thomotypic synonym\tt2\n"},
            {"vernacular.txt",
             "coreid\tvernacularName\tlanguage\n"
             "o1\tАльба малая\tru\n"
             "o1\tSmall alba\ten\n"
             "o5\tАльба красная\tru\n"},
            {"eml.xml", "<eml/>"}}));
  const auto o = Import(zip);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  // Species are numbered from 1. Alba rubra gets its Russian name through o5, which has no taxon
  // row, so names are gathered from any occurrence of a species. The English name is left out.
  EXPECT_EQ(testing::ReadText(source / "species.csv"),
            "id,latin,author,russian,importance,category\n"
            "1,Alba minor,L.,Альба малая,0,0\n"
            "2,Alba rubra,Kom.,Альба красная,0,0\n");
  EXPECT_EQ(testing::ReadText(source / "synonyms.csv"),
            "species,synonym,author\n2,Alba rossica,\n");
  // The fourth row is o4, recorded as Alba rossica and written under species 2.
  EXPECT_EQ(Localities(), std::string(kLocalitiesHeader) +
                              "1,1,1,,,,1950,,,\n1,2,1,,,,1951,,,\n2,3,1,,,,1952,,,\n"
                              "2,4,1,,,,1953,,,\n2,5,1,,,,1954,,,\n");
  EXPECT_TRUE(
      o.Has("catalogue made: 2 species, 1 synonyms; their descriptions and pictures are "
            "placeholders to replace"))
      << o.report;
  // The new catalogue is put through the real build, which must accept it, placeholders included.
  std::vector<std::string> warnings;
  const auto errors = BuildDataFiles(source, out, warnings);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// A folder without a catalogue is made anew with the catalogue in one step: what it held stays
// as it was (its map, articles, other files, a link, its permissions) and only the new files are
// new; nothing is left beside it.
TEST_F(DwcFolder, ANewFolderKeepsWhatItHeld) {
  for (const char* name : {"species.csv", "synonyms.csv", "localities.csv", "species"})
    Remove(name);
  Write("notes/field book.txt", "Экскурсия 1985\n");
  // The import can make a catalogue, but a file that is already there must keep its contents.
  Write("articles.csv", "number,title\n");
  // The target is relative to the link's own folder, and its text has to come back unchanged.
  fs::create_symlink("notes/field book.txt", source / "book");
  // Set by hand, rwxr-x---, so that a folder put in the place of the old one has to take them
  // over.
  fs::permissions(source, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Taken after the additions above, so that they count among what must be kept.
  const std::set<std::string> before = Tree(source);
  const std::string map = testing::ReadText(source / "resources/map.pgw");
  const fs::path table = root / "finds.csv";
  std::ofstream(table) << "scientificName,decimalLatitude,decimalLongitude,basisOfRecord\n"
                       << "Alba minor," << Number(PixelCentre(10, 20).latitude) << ","
                       << Number(PixelCentre(10, 20).longitude) << ",PreservedSpecimen\n";
  const auto o = Import(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  std::set<std::string> after = Tree(source);
  // Each old name is taken out of the new listing, and erase returns 0 for one that was lost. What
  // is left in after is exactly what the import added.
  for (const std::string& name : before) EXPECT_EQ(after.erase(name), 1u) << name << " kept";
  EXPECT_EQ(after, (std::set<std::string>{"localities.csv", "species", "species.csv", "species/1",
                                          "species/1/description.txt", "species/1/icon.png",
                                          "species/1/picture.png", "synonyms.csv"}));
  EXPECT_EQ(testing::ReadText(source / "notes/field book.txt"), "Экскурсия 1985\n");
  EXPECT_EQ(testing::ReadText(source / "articles.csv"), "number,title\n") << "not written anew";
  EXPECT_EQ(testing::ReadText(source / "resources/map.pgw"), map);
  EXPECT_TRUE(fs::is_symlink(source / "book"));
  EXPECT_EQ(fs::read_symlink(source / "book"), "notes/field book.txt");
  EXPECT_EQ(fs::status(source).permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Looks through the parent folder, because the work folder would stand beside the source and not
  // in it.
  EXPECT_EQ(Tree(root).count(".source.part"), 0u) << "nothing left beside";
}

// 10 000 records of one species spread over the map and two centuries: the 50 kept cover every
// cell of the map that has records, hold the oldest and the newest, keep the input's order, and
// are the same for the same input.
TEST_F(DwcFolder, ThinningKeepsTheSpreadOfManyRecords) {
  // A fixed seed gives the same records on each run, so the expected counts hold.
  std::mt19937 random(17);
  const fs::path table = root / "many.txt";
  {
    // The block closes the stream, and so writes out its last lines, before the import reads the
    // table.
    std::ofstream out(table);
    out << "catalogNumber\tscientificName\tdecimalLatitude\tdecimalLongitude\teventDate\n";
    for (int i = 0; i < 10000; ++i) {
      // Most records crowd into one corner, as collecting round a town does.
      const bool crowded = i % 10 != 0;
      // Nine in ten records fall in a 40 x 40 corner, inside a single cell of the grid. The
      // remaining thousand are spread over 416 x 310 pixels, about twenty for each of 48 cells.
      const int x = static_cast<int>(random() % (crowded ? 40 : 416));
      const int y = static_cast<int>(random() % (crowded ? 40 : 310));
      // The random years run from 1850 to 2019, so 1801 and 2024 occur once each. Record 7777 is a
      // crowded one, so the newest date must survive among thousands of neighbours.
      const int year = i == 5000   ? 1801
                       : i == 7777 ? 2024
                                   : 1850 + static_cast<int>(random() % 170);
      const auto p = PixelCentre(x, y);
      // The catalogue number is the record's place in the input, which lets the order be checked
      // afterwards.
      out << i << "\tAlba minor\t" << Number(p.latitude) << "\t" << Number(p.longitude) << "\t"
          << year << "\n";
    }
  }
  const auto o = Import(table);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  const std::string first = Localities();
  EXPECT_TRUE(o.Has("    Alba minor: 50 of 10000 kept")) << o.report;
  EXPECT_TRUE(o.Has("  over the limits (50 a species, 400 in all): 9950")) << o.report;
  std::set<int> cells;
  std::vector<int> numbers;
  std::set<std::string> years;
  std::istringstream rows(first);
  std::string row;
  std::getline(rows, row);
  while (std::getline(rows, row)) {
    std::vector<std::string> f;
    std::istringstream fields(row);
    // A plain split at commas will do, since no field written here is quoted. getline drops an
    // empty last field, but the last column is the number and is filled in each row.
    for (std::string part; std::getline(fields, part, ',');) f.push_back(part);
    ASSERT_EQ(f.size(), 10u) << row;
    // Cells are 52 pixels wide: 416 / 52 is 8 columns, and y up to 309 gives rows 0 to 5. Pixel
    // (415, 309) is in cell 7 + 8 * 5 = 47, the last of 48.
    cells.insert(std::stoi(f[1]) / 52 + 8 * (std::stoi(f[2]) / 52));
    years.insert(f[6]);
    numbers.push_back(std::stoi(f[9]));
  }
  EXPECT_EQ(numbers.size(), 50u);
  // 48 of the 50 places are needed for one find in each cell, which leaves two to spare.
  EXPECT_EQ(cells.size(), 48u) << "every cell of the 8 x 6 grid";
  EXPECT_TRUE(years.contains("1801") && years.contains("2024"));
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << "in input order";
  // The import replaces the finds of the first run, so an equal file means that the same 50 were
  // chosen again.
  ASSERT_TRUE(Import(table).errors.empty());
  EXPECT_EQ(Localities(), first);
}

}  // namespace
}  // namespace kvelan::tools
