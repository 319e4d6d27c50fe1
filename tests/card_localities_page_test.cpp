// The Localities page: marks, the hover test, the label panel, and the species without finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "card/card.h"
#include "card/layout.h"
#include "card/localities_page.h"
#include "graphics/device.h"
#include "graphics/fonts.h"
#include "platform/cp866.h"
#include "tests/card_test_support.h"
#include "tests/headless_start.h"

namespace kvelan::card {
namespace {

using platform::IndexedPicture;
using testing::CardScreen;
using testing::CountColour;
using testing::DrawnText;
using testing::TextRecorder;
namespace L = layout;

constexpr uint8_t kMark = 11, kSelected = 12, kWhite = 15, kDarkGrey = 8;

CardLocality Find(int x, int y, std::string herbarium = "LE") {
  CardLocality find;
  find.x = static_cast<int16_t>(x);
  find.y = static_cast<int16_t>(y);
  find.description[0] = "Лес"_cp;
  find.description[1] = "у реки"_cp;
  find.herbarium.Assign(herbarium);
  find.date.Assign("12.05.1985");
  find.collector = "Иванов"_cp;
  find.number.Assign("15   ");
  return find;
}

// The marks of the finds drawn on a plain screen, nothing selected.
class LocalityMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetCurrent(&platform_);
    kvelan::testing::StartGraphics();
    graphics::dev::FillScreen(kBackground);
  }
  void TearDown() override {
    TextRecorder::Stop();
    platform::SetCurrent(nullptr);
  }
  static void Place(const std::vector<CardLocality>& finds) {
    Card.localities.count = static_cast<uint8_t>(finds.size());
    std::copy(finds.begin(), finds.end(), Card.localities.entries.begin());
    SelectedLocality = 0;
    for (int i = 1; i <= Card.localities.count; ++i) DrawLocalityMark(i, kMark);
  }
  static constexpr uint8_t kBackground = 2;
  platform::HeadlessPlatform platform_;
};

// Strictly inside the 7 x 7 box around the centre: 2 pixels off selects, 3 pixels off does not.
TEST_F(LocalityMarks, HoverSelectsStrictlyInsideTheBox) {
  struct Case {
    int dx, dy;
    bool selects;
  };
  const Case cases[] = {{0, 0, true},  {2, 0, true},   {-2, 2, true}, {2, -2, true},
                        {3, 0, false}, {-3, 0, false}, {0, 3, false}, {0, -3, false},
                        {3, 3, false}, {2, 3, false}};
  for (const Case& c : cases) {
    Place({Find(200, 100)});
    SelectLocalitiesAt(200 + c.dx, 100 + c.dy);
    EXPECT_EQ(SelectedLocality, c.selects ? 1 : 0) << c.dx << ", " << c.dy;
    EXPECT_EQ(graphics::PixelAt(200, 100), c.selects ? kSelected : kMark) << c.dx << ", " << c.dy;
    EXPECT_EQ(graphics::PixelAt(203, 100), 0) << "the disc's black outline";
  }
}

// Of several marks under the pointer the last one stays selected; moving to another mark gives
// the previous one its ordinary colour again; a mark already selected is not drawn again.
TEST_F(LocalityMarks, LastOfOverlappingMarksWinsAndReenteringDrawsNothing) {
  Place({Find(200, 100, "FIRST"), Find(201, 101, "SECOND"), Find(300, 200, "THIRD")});
  SelectLocalitiesAt(200, 101);
  EXPECT_EQ(SelectedLocality, 2);
  TextRecorder::Start();
  SelectLocalitiesAt(300, 201);
  EXPECT_EQ(SelectedLocality, 3);
  EXPECT_NE(TextRecorder::Find("Гербарий: THIRD"_cp), nullptr);
  EXPECT_EQ(graphics::PixelAt(201, 101), kMark) << "mark 2 back in light cyan";
  EXPECT_EQ(graphics::PixelAt(300, 200), kSelected);
  const platform::Surface before = graphics::Screen();
  TextRecorder::Start();
  SelectLocalitiesAt(301, 199);
  EXPECT_TRUE(TextRecorder::Texts().empty()) << "the label is not drawn again";
  EXPECT_EQ(std::memcmp(&before, &graphics::Screen(), sizeof before), 0);
}

// The counter centred on x 320, the herbarium right-aligned to end at x 539, the place lines
// centred by the longest, and the details in the small stroke font.
TEST_F(LocalityMarks, LabelLayout) {
  Place({Find(200, 100, "ABCDEFGHIJ")});
  TextRecorder::Start();
  SelectLocalitiesAt(200, 100);
  struct Expected {
    std::string_view text;
    int x, y;
    uint8_t colour;
    bool stroke;
  };
  const Expected expected[] = {
      {"(1 из 1)"_cp, 320 - 4 * 8, 362, kDarkGrey, false},
      {"Гербарий: ABCDEFGHIJ"_cp, 539 - 8 * 20, 362, kDarkGrey, false},
      {"Лес"_cp, 320 - 4 * 6, 383, 0, false},
      {"у реки"_cp, 320 - 4 * 6, 399, 0, false},
      {"", 320 - 4 * 6, 415, 0, false},
      {"Дата:"_cp, 100, 427, 9, true},
      {"12.05.1985", 134, 427, 0, true},
      {"N:", 290, 427, 9, true},
      {"15", 305, 427, 0, true},
      {"Коллектор:"_cp, 390, 427, 9, true},
      {"Иванов"_cp, 454, 427, 0, true},
  };
  const std::vector<DrawnText>& drawn = TextRecorder::Texts();
  ASSERT_EQ(drawn.size(), std::size(expected));
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const Expected& e = expected[i];
    EXPECT_EQ(drawn[i].text, e.text) << i;
    EXPECT_EQ(drawn[i].x, e.x) << i;
    EXPECT_EQ(drawn[i].y, e.y) << i;
    EXPECT_EQ(drawn[i].colour, e.colour) << i;
    EXPECT_EQ(drawn[i].stroke, e.stroke) << i;
  }
  EXPECT_EQ(graphics::State().fontKind, 1) << "the screen font again";
  // The herbarium's last glyph cell ends at x 538; nothing of the label lies further right.
  IndexedPicture shot{640, 480, {}};
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) shot.pixels.push_back(graphics::PixelAt(x, y));
  EXPECT_GT(CountColour(shot, {531, 347, 538, 362}, kDarkGrey), 0);
  EXPECT_EQ(CountColour(shot, {539, 346, 555, 362}, kDarkGrey), 0);
  EXPECT_EQ(CountColour(shot, L::kLabelStrip, 7) + CountColour(shot, L::kLabelStrip, kDarkGrey),
            (555 - 270 + 1) * (362 - 346 + 1))
      << "the strip above the panel is light grey under its texts";
}

// --- The page in its loop, on the sample data ------------------------------------------------

class SampleLocalitiesPage : public CardScreen {
 protected:
  void SetUp() override { UseSampleData(); }
};

// The label follows the pointer without a click; leaving the page and coming back starts again
// with no selection and an empty panel.
TEST_F(SampleLocalitiesPage, LabelFollowsThePointerAndStartsEmptyOnEveryVisit) {
  using namespace testing;
  // The one find of species 23 lies at (149, 220) on the map, (261, 254) on the screen.
  Click(kLocalitiesX, kButtonRow);
  platform_.Move(263, 255, 50);
  Snapshot("on");
  platform_.Move(400, 300, 50);
  Snapshot("off");
  Click(kDescriptionX, kButtonRow);
  Click(kLocalitiesX, kButtonRow);
  Snapshot("again");
  Key(27);
  ASSERT_EQ(Open(SampleSpecies(23)).code, 0);
  const IndexedPicture on = Shot("on"), off = Shot("off"), again = Shot("again");
  EXPECT_EQ(on.At(261, 254), kSelected);
  EXPECT_GT(CountColour(on, L::kLabelInside, 0), 100) << "the label's place lines";
  EXPECT_EQ(off.At(261, 254), kSelected) << "the label stays while the pointer is elsewhere";
  EXPECT_EQ(CountColour(off, L::kLabelInside, 0), CountColour(on, L::kLabelInside, 0));
  EXPECT_EQ(again.At(261, 254), kMark);
  EXPECT_EQ(CountColour(again, L::kLabelInside, kWhite), (555 - 84 + 1) * (431 - 368 + 1));
}

// Left alone, a page waits for input without drawing: five idle seconds take a handful of waits,
// the Localities page's continuous reading of the pointer included.
TEST_F(SampleLocalitiesPage, IdlePagesOnlyWait) {
  using namespace testing;
  for (int x : {kDescriptionX, kLocalitiesX}) {
    platform::HeadlessPlatform platform;
    platform.Move(x, kButtonRow, 50);
    platform.Press(platform::kLeftButton, 20);
    platform.Release();
    platform.Move(300, 200, 50);
    platform.Key(27, 5000);
    ASSERT_EQ(Open(platform, {1}).code, 0);
    EXPECT_LT(platform.InputWaits(), 20u) << "page of the button at x " << x;
  }
}

// A species without finds never shows the page: the file is not opened, a message box says so
// and the card is back on the page it came from.
TEST_F(SampleLocalitiesPage, NoFindsShowsTheMessageAndReturns) {
  using namespace testing;
  std::filesystem::remove("KVELAN.PNT");
  recordTexts_ = true;
  Click(kPictureX, kButtonRow);
  Click(kLocalitiesX, kButtonRow);
  Snapshot("box");
  Key(27);  // closes the box
  Snapshot("back");
  Key(27);
  const Ending ending = Open(SampleSpecies(17));
  ASSERT_EQ(ending.code, 0) << ending.LastLine();
  EXPECT_EQ(Card.localities.count, 0);
  ASSERT_NE(TextRecorder::Find("Распространение"_cp), nullptr);
  const DrawnText* message = TextRecorder::Find("Нет информации о находках"_cp);
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(Shot("box").At(message->x + 100, message->y - 8), 14) << "the message in yellow";
  const IndexedPicture back = Shot("back");
  EXPECT_EQ(back.At(159, 200), 0) << "the Picture page again";
  EXPECT_GT(CountColour(back, {L::kLocalitiesButtonX + 3, 447, L::kLocalitiesButtonX + 81, 465},
                        kDarkGrey),
            20);
  EXPECT_EQ(CountColour(back, {L::kLocalitiesButtonX + 3, 447, L::kLocalitiesButtonX + 81, 465},
                        kSelected),
            0);
}

}  // namespace
}  // namespace kvelan::card
