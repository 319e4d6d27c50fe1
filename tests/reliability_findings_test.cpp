// Faults the random walk and the dataset at every limit found, each on the smallest fixture that
// shows it, with the behaviour it must have.
#include <gtest/gtest.h>

#include <string>

#include "distribution/labels.h"
#include "distribution/territory.h"
#include "distribution_fixture.h"
#include "graphics/unit.h"

namespace kvelan::distribution {
namespace {

using testing::DistributionScreen;
using testing::kAlba;

constexpr uint8_t kBackground = 2;

// Nothing outside the rectangle (edges included) has been drawn over the background.
std::string FirstStrayPixel(const graphics::Rect& r) {
  for (int y = 0; y <= graphics::kScreenBottom; ++y)
    for (int x = 0; x <= graphics::kScreenRight; ++x)
      if (!(r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) &&
          graphics::PixelAt(x, y) != kBackground)
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return {};
}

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
  EXPECT_EQ(FirstStrayPixel({w.x, w.y - 22, w.x + w.width - 1, w.y + w.height - 1}), "");
}

}  // namespace
}  // namespace kvelan::distribution
