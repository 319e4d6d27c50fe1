// The whole path of a Darwin Core download: imported into a source folder, built into the nine
// files, and shown by the species card: its finds on the card's map, with their labels.
#include <gtest/gtest.h>

#include "card/card.h"
#include "platform/cp866.h"
#include "tests/card_test_support.h"
#include "tests/dwc_fixture.h"
#include "toolkit/commands/build.h"

namespace kvelan::card {
namespace {

using tools::testing::Number;
using tools::testing::PixelCentre;

// Joins the folders an import works in with the driver that runs the card on the files built from
// them.
class ImportedCard : public tools::testing::DwcFolder, public testing::CardDriver {
 protected:
  // This override replaces the folder fixture's own TearDown, so it has to call it itself once the
  // text recorder is stopped.
  void TearDown() override {
    testing::TextRecorder::Stop();
    DwcFolder::TearDown();
  }
};

TEST_F(ImportedCard, ShowsTheImportedFindsOnItsMap) {
  std::string table =
      "scientificName\tdecimalLatitude\tdecimalLongitude\teventDate\t"
      "institutionCode\trecordedBy\tcatalogNumber\tlocality\n";
  // Pixels of the map, not degrees: PixelCentre turns each into degrees for the table, and the
  // import must come back to the same pixel.
  const int finds[][2] = {{60, 70}, {300, 250}};
  for (const auto& f : finds) {
    const auto p = PixelCentre(f[0], f[1]);
    table += "Alba minor L.\t" + Number(p.latitude) + "\t" + Number(p.longitude) +
             "\t1985-05-12\tLE\tИванов\t" + std::to_string(f[0]) + "\tЛес у реки\n";
  }
  const std::filesystem::path input = root / "download.txt";
  // The temporary stream closes at the end of this statement, so the table is wholly on disk
  // before Import opens it.
  std::ofstream(input, std::ios::binary) << table;
  const auto o = Import(input);
  ASSERT_TRUE(o.errors.empty()) << o.errors.front();
  const auto errors = tools::BuildDataFiles(source, out);
  ASSERT_TRUE(errors.empty()) << errors.front();
  kvelan::testing::CopyDataFiles(out);

  Click(testing::kLocalitiesX, testing::kButtonRow);
  platform_.Move(400, 460, 50);
  Snapshot("map");
  Key(27);
  Key(27);
  ASSERT_EQ(Open(1).code, 0) << "Alba minor is the first species of the catalogue";
  ASSERT_EQ(Card.localities.count, 2);
  const platform::IndexedPicture map = Shot("map");
  for (int i = 0; i < 2; ++i) {
    const CardLocality& l = Card.localities.Entry(i + 1);
    // The card holds screen positions: the first find, pixel (60, 70), is expected at 60 + x1, 70
    // + y1 of the map's origin.
    EXPECT_EQ(l.x, finds[i][0] + kCardMapOrigin.x1);
    EXPECT_EQ(l.y, finds[i][1] + kCardMapOrigin.y1);
    EXPECT_TRUE(l.description[0] == "Лес у реки"_cp);
    // The table's 1985-05-12 reaches the card day first.
    EXPECT_TRUE(l.date == "12.05.1985");
    EXPECT_EQ(map.At(l.x, l.y), 11) << "a find's mark on the card's map";
  }
}

}  // namespace
}  // namespace kvelan::card
