// The finds of a source folder as a Darwin Core Archive: the date forms in ISO 8601, identifiers,
// escaping, and the archive of a small fixture on a UTM map, opened with libzip and its XML parsed
// with expat. Expected coordinates and pixel diagonals were computed apart from the program with
// PROJ's cs2cs (EPSG:32637 to EPSG:4326) and geod (+ellps=WGS84 -I).
#include <expat.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/cp866.h"
#include "tests/builder_fixture.h"
#include "toolkit/export/archive.h"

namespace kvelan::tools {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::SourceFolder;

// "find:" and 16 hexadecimal digits.
bool IsDigestId(const std::string& id) {
  // The prefix has 5 characters and the digest 16, together 21. The size is tested first, which
  // keeps begin() + 5 inside the string.
  return id.size() == 21 && id.starts_with("find:") &&
         std::all_of(id.begin() + 5, id.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// A decimal number with at least seven digits after its point.
bool HasSevenDecimals(const std::string& number) {
  // The part before the point is not examined here; ExpectRow leaves it to std::stod. A second
  // point fails the digit test. "55.0117132" passes with exactly seven digits.
  const std::size_t point = number.find('.');
  return point != std::string::npos && number.size() - point - 1 >= 7 &&
         std::all_of(number.begin() + static_cast<long>(point) + 1, number.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

// A label that is not a real date in a known form gives an empty string and not a guess.
// 29.02.1984 passes but 29.02.1900 does not, as 1900 was no leap year. Two years become an ISO
// interval when they rise and nothing when they fall. In one case the Roman numeral begins with
// the Cyrillic letter that looks like X.
TEST(ExportEventDate, GivesIsoDatesOfTheLabelFormsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"12.05.1985", "1985-05-12"},
      {"5.V.1985", "1985-05-05"},
      {"12.V.1985", "1985-05-12"},
      {"05.1985", "1985-05"},
      {"IX.1987 г.", "1987-09"},
      {"VII.1987г.", "1987-07"},
      {"ХI.1987", "1987-11"},
      {"1985", "1985"},
      {" 1985 г. ", "1985"},
      {"1985-1986", "1985/1986"},
      {"29.02.1984", "1984-02-29"},
      {"12.05.1985 г.", "1985-05-12"},
      {"29.02.1900", ""},
      {"31.04.1985", ""},
      {"0.05.1985", ""},
      {"13.1985", ""},
      {"XIII.1987", ""},
      {"12.5.85", ""},
      {"лето 1924", ""},
      {"без даты", ""},
      {"", ""},
      {"1986-1985", ""},
      {"19856", ""},
      {"0000", ""},
      {"12.05.1985.", ""},
      {"1.2.3.1985", ""},
      {"1985-", ""},
  };
  for (const auto& [date, iso] : cases) EXPECT_EQ(IsoEventDate(date), iso) << date;
}

TEST(ExportEscaping, NoTextBreaksItsTableJsonOrXml) {
  // A tab, CR, LF or other control character becomes one space each, so CR LF leaves two. Quotes
  // stay, as the table has no enclosing character. The literal is cut after 7F because d would
  // extend the escape.
  EXPECT_EQ(TsvField("a\tb\r\nc\x01\x7F"
                     "d \"e\""),
            "a b  c  d \"e\"");
  EXPECT_EQ(JsonString("a\t\"b\"\\\n\x01 ю/"), "\"a\\t\\\"b\\\"\\\\\\n\\u0001 ю/\"");
  // The apostrophe may stay as it is because attribute values in double quotes do not end on it.
  // The tab becomes a space.
  EXPECT_EQ(XmlText("A&B <c> \"d\"\te'"), "A&amp;B &lt;c&gt; &quot;d&quot; e'");
  // Lines are trimmed and blank ones dropped before joining, so the gap in the middle leaves no
  // double comma.
  EXPECT_EQ(JoinedPlace({"Лес ", "", "у реки"}), "Лес, у реки");
  // A line that already ends in a comma or semicolon gets just a space after it, so no second
  // separator appears.
  EXPECT_EQ(JoinedPlace({"Лес,", "у реки;", "на склоне"}), "Лес, у реки; на склоне");
  EXPECT_EQ(JoinedPlace({"", " ", ""}), "");
}

// Makes finds that differ in x, herbarium and number; the remaining fields keep their defaults.
// The place is given in code page 866, as a Locality built from a source folder holds it.
Locality FindAt(int x, std::string herbarium, std::string number) {
  Locality l;
  l.x = static_cast<uint16_t>(x);
  l.place = {std::string("Лес"_cp), "", ""};
  l.herbarium = herbarium;
  l.number = number;
  return l;
}

TEST(ExportIdentifiers, StableUniqueAndPlainForTheFirst) {
  Dataset d;
  d.species.resize(2);
  d.species[0].latin = "Alba minor";
  d.species[1].latin = "Beta major";
  // The first find takes the plain LE:15. The second would become LE:15/2, but that is the third
  // find's own number, so it gets /3 and the fourth /4. Numbers from labels thus win over
  // suffixes, even when they come later.
  d.species[0].localities = {FindAt(1, "LE", "15"), FindAt(2, "LE", "15"), FindAt(3, "LE", "15/2"),
                             FindAt(4, "LE", "15")};
  // A find without a herbarium, or with a blank number, cannot have a readable identifier and gets
  // a digest. The last two are equal in every field, so their digests agree and a suffix must
  // separate them.
  d.species[1].localities = {FindAt(5, "", "15"), FindAt(6, "LE", " "), FindAt(6, "LE", " ")};
  const std::vector<std::string> ids = OccurrenceIds(d);
  ASSERT_EQ(ids.size(), 7u);
  EXPECT_EQ(std::vector(ids.begin(), ids.begin() + 4),
            (std::vector<std::string>{"LE:15", "LE:15/3", "LE:15/2", "LE:15/4"}));
  EXPECT_TRUE(IsDigestId(ids[4])) << ids[4];
  EXPECT_TRUE(IsDigestId(ids[5])) << ids[5];
  EXPECT_NE(ids[4], ids[5]);
  EXPECT_EQ(ids[6], ids[5] + "/2");
  // A find's digest does not depend on the finds around it, only on its own fields.
  Dataset alone;
  // The species moves to index 0 and loses its first find, so the find at x = 6 has another
  // position and other neighbours, yet must keep its digest.
  alone.species = {d.species[1]};
  alone.species[0].localities.erase(alone.species[0].localities.begin());
  EXPECT_EQ(OccurrenceIds(alone)[0], ids[5]);
  // The reverse check: a change to a field of the find itself must change the digest.
  alone.species[0].localities[0].collector = "Петров";
  EXPECT_NE(OccurrenceIds(alone)[0], ids[5]);
}

// --- Reading an archive back ------------------------------------------------------------------

std::map<std::string, std::string> ZipEntries(const fs::path& archive) {
  std::map<std::string, std::string> entries;
  int code = 0;
  // ZIP_CHECKCONS makes libzip check the archive's structure more strictly on opening, so a
  // damaged directory fails here and not in a later comparison.
  zip_t* zip = zip_open(archive.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  EXPECT_TRUE(zip) << archive << ": libzip error " << code;
  // The function returns a value, so ASSERT cannot be used in it. The failure is recorded above
  // and the caller gets an empty map.
  if (!zip) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    EXPECT_EQ(zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &stat), 0);
    EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << stat.name;
    // The buffer has the uncompressed size, and the read must fill it exactly; a short read would
    // otherwise leave zero bytes at the end.
    std::string content(stat.size, '\0');
    zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
    EXPECT_EQ(zip_fread(file, content.data(), stat.size), static_cast<zip_int64_t>(stat.size));
    zip_fclose(file);
    // The name belongs to the open archive, so it is copied into the map before zip_close.
    entries[stat.name] = content;
  }
  zip_close(zip);
  return entries;
}

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
};

// Every element in document order with its attributes and the text directly inside it.
std::vector<Element> ParseXml(const std::string& xml) {
  // The stack holds indices and not pointers, because the vector may move its elements as it
  // grows. The top of the stack is the innermost open element.
  struct State {
    std::vector<Element> elements;
    std::vector<std::size_t> open;
  } state;
  XML_Parser parser = XML_ParserCreate("UTF-8");
  // Expat calls plain C functions, so the lambdas capture nothing and reach the state through this
  // pointer. It must be set before parsing starts.
  XML_SetUserData(parser, &state);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        auto& s = *static_cast<State*>(data);
        Element e{name, {}, {}};
        // Expat passes names and values in turn, ended by a null pointer, hence the step of 2.
        for (int i = 0; attributes[i]; i += 2) e.attributes[attributes[i]] = attributes[i + 1];
        // The size before the element is added is the index it is about to get, so this line must
        // come before the push below.
        s.open.push_back(s.elements.size());
        s.elements.push_back(std::move(e));
      },
      [](void* data, const XML_Char*) { static_cast<State*>(data)->open.pop_back(); });
  // Expat may deliver one text in several pieces, without a terminating zero, so each piece is
  // appended by its length. Text after a closed child goes to the parent again.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto& s = *static_cast<State*>(data);
    if (!s.open.empty())
      s.elements[s.open.back()].text.append(text, static_cast<std::size_t>(length));
  });
  // XML_TRUE marks this as the last piece of input, so an element left open counts as an error.
  const bool parsed =
      XML_Parse(parser, xml.data(), static_cast<int>(xml.size()), XML_TRUE) == XML_STATUS_OK;
  EXPECT_TRUE(parsed) << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                      << XML_GetCurrentLineNumber(parser) << "\n"
                      << xml;
  XML_ParserFree(parser);
  return state.elements;
}

// Returns the first match as a pointer into the given vector, which must outlive its use. When
// there is none, the test is marked failed and the caller gets null.
const Element* Find(const std::vector<Element>& elements, const std::string& name) {
  for (const Element& e : elements)
    if (e.name == name) return &e;
  ADD_FAILURE() << "no element " << name;
  return nullptr;
}

// Keeps empty parts, so n separators give n + 1 parts: "a", "" and "b" for two tabs. Without this,
// empty columns would shift the ones after them.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

using Row = std::map<std::string, std::string>;

// The rows of occurrence.txt by term, after checking that every line has the header's fields.
std::vector<Row> OccurrenceTable(const std::string& text) {
  EXPECT_TRUE(text.ends_with('\n'));
  std::vector<std::string> lines = Split(text, '\n');
  // The text ends in a line feed, so the last part is empty and is no row.
  lines.pop_back();
  const std::vector<std::string> header = Split(lines.at(0), '\t');
  std::vector<Row> rows;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], '\t');
    EXPECT_EQ(fields.size(), header.size()) << lines[i];
    Row row;
    // Stops at the shorter of the two, so a row of the wrong length is reported above without
    // reading past either vector.
    for (std::size_t f = 0; f < fields.size() && f < header.size(); ++f) row[header[f]] = fields[f];
    rows.push_back(row);
  }
  return rows;
}

// The descriptor describes the table as it is: its columns by index, its separators, its header.
void ExpectMetaDescribes(const std::string& meta, const std::string& occurrence) {
  const std::vector<Element> elements = ParseXml(meta);
  const Element* archive = Find(elements, "archive");
  const Element* core = Find(elements, "core");
  // The pointers are used below, so a missing element must end the function here.
  ASSERT_TRUE(archive && core);
  EXPECT_EQ(archive->attributes.at("xmlns"), "http://rs.tdwg.org/dwc/text/");
  EXPECT_EQ(archive->attributes.at("metadata"), "eml.xml");
  // The map is compared whole, so an extra attribute fails as well. The separators are spelt as a
  // backslash and a letter in the descriptor, not as the tab and line feed themselves.
  EXPECT_EQ(core->attributes, (std::map<std::string, std::string>{
                                  {"encoding", "UTF-8"},
                                  {"fieldsTerminatedBy", "\\t"},
                                  {"linesTerminatedBy", "\\n"},
                                  {"fieldsEnclosedBy", ""},
                                  {"ignoreHeaderLines", "1"},
                                  {"rowType", "http://rs.tdwg.org/dwc/terms/Occurrence"}}));
  EXPECT_EQ(Find(elements, "location")->text, "occurrence.txt");
  EXPECT_EQ(Find(elements, "id")->attributes.at("index"), "0");
  const std::vector<std::string> header = Split(occurrence.substr(0, occurrence.find('\n')), '\t');
  // Starts out blank, so a column that the descriptor leaves out shows up as a mismatch in the
  // loop at the end.
  std::vector<std::string> described(header.size());
  for (const Element& e : elements) {
    if (e.name != "field") continue;
    const std::size_t index = std::stoul(e.attributes.at("index"));
    // Guards the write below against an index beyond the columns of the table.
    ASSERT_LT(index, header.size());
    described[index] = e.attributes.at("term");
  }
  for (std::size_t i = 0; i < header.size(); ++i)
    EXPECT_EQ(described[i], "http://rs.tdwg.org/dwc/terms/" + header[i]);
  EXPECT_EQ(header.front(), "occurrenceID");
}

// --- The archive of a source folder -----------------------------------------------------------

// 99 m pixels in UTM zone 37N, the centre of pixel (0, 0) at E 500049.5, N 6120950.5: the half
// diagonal, 70.03 m, tells rounding up from rounding off.
constexpr const char* kWorldFile = "99\n0\n0\n-99\n500049.5\n6120950.5\n";
// The central meridian of 39 degrees lies at easting 500000. Pixel (0, 0) is 49.5 m east of it,
// which is why the last expected row has a longitude just above 39.
constexpr const char* kUtmPrj =
    "PROJCS[\"WGS_1984_UTM_Zone_37N\",GEOGCS[\"GCS_WGS_1984\",DATUM[\"D_WGS_1984\","
    "SPHEROID[\"WGS_1984\",6378137.0,298.257223563]],PRIMEM[\"Greenwich\",0.0],"
    "UNIT[\"Degree\",0.0174532925199433]],PROJECTION[\"Transverse_Mercator\"],"
    "PARAMETER[\"False_Easting\",500000.0],PARAMETER[\"False_Northing\",0.0],"
    "PARAMETER[\"Central_Meridian\",39.0],PARAMETER[\"Scale_Factor\",0.9996],"
    "PARAMETER[\"Latitude_Of_Origin\",0.0],UNIT[\"Meter\",1.0]]";

class ExportArchive : public SourceFolder {
 protected:
  // The base set-up must run first, as the lines below add to its folder and replace its
  // localities.csv.
  void SetUp() override {
    SourceFolder::SetUp();
    Write("resources/map.pgw", kWorldFile);
    Write("resources/map.prj", kUtmPrj);
    // Species 3 comes after 7 in the catalogue; its find without date, herbarium or number.
    Write("localities.csv",
          "species,x,y,place1,place2,place3,date,herbarium,collector,number\n"
          "3,0,0,\"Поле \"\"Большое\"\", у дороги\",,,,,Петров П.,\n"
          "7,310,250,Лес,у реки,,12.05.1985,LE,Иванов,15\n"
          "7,415,309,\"Склон; \"\"сухой\"\"\",,на \\ камнях,IX.1987 г.,LE,Сидоров,\n"
          "7,200,100,Лес,у реки,,12.05.1985,LE,Иванов,15\n");
    archive = root / "finds.zip";
    // Fixes the time that goes into the archive, so that pubDate can be compared and two exports
    // can give equal bytes. The last argument replaces a value already set.
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);  // 2023-11-14
  }
  void TearDown() override {
    // The environment is shared by the whole process, so the variable must not reach the tests
    // that run afterwards.
    unsetenv("SOURCE_DATE_EPOCH");
    SourceFolder::TearDown();
  }

  fs::path archive;
};

// One row as the archive must give it, in the column order of the table below. An x and y pair
// goes into the remarks, while latitude and longitude check the projection.
struct Expected {
  const char* id;  // "find:" for a digest
  const char *herbarium, *number, *collector, *eventDate, *verbatimDate, *year;
  const char *scientificName, *authorship, *vernacular, *locality;
  double latitude, longitude;
  int x, y;
  const char* placeLines;
};

// Reads through at(), which throws when a term is missing, so an absent column fails the test and
// is not taken for an empty value.
void ExpectRow(const Row& row, const Expected& e) {
  SCOPED_TRACE(row.at("occurrenceID"));
  if (std::string(e.id) == "find:") EXPECT_TRUE(IsDigestId(row.at("occurrenceID")));
  else EXPECT_EQ(row.at("occurrenceID"), e.id);
  EXPECT_EQ(row.at("basisOfRecord"), "PreservedSpecimen");
  EXPECT_EQ(row.at("institutionCode"), e.herbarium);
  EXPECT_EQ(row.at("catalogNumber"), e.number);
  EXPECT_EQ(row.at("recordedBy"), e.collector);
  EXPECT_EQ(row.at("eventDate"), e.eventDate);
  EXPECT_EQ(row.at("verbatimEventDate"), e.verbatimDate);
  EXPECT_EQ(row.at("year"), e.year);
  EXPECT_EQ(row.at("scientificName"), e.scientificName);
  EXPECT_EQ(row.at("scientificNameAuthorship"), e.authorship);
  EXPECT_EQ(row.at("vernacularName"), e.vernacular);
  EXPECT_EQ(row.at("kingdom"), "Plantae");
  EXPECT_EQ(row.at("locality"), e.locality);
  EXPECT_TRUE(HasSevenDecimals(row.at("decimalLatitude")));
  EXPECT_TRUE(HasSevenDecimals(row.at("decimalLongitude")));
  // Rounding to seven decimals is off by at most 0.5e-7, and the tolerance leaves a little more
  // than that.
  EXPECT_NEAR(std::stod(row.at("decimalLatitude")), e.latitude, 0.6e-7);
  EXPECT_NEAR(std::stod(row.at("decimalLongitude")), e.longitude, 0.6e-7);
  EXPECT_EQ(row.at("geodeticDatum"), "WGS84");
  EXPECT_EQ(row.at("coordinateUncertaintyInMeters"), "71");  // geod: diagonal 140.06 m
  EXPECT_EQ(row.at("georeferenceRemarks"), "centre of the pixel x " + std::to_string(e.x) + ", y " +
                                               std::to_string(e.y) +
                                               " of the 416 x 310 region map");
  // Unlike locality, which drops blank lines and joins the rest, this keeps all three place lines,
  // blank ones included.
  EXPECT_EQ(row.at("dynamicProperties"), std::string("{\"placeLines\": ") + e.placeLines + "}");
}

TEST_F(ExportArchive, WritesEveryTermOfEveryFind) {
  std::string report;
  ASSERT_EQ(ExportDarwinCore(source, archive, report), std::vector<std::string>{});
  EXPECT_EQ(report, archive.string() +
                        ": 4 finds of 2 species as a Darwin Core Archive (meta.xml, eml.xml, "
                        "occurrence.txt)");
  auto entries = ZipEntries(archive);
  // Checked before the entries are used, as operator[] on the map would add a missing name with an
  // empty text.
  ASSERT_EQ(entries.size(), 3u);
  ExpectMetaDescribes(entries["meta.xml"], entries["occurrence.txt"]);
  const std::vector<Row> rows = OccurrenceTable(entries["occurrence.txt"]);
  // Must stop on another count, because the loop below indexes the array of expected rows by the
  // rows found.
  ASSERT_EQ(rows.size(), 4u);
  // Rows follow the catalogue and then the order of localities.csv within a species, so the first
  // line of that table comes last here. The third find repeats herbarium LE and number 15 and gets
  // /2.
  const Expected expected[] = {
      {"LE:15", "LE", "15", "Иванов", "1985-05-12", "12.05.1985", "1985", "Alba minor L.", "L.",
       "Альба малая", "Лес, у реки", 55.0117132291, 39.4806829334, 310, 250,
       "[\"Лес\", \"у реки\", \"\"]"},
      {"find:", "LE", "", "Сидоров", "1987-09", "IX.1987 г.", "1987", "Alba minor L.", "L.",
       "Альба малая", "Склон; \"сухой\", на \\ камнях", 54.9584761192, 39.6423840835, 415, 309,
       "[\"Склон; \\\"сухой\\\"\", \"\", \"на \\\\ камнях\"]"},
      {"LE:15/2", "LE", "15", "Иванов", "1985-05-12", "12.05.1985", "1985", "Alba minor L.", "L.",
       "Альба малая", "Лес, у реки", 55.1457113642, 39.3114311673, 200, 100,
       "[\"Лес\", \"у реки\", \"\"]"},
      {"find:", "", "", "Петров П.", "", "", "", "Beta, major Fisch.", "Fisch.", "Бета",
       "Поле \"Большое\", у дороги", 55.2350719400, 39.0007783753, 0, 0,
       "[\"Поле \\\"Большое\\\", у дороги\", \"\", \"\"]"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) ExpectRow(rows[i], expected[i]);

  const std::vector<Element> eml = ParseXml(entries["eml.xml"]);
  EXPECT_EQ(Find(eml, "eml:eml")->attributes.at("xmlns:eml"), "eml://ecoinformatics.org/eml-2.1.1");
  EXPECT_EQ(Find(eml, "title")->text, "Квеланы Ларимовецкой Области");
  EXPECT_EQ(Find(eml, "pubDate")->text, "2023-11-14");
  EXPECT_EQ(Find(eml, "organizationName")->text, "LE");
  EXPECT_NE(Find(eml, "positionName")->text.find("Curator"), std::string::npos);
  EXPECT_NE(Find(eml, "para")->text.find("4 finds of 2 species, kept in LE."), std::string::npos);

  // The same folder gives the same archive, byte for byte, and leaves nothing beside it.
  const std::string first = ReadText(archive);
  ASSERT_EQ(ExportDarwinCore(source, archive, report), std::vector<std::string>{});
  EXPECT_EQ(ReadText(archive), first);
  // Two entries in root after two exports mean that no temporary file has stayed behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2);
}

TEST_F(ExportArchive, TabsLineBreaksAndMarkupInTextsStayInTheirFields) {
  std::string error;
  auto georeference =
      Georeference::Make({99, 0, 0, -99, 500049.5, 6120950.5}, kUtmPrj, "map.prj", error);
  ASSERT_TRUE(georeference) << error;
  // The dataset is filled by hand, so tabs and line breaks reach the writer directly, without the
  // checks made on a source folder.
  Dataset d;
  d.species.resize(1);
  d.species[0].latin = "Alba\tminor";
  d.species[0].author = "L.";
  Locality l;
  l.place = {"a\tb", "c\r\nd", "\"e\" \\"};
  l.collector = "x\ty";
  l.herbarium = "A&B<\"";
  l.number = "1\n2";
  // Two equal finds with a herbarium and a number, so the second needs a suffix: "1 2" becomes "1
  // 2/2".
  d.species[0].localities = {l, l};
  ASSERT_TRUE(WriteDarwinCoreArchive(d, *georeference, archive, 1700000000, error)) << error;
  auto entries = ZipEntries(archive);
  const std::vector<Row> rows = OccurrenceTable(entries["occurrence.txt"]);
  ASSERT_EQ(rows.size(), 2u);
  // The line feed in the number becomes a space in the identifier too, which keeps the row on one
  // line.
  EXPECT_EQ(rows[0].at("occurrenceID"), "A&B<\":1 2");
  EXPECT_EQ(rows[1].at("occurrenceID"), "A&B<\":1 2/2");
  EXPECT_EQ(rows[0].at("scientificName"), "Alba minor L.");
  EXPECT_EQ(rows[0].at("recordedBy"), "x y");
  EXPECT_EQ(rows[0].at("catalogNumber"), "1 2");
  EXPECT_EQ(rows[0].at("locality"), "a b, c  d, \"e\" \\");
  // The place lines stay exact inside their JSON, escapes and all.
  EXPECT_EQ(rows[0].at("dynamicProperties"),
            "{\"placeLines\": [\"a\\tb\", \"c\\r\\nd\", \"\\\"e\\\" \\\\\"]}");
  // The parsed vector is a temporary, but it lives to the end of the whole expression, so the
  // pointer from Find is still good here.
  EXPECT_EQ(Find(ParseXml(entries["eml.xml"]), "organizationName")->text, "A&B<\"");
}

TEST_F(ExportArchive, RefusesWithoutAWorldFileAndLeavesAnEarlierArchive) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // export runs.
  std::ofstream(archive) << "earlier";
  Remove("resources/map.pgw");
  std::string report;
  const std::vector<std::string> errors = ExportDarwinCore(source, archive, report);
  ASSERT_EQ(errors.size(), 1u);
  // The start and the end of the message are checked apart, which leaves the words between them
  // free.
  EXPECT_NE(errors[0].find("map.pgw: the map has no world file"), std::string::npos) << errors[0];
  EXPECT_TRUE(
      errors[0].ends_with("; without it the finds have no latitude and longitude for "
                          "the archive"))
      << errors[0];
  // A folder that does not build is refused as the build refuses it.
  Write("resources/map.pgw", kWorldFile);
  // The world file is back, so the missing icon is the one error left and the export must pass on
  // the build's own message.
  Remove("species/7/icon.png");
  EXPECT_EQ(ExportDarwinCore(source, archive, report),
            std::vector<std::string>{"species/7/icon.png: the file is missing"});
  // Nothing to export, and nowhere to write.
  WritePicture("species/7/icon.png", testing::SolidPicture(140, 175, 15));
  Write("localities.csv", "species,x,y,place1,place2,place3,date,herbarium,collector,number\n");
  EXPECT_EQ(ExportDarwinCore(source, archive, report),
            std::vector<std::string>{(source / "localities.csv").string() +
                                     ": there are no finds to export"});
  // The table still has no finds, yet the folder is what is reported: the target path is checked
  // before the finds are.
  EXPECT_EQ(ExportDarwinCore(source, root, report),
            std::vector<std::string>{root.string() +
                                     ": a folder; name the archive's file, e.g. finds.zip"});
  // None of the refusals so far, not even the one for an empty table, may touch the file already
  // at the target.
  EXPECT_EQ(ReadText(archive), "earlier");
  // Gives the folder one find again, so the next export gets as far as writing.
  Write("localities.csv",
        "species,x,y,place1,place2,place3,date,herbarium,collector,number\n7,1,1,,,,,,,\n");
  const fs::path nowhere = root / "no-such-folder" / "finds.zip";
  EXPECT_EQ(ExportDarwinCore(source, nowhere, report),
            std::vector<std::string>{nowhere.string() + ": the archive cannot be written"});
  // The failed write has neither created the folder in its path nor left a partial file in root.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace kvelan::tools
