// Territory marking: the rubber band on the map, the selection, the species list with its
// statistics, its scrolling and its naming switch.
#include <gtest/gtest.h>

#include "distribution/labels.h"
#include "distribution/map_screen.h"
#include "distribution/territory.h"
#include "distribution_fixture.h"

namespace kvelan::distribution {
namespace {

using graphics::Rect;
using testing::DistributionScreen;
using testing::Find;
using testing::kAlba;
using testing::kBeta;
using testing::kMapColour;

constexpr uint16_t kUntouched = 999;

// Screen point of a find at (x, y) on the map picture.
constexpr int X(int x) { return 112 + x; }
constexpr int Y(int y) { return 54 + y; }

class Territory : public DistributionScreen {
 protected:
  // The selection of a rectangle given in map picture coordinates.
  static std::vector<uint16_t> Selected(const Rect& r) {
    SelectLocalities({X(r.x1), Y(r.y1), X(r.x2), Y(r.y2)});
    return {SelectedLocalities.begin(), SelectedLocalities.begin() + SelectedCount};
  }
};

TEST_F(Territory, SelectsInsideEdgesIncludedAndInThePeriod) {
  Start({{.x = 10, .y = 10, .date = "1950"},           // 1: on the top-left corner
         {.x = 50, .y = 30, .date = "1960"},           // 2: on the right edge
         {.x = 30, .y = 40, .date = "1970"},           // 3: on the bottom edge
         {.x = 51, .y = 20, .date = "1950"},           // 4: one pixel right of it
         {.x = 20, .y = 20, .date = ""},               // 5: inside, undated
         {.id = 3, .x = 20, .y = 9, .date = "1950"},   // 6: one pixel above
         {.id = 3, .x = 25, .y = 25, .date = "1990"}}  // 7: inside
  );
  OpenMapScreen();
  struct Case {
    Rect rect;
    int16_t from, to;
    std::vector<uint16_t> selected;
  };
  const Case cases[] = {
      {{10, 10, 50, 40}, 1950, 1990, {1, 2, 3, 7}},
      {{10, 10, 50, 40}, 1951, 1989, {2, 3}},
      {{10, 10, 50, 40}, 1960, 1960, {2}},
      {{0, 0, 415, 309}, 1950, 1990, {1, 2, 3, 4, 6, 7}},
      {{51, 20, 51, 20}, 1950, 1990, {4}},
      {{100, 100, 200, 200}, 1950, 1990, {}},
  };
  for (const Case& c : cases) {
    PeriodStart = c.from;
    PeriodEnd = c.to;
    EXPECT_EQ(Selected(c.rect), c.selected) << c.rect.x1 << "," << c.rect.y1 << " " << c.from;
  }
  PeriodStart = 1950;
  PeriodEnd = 1990;
  Selected({10, 10, 50, 40});
  EXPECT_EQ(CountSelectedOfSpecies(kAlba), 3);
  EXPECT_EQ(CountSelectedOfSpecies(kBeta), 1);
  ListTerritorySpecies();
  ASSERT_EQ(TerritorySpeciesCount, 2);
  EXPECT_EQ(TerritorySpecies[0].species, kAlba);
  EXPECT_EQ(TerritorySpecies[0].count, 3);
  EXPECT_EQ(TerritorySpecies[1].species, kBeta);
  EXPECT_EQ(TerritorySpecies[1].count, 1);
  EXPECT_EQ(ProtectedSpeciesCount, 1) << "Alba's category 4; Beta has none";
}

TEST_F(Territory, ARectangleWithoutWidthOrHeightSelectsNothing) {
  Start({{.x = 10, .y = 10}});
  OpenMapScreen();
  for (const Rect& r : {Rect{X(10), Y(5), X(10), Y(20)}, Rect{X(5), Y(10), X(20), Y(10)}}) {
    SelectedCount = kUntouched;
    SelectTerritory(r);  // would run the window's loop, which has no input to end it
    EXPECT_EQ(SelectedCount, kUntouched);
  }
}

TEST_F(Territory, ProtectedCountsEveryCategoryButNone) {
  ManySpecies({0, 1, 2, 3, 4, 5, 6, 7});
  std::vector<Find> finds;
  for (int id = 1; id <= 8; ++id) finds.push_back({.id = id, .x = 10 * id, .y = 10});
  Start(finds);
  OpenMapScreen();
  Selected({0, 0, 415, 309});
  ListTerritorySpecies();
  EXPECT_EQ(TerritorySpeciesCount, 8);
  EXPECT_EQ(ProtectedSpeciesCount, 7);
}

// --- The rubber band and the window, through the map screen's loop ----------------------------

class TerritoryLoop : public Territory {
 protected:
  void Run() {
    input::HidePointer();
    RunDistributionMap();
  }
  // A drag on the map, then Esc for the list window when one opens and Esc for the map.
  void DragOnMap(int x0, int y0, int x1, int y1, bool windowOpens) {
    platform_.Move(x0, y0);
    platform_.Press();
    platform_.Move(x1, y1);
    platform_.Release();
    if (windowOpens) platform_.Key(27);
    platform_.Key(27);
  }
};

TEST_F(TerritoryLoop, TheMapsBorderStartsNoMarking) {
  Start({{.x = 100, .y = 100}});
  const std::pair<int, int> border[] = {{112, 200}, {527, 200}, {300, 54}, {300, 363}};
  for (const auto& [x, y] : border) {
    SelectedCount = kUntouched;
    DragOnMap(x, y, 320, 210, false);
    Run();
    EXPECT_EQ(SelectedCount, kUntouched) << x << "," << y;
  }
  DragOnMap(113, 55, 320, 210, true);
  Run();
  EXPECT_EQ(SelectedCount, 1) << "one pixel inside";
}

TEST_F(TerritoryLoop, ABandWithoutWidthOrHeightOpensNothing) {
  Start({{.x = 100, .y = 100}});
  for (const auto& [x, y] : {std::pair{200, 300}, std::pair{320, 150}}) {
    SelectedCount = kUntouched;
    DragOnMap(200, 150, x, y, false);
    Run();
    EXPECT_EQ(SelectedCount, kUntouched);
  }
}

TEST_F(TerritoryLoop, TheBandIsAnXorOutlineConfinedToTheMap) {
  Start({{.x = 415, .y = 309, .date = "1950"}, {.x = 0, .y = 0, .date = "1951"}});
  platform_.Move(300, 200);
  platform_.Press();
  platform_.Move(250, 150);
  platform_.Snapshot((root / "band.png").string());
  platform_.Move(639, 479);  // held outside the map: the band stops at its edge
  platform_.Snapshot((root / "edge.png").string());
  platform_.Release();
  platform_.Key(27);
  platform_.Key(27);
  Run();
  EXPECT_EQ(SelectedCount, 1) << "the find on the map's bottom-right corner";
  const platform::IndexedPicture band = Snapshot("band");
  const uint8_t inverted = kMapColour ^ 15;
  EXPECT_EQ(band.At(275, 150), inverted) << "top";
  EXPECT_EQ(band.At(275, 200), inverted) << "bottom";
  EXPECT_EQ(band.At(250, 175), inverted) << "left";
  EXPECT_EQ(band.At(300, 175), inverted) << "right";
  EXPECT_EQ(band.At(275, 175), kMapColour) << "inside untouched";
  const platform::IndexedPicture edge = Snapshot("edge");
  EXPECT_EQ(edge.At(275, 150), kMapColour) << "the earlier band is gone";
  EXPECT_EQ(edge.At(400, 363), inverted) << "bottom on the map's last row";
  EXPECT_EQ(edge.At(527, 300), 0) << "right on the map's last column, which the margin whitens";
  EXPECT_EQ(edge.At(528, 300), 15) << "and not beyond it";
}

TEST_F(TerritoryLoop, AnEmptyTerritoryShowsZerosAndAnEmptyList) {
  Start({{.x = 100, .y = 100}});
  platform_.Move(150, 100);
  platform_.Press();
  platform_.Move(200, 130);
  platform_.Release();
  platform_.Snapshot((root / "list.png").string());
  platform_.Click(545, 380);  // scroll down: nothing to scroll
  platform_.Click(545, 200);
  platform_.Click(480, 425);  // the exit button
  platform_.Key(27);
  Run();
  EXPECT_EQ(SelectedCount, 0);
  EXPECT_EQ(TerritorySpeciesCount, 0);
  EXPECT_EQ(ProtectedSpeciesCount, 0);
  EXPECT_EQ(TerritoryListTop, 0);
  const platform::IndexedPicture list = Snapshot("list");
  for (int y = 172; y <= 403; ++y)
    for (int x = 83; x <= 523; ++x) ASSERT_EQ(list.At(x, y), 15) << x << "," << y;
  EXPECT_EQ(list.At(300, 33), 0) << "the window's title bar";
}

TEST_F(TerritoryLoop, ScrollingStopsAtTheLastFourteenRows) {
  ManySpecies(std::vector<int>(20, 0));
  std::vector<Find> finds;
  for (int id = 1; id <= 20; ++id) finds.push_back({.id = id, .x = 10 * id, .y = 10});
  Start(finds);
  platform_.Move(115, 58);
  platform_.Press();
  platform_.Move(400, 200);
  platform_.Release();
  platform_.Move(545, 370);
  platform_.Press();
  platform_.Release(platform::kLeftButton, 1000);
  platform_.Snapshot((root / "end.png").string());
  platform_.Click(545, 200);  // up one row
  platform_.Key(27);
  platform_.Key(27);
  Run();
  EXPECT_EQ(TerritorySpeciesCount, 20);
  EXPECT_EQ(TerritoryListTop, 5);
}

TEST_F(TerritoryLoop, TheNamingChoiceCarriesOverToTheNextWindow) {
  Start({{.x = 100, .y = 100}});
  ASSERT_EQ(NamingSwitch.currentChoice, kRussianNames);
  platform_.Move(150, 100);
  platform_.Press();
  platform_.Move(250, 200);
  platform_.Release();
  platform_.Click(120, 425);  // the switch's field
  platform_.Key(27);
  platform_.Move(150, 100);
  platform_.Press();
  platform_.Move(250, 200);
  platform_.Release();
  platform_.Key(27);
  platform_.Key(27);
  Run();
  EXPECT_EQ(NamingMode, kLatinNames);
  EXPECT_EQ(ListedName(kAlba, NamingMode).substr(0, 10), "Alba minor");
  EXPECT_EQ(ListedName(kAlba, NamingMode).size(), 32u);
  NamingSwitch.currentChoice = kRussianNames;
}

// A click at y is on row (y - 175) div 16 + 1, truncated towards zero: row 1 from the list
// area's top to 190; the bottom rows of the area make row 15, beyond the 14 shown.
TEST_F(TerritoryLoop, ARowClickOpensTheLabelsOfItsSpecies) {
  Start({{.x = 100, .y = 100}, {.x = 101, .y = 100}, {.id = 3, .x = 102, .y = 100}});
  struct Case {
    int y;
    uint16_t lines;
  };
  const Case cases[] = {{172, 15}, {190, 15}, {191, 7}, {206, 7}, {207, 0}, {403, 0}};
  for (const Case& c : cases) {
    LabelLineCount = 0;
    platform_.Move(150, 100);
    platform_.Press();
    platform_.Move(250, 200);
    platform_.Release();
    platform_.Click(300, c.y);
    if (c.lines > 0) platform_.Key(27);  // the labels
    platform_.Key(27);
    platform_.Key(27);
    Run();
    EXPECT_EQ(LabelLineCount, c.lines) << c.y;
  }
}

}  // namespace
}  // namespace kvelan::distribution
