// Faults that hostile input found in the data builder (its fuzz targets and the hostile-input
// test), each on the smallest fixture that shows it, with the behaviour it must have.
#include <gtest/gtest.h>

#include <string>

#include "tests/dwc_fixture.h"
#include "toolkit/dwc/archive.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {
namespace {

// A message that quotes a download's text stays one line and sets nothing off on a terminal.
TEST(HostileText, IsShownOnOneLineWithoutControls) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {"occurrence.txt", "occurrence.txt"},
      {"a\nb\r\nc\td", "a?b??c?d"},
      {"\x1b]0;title\x07\x1b[2J", "?]0;title??[2J"},
      {"\xC2\x85next line, \xE2\x80\xA8separator", "?next line, ?separator"},
      {"\xFF\xC0\xAF broken", "?? broken"},
      {"Квелания", "Квелания"},
      {std::string(100, 'x'), std::string(80, 'x') + "..."},
      {std::string(79, 'x') + "Ж", std::string(79, 'x') + "Ж"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.text), c.shown) << c.text;
}

// The meta.xml fuzz target: a value given with character references (&#10;, &#9;) was quoted
// into the message as it stood, which then ran over several lines.
TEST(HostileMetaXml, QuotesItsValuesOnTheErrorsOneLine) {
  const struct {
    const char* xml;
    const char* error;
  } cases[] = {
      {"<archive><core><id index=\"1&#13;\"/></core></archive>",
       "meta.xml:1: the index \"1?\" is not a number"},
  };
  for (const auto& c : cases) {
    DwcTable core;
    std::vector<DwcTable> extensions;
    std::string error;
    EXPECT_FALSE(ParseMetaXml(c.xml, "meta.xml", core, extensions, error)) << c.xml;
    EXPECT_EQ(error, c.error);
  }
  // The encoding it declares is quoted so where the file is opened.
  DwcTable core;
  std::vector<DwcTable> extensions;
  std::string error;
  ASSERT_TRUE(
      ParseMetaXml("<archive><core encoding=\"x&#10;y&#9;[2J\"><files><location>o.txt"
                   "</location></files></core></archive>",
                   "meta.xml", core, extensions, error))
      << error;
  TextSource text(std::make_unique<MemorySource>("a"), "o.txt", {core.encoding, ""});
  std::size_t got = 0;
  char buffer[4];
  EXPECT_FALSE(text.Read(buffer, sizeof buffer, got, error));
  EXPECT_EQ(error,
            "o.txt: the encoding \"x?y?[2J\" that meta.xml declares is not one the system knows "
            "(iconv -l lists them)");
  EXPECT_FALSE(SafeLocation("../a\nb", error));
  EXPECT_EQ(error, "the location \"../a?b\" is not a plain name inside the archive");
}

// A download none of whose records can be placed (all outside the map here) once replaced the
// folder's finds with an empty table and said it had done its work.
using HostileDownload = testing::DwcFolder;

TEST_F(HostileDownload, NoPlacedRecordLeavesTheFindsAsTheyWere) {
  const std::string before = Localities();
  Write("download.csv",
        "scientificName,decimalLatitude,decimalLongitude,basisOfRecord\n"
        "Alba minor L.,10.5,10.5,PreservedSpecimen\n");
  const auto o = Import(source / "download.csv");
  ASSERT_EQ(o.errors.size(), 1u);
  EXPECT_EQ(o.errors[0], (source / "download.csv").string() +
                             ": no record could be placed on the map (see the reasons above); "
                             "the folder is left as it was");
  EXPECT_TRUE(o.Has("  outside the map: 1")) << o.report;
  EXPECT_EQ(Localities(), before);
}

}  // namespace
}  // namespace kvelan::tools
