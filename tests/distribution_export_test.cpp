// The text export of a territory: the file byte for byte, the bar lines, exporting again, and a
// failed export.
#include <gtest/gtest.h>

#include <filesystem>

#include "distribution/export.h"
#include "distribution/territory.h"
#include "distribution_fixture.h"
#include "platform/cp866.h"

namespace kvelan::distribution {
namespace {

namespace fs = std::filesystem;
using testing::DistributionScreen;
using testing::Find;
using tools::testing::ReadText;

const fs::path kExpected = fs::path(KVELAN_SOURCE_DIR) / "tests" / "data" / "export";

// Alba minor with twelve finds, one with only its sheet number, one with only its collector;
// Beta, major with one find of neither date, number nor collector.
std::vector<Find> TwelveAndOne() {
  std::vector<Find> finds;
  for (int i = 1; i <= 12; ++i) {
    Find f{.x = i, .y = 1};
    f.place1 = "Лес " + std::to_string(i);
    f.place2 = "у реки";
    f.place3 = "обильно";
    f.date = (i < 10 ? "0" : "") + std::to_string(i) + ".05.19" + std::to_string(50 + i);
    f.collector = "Иванов И.И.";
    f.number = std::to_string(100 + i);
    finds.push_back(f);
  }
  finds[3].date = finds[3].collector = "";
  finds[5].date = finds[5].number = "";
  finds[7].place1 = "Поле";
  finds[7].place2 = finds[7].place3 = "";
  finds.push_back({.id = 3,
                   .x = 20,
                   .y = 1,
                   .date = "",
                   .place1 = "Болото",
                   .herbarium = "KW",
                   .collector = "",
                   .number = ""});
  return finds;
}

class Export : public DistributionScreen {
 protected:
  // The territory's window's state for every locality, the undated ones too.
  void Territory(const std::vector<Find>& finds, uint8_t naming) {
    Start(finds);
    OpenMapScreen();
    SelectedCount = LocalityCount;
    for (int i = 0; i < LocalityCount; ++i) SelectedLocalities[i] = static_cast<uint16_t>(i + 1);
    ListTerritorySpecies();
    NamingMode = naming;
  }
};

TEST_F(Export, TheFileByteForByteInBothNamings) {
  for (const auto& [naming, file] : {std::pair{kRussianNames, "fixture-russian.txt"},
                                     std::pair{kLatinNames, "fixture-latin.txt"}}) {
    Territory(TwelveAndOne(), naming);
    ASSERT_TRUE(WriteExportFile(ExportText()));
    EXPECT_EQ(ReadText(kExportFile), ReadText(kExpected / file)) << file;
    CloseMapScreen();
  }
}

TEST(ExportBarLine, BarsStartInColumnThirtyNine) {
  struct Case {
    std::size_t nameLength;
    int count;
    std::string afterName;
  };
  const std::string block = "\xDB";
  const Case cases[] = {
      {32, 12, "  " + std::string(12, '\xDB') + " 12"},
      {31, 1, "   " + block + " 1"},
      {33, 2, " " + block + block + " 2"},
      {34, 1, block + " 1"},
      {35, 1, block + " 1"},
  };
  for (const Case& c : cases) {
    const std::string name(c.nameLength, 'n');
    EXPECT_EQ(ExportBarLine(name, c.count), "    " + name + c.afterName) << c.nameLength;
  }
}

TEST_F(Export, AnEmptyTerritoryIsItsStatistics) {
  Start({{.date = "1950"}, {.date = "1960"}});
  OpenMapScreen();
  SelectLocalities({300, 300, 310, 310});
  ListTerritorySpecies();
  PeriodStart = 1951;
  EXPECT_EQ(ExportText(), std::string("  Количество видов: 0\r\n"
                                      "  Из них охраняемых: 0\r\n"
                                      "  Общее количество местонахождений: 0\r\n"
                                      "  Период: 1951 - 1960 гг.\r\n"_cp));
}

TEST_F(Export, ASecondExportReplacesTheFirst) {
  Territory(TwelveAndOne(), kLatinNames);
  ASSERT_TRUE(WriteExportFile(std::string(5000, 'x')));
  ASSERT_TRUE(WriteExportFile(ExportText()));
  EXPECT_EQ(ReadText(kExportFile), ReadText(kExpected / "fixture-latin.txt"));
  EXPECT_FALSE(fs::exists(kExportTemporaryFile));
}

// Through the button: the chart sign while it writes, nothing else on the screen.
TEST_F(Export, TheButtonWritesTheWindowsTerritory) {
  Start({{.x = 10, .y = 10, .date = "1950"}, {.x = 300, .y = 300, .date = "1960"}});
  OpenMapScreen();
  input::HidePointer();
  platform_.Click(268, 424);
  platform_.Key(27);
  SelectTerritory({112, 54, 200, 200});
  EXPECT_TRUE(Utf8FromCp866(ReadText(kExportFile))
                  .starts_with("  Количество видов: 1\r\n  Из них охраняемых: 1\r\n"));
}

// Where the directory cannot be written, the previous export stays whole and a box says so.
TEST_F(Export, AFailedExportSaysSoAndKeepsTheEarlierOne) {
  Start({{.x = 10, .y = 10, .date = "1950"}});
  OpenMapScreen();
  ASSERT_TRUE(WriteExportFile("earlier\r\n"));
  fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
  if (WriteExportFile("probe")) {  // the owner writes anyway when the owner is root
    ASSERT_TRUE(WriteExportFile("earlier\r\n"));
    fs::create_directory(kExportTemporaryFile);  // in the way of the new file
  }
  input::HidePointer();
  platform_.Click(268, 424);
  platform_.Snapshot((root / "box.png").string());
  platform_.Click(319, 254);  // "Ok"
  platform_.Snapshot((root / "after.png").string());
  platform_.Key(27);
  SelectTerritory({112, 54, 200, 200});
  fs::permissions(".", fs::perms::owner_all);
  EXPECT_EQ(ReadText(kExportFile), "earlier\r\n");
  EXPECT_FALSE(fs::is_regular_file(kExportTemporaryFile));
  const platform::IndexedPicture box = Snapshot("box");
  EXPECT_EQ(box.At(200, 191), 8) << "a groove of the box's title bar";
  EXPECT_EQ(box.At(142, 210), 15) << "its highlight";
  bool message = false;
  for (int x = 160; x < 480; ++x) message |= box.At(x, 225) == 14;
  EXPECT_TRUE(message) << "its yellow text";
  const platform::IndexedPicture after = Snapshot("after");
  EXPECT_EQ(after.At(200, 191), 15) << "the window's list is drawn again over the box";
  bool name = false;
  for (int x = 86; x < 176; ++x) name |= after.At(x, 186) == 0;
  EXPECT_TRUE(name) << "with the name in its first row";
}

}  // namespace
}  // namespace kvelan::distribution
