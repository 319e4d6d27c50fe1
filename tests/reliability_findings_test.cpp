// Faults the random walk and the dataset at every limit found, each on the smallest fixture that
// shows it, with the behaviour it must have.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "card/card.h"
#include "card/layout.h"
#include "card/localities_page.h"
#include "catalogue/catalogue.h"
#include "distribution/labels.h"
#include "distribution/territory.h"
#include "distribution_fixture.h"
#include "graphics/unit.h"
#include "tests/card_test_support.h"
#include "tests/headless_start.h"

namespace kvelan {
namespace {

constexpr uint8_t kBackground = 2;

bool Inside(const graphics::Rect& r, int x, int y) {
  return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2;
}

// The first pixel outside the rectangles (edges included) that is not the background, or none.
std::string FirstStrayPixel(std::initializer_list<graphics::Rect> drawn) {
  for (int y = 0; y <= graphics::kScreenBottom; ++y)
    for (int x = 0; x <= graphics::kScreenRight; ++x)
      if (std::none_of(drawn.begin(), drawn.end(),
                       [x, y](const graphics::Rect& r) { return Inside(r, x, y); }) &&
          graphics::PixelAt(x, y) != kBackground)
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

}  // namespace
}  // namespace kvelan

namespace kvelan::distribution {
namespace {

using testing::DistributionScreen;
using testing::kAlba;

class Findings : public DistributionScreen {};

// A Latin name of 32 characters with an author of 25 made the labels window's heading run 64
// pixels past the window's right edge, where no window that is drawn again covers it: it stayed
// on the main screen after the map was left. The heading is cut at the window's edge.
TEST_F(Findings, LabelsHeadingOfTheLongestNameStaysInsideItsWindow) {
  Write("species.csv",
        "id,latin,author,russian,importance,category\n"
        "7,Kvelania longissima subsp. limit,(Auctor) Alter et Tertius,Альба,1,4\n"
        "3,Beta,Fisch.,Бета,0,0\n");
  Start({{.x = 10}});
  OpenMapScreen();
  SelectedCount = 1;
  SelectedLocalities[0] = 1;
  graphics::dev::FillScreen(kBackground);
  platform_.Key(27);
  OpenSpeciesLabels(kAlba, 1);
  const ui::Window& w = LabelsWindow;
  EXPECT_EQ(FirstStrayPixel({{w.x, w.y - 22, w.x + w.width - 1, w.y + w.height - 1}}), "");
}

}  // namespace
}  // namespace kvelan::distribution

namespace kvelan::card {
namespace {

using testing::CardScreen;

// The names panel's lines begin at x 290 in the small stroke font: a name line of 50 wide
// characters (a Latin name and an author at their full widths) ran past the card's right edge,
// and after the card closed its last letters stayed on the main screen, outside what the main
// screen draws again. The panel's lines end at the right edge of its frame.
TEST_F(CardScreen, NamesPanelOfTheWidestNameStaysInsideTheCard) {
  UseSampleData();
  afterStartUp_ = [] {
    catalogue::SpeciesRecord& s = catalogue::SpeciesTable[0];
    s.latinName.Assign(std::string(32, 'W'));
    s.authorName.Assign(std::string(25, 'M'));
  };
  Key(27);
  static_assert(kBackground == CardScreen::kBackground);
  ASSERT_EQ(Open(1).code, 0);
  // The card's only drawing outside its area is the wait sign in the pictogram square.
  EXPECT_EQ(FirstStrayPixel({layout::kCardArea, {600, 440, 631, 471}}), "");
}

// The label's details stand in the small stroke font from x 100 on, the collector at x 454: a
// collector's name of 20 wide letters ran past the card's right edge. The details end at the
// label panel's edge.
TEST(CardLabel, CollectorOfTwentyWideLettersStaysInsideTheLabel) {
  platform::HeadlessPlatform platform;
  platform::SetCurrent(&platform);
  kvelan::testing::StartGraphics();
  graphics::dev::FillScreen(kBackground);
  CardLocality& find = Card.localities.entries[0];
  find = {};
  find.x = 200, find.y = 100;
  find.description[0].Assign(std::string(50, 'W'));
  find.date.Assign(std::string(20, 'W'));
  find.herbarium.Assign(std::string(10, 'W'));
  find.collector.Assign(std::string(20, 'W'));
  find.number.Assign(std::string(10, 'W'));
  Card.localities.count = 1;
  SelectedLocality = 1;
  DrawLocalityLabel();
  EXPECT_EQ(FirstStrayPixel({layout::kLabelPanel, layout::kLabelStrip}), "");
  platform::SetCurrent(nullptr);
}

}  // namespace
}  // namespace kvelan::card
