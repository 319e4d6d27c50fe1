// The species card on the sample data: opening, page flow, caption colours, keys, leaving, and
// the main list that opens it.
#include <gtest/gtest.h>

#include "card/card.h"
#include "card/layout.h"
#include "catalogue/species_list.h"
#include "platform/cp866.h"
#include "shell/lifecycle.h"
#include "shell/main_screen.h"
#include "tests/card_test_support.h"

namespace kvelan::card {
namespace {

using platform::IndexedPicture;
using testing::CardScreen;
using testing::CountColour;
using testing::TextRecorder;
namespace L = layout;

constexpr uint8_t kGrey = 7, kDarkGrey = 8, kLightGreen = 10, kLightRed = 12, kWhite = 15;

// The caption pixels of a page button, which tell its colour.
graphics::Rect Caption(int buttonX) {
  return {buttonX + 3, L::kButtonRowY + 3, buttonX + 81, L::kButtonRowY + 21};
}

struct Captions {
  uint8_t description, picture, localities;
};
void ExpectCaptions(const IndexedPicture& shot, Captions c, const std::string& what) {
  EXPECT_GT(CountColour(shot, Caption(L::kDescriptionButtonX), c.description), 20) << what;
  EXPECT_GT(CountColour(shot, Caption(L::kPictureButtonX), c.picture), 20) << what;
  EXPECT_GT(CountColour(shot, Caption(L::kLocalitiesButtonX), c.localities), 20) << what;
}

class SampleCard : public CardScreen {
 protected:
  void SetUp() override { UseSampleData(); }
};

// Every page with its buttons' caption colours, and while a page button is held the page being
// changed to in light green.
TEST_F(SampleCard, PagesAndCaptionColours) {
  using namespace testing;
  Snapshot("information");
  platform_.Move(kPictureX, kButtonRow, 50);
  platform_.Press();
  Snapshot("held");
  platform_.Release(platform::kLeftButton, 50);
  Snapshot("picture");
  Click(kLocalitiesX, kButtonRow);
  Snapshot("localities");
  Click(kDescriptionX, kButtonRow);
  Snapshot("back");
  Key(27);
  ASSERT_EQ(Open(SampleSpecies(1)).code, 0);
  ExpectCaptions(Shot("information"), {kLightRed, kDarkGrey, kDarkGrey}, "information");
  ExpectCaptions(Shot("held"), {kDarkGrey, kLightGreen, kDarkGrey}, "held");
  ExpectCaptions(Shot("picture"), {kDarkGrey, kLightRed, kDarkGrey}, "picture");
  ExpectCaptions(Shot("localities"), {kDarkGrey, kDarkGrey, kLightRed}, "localities");
  ExpectCaptions(Shot("back"), {kLightRed, kDarkGrey, kDarkGrey}, "back");
  struct Pixel {
    const char* shot;
    int x, y;
    uint8_t colour;
    const char* what;
  };
  const Pixel pixels[] = {
      {"information", 530, 300, kWhite, "description field"},
      {"information", 77, 222, 0, "deep bevel's black line"},
      {"information", 115, 100, 0, "icon frame"},
      {"information", 76, 100, kDarkGrey, "upper bevel"},
      {"picture", 159, 200, 0, "picture's outer line"},
      {"picture", 163, 200, 0, "picture's inner line"},
      {"picture", 120, 200, kDarkGrey, "picture bevel"},
      {"picture", 100, 300, kGrey, "beside the picture"},
      {"localities", 100, 200, kWhite, "left margin of the map"},
      {"localities", 540, 200, kWhite, "right margin of the map"},
      {"localities", 80, 200, 0, "map's outer line"},
      {"localities", 300, 400, kWhite, "empty label panel"},
      {"back", 530, 300, kWhite, "description field again"},
  };
  for (const Pixel& p : pixels)
    EXPECT_EQ(Shot(p.shot).At(p.x, p.y), p.colour) << p.shot << ": " << p.what;
}

// The outline around the icon shows while the button is held, and only on the way from the
// Information page to the Picture page.
TEST_F(SampleCard, IconOutlineOnlyFromInformationToPicture) {
  using namespace testing;
  struct Case {
    const char* name;
    int pressX, pressY;  // where the change is made
    bool fromLocalities;
    bool outlined;
  };
  const Case cases[] = {
      {"Рисунок from Information", kPictureX, kButtonRow, false, true},
      {"icon from Information", 180, 120, false, true},
      {"Находки from Information", kLocalitiesX, kButtonRow, false, false},
      {"Рисунок from Localities", kPictureX, kButtonRow, true, false},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    UseSampleData();
    platform::HeadlessPlatform platform;
    const std::string held = (dir.Path() / "held.png").string();
    if (c.fromLocalities) {
      platform.Move(kLocalitiesX, kButtonRow, 50);
      platform.Press();
      platform.Release();
    }
    platform.Move(c.pressX, c.pressY, 50);
    platform.Press();
    platform.Snapshot(held, 50);
    platform.Release(platform::kLeftButton, 50);
    platform.Key(27, 50);
    kvelan::testing::RunToEnd(platform, [] {
      StartUp();
      OpenSpeciesCard(1);
    });
    IndexedPicture shot;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(held, shot, error)) << error;
    EXPECT_EQ(shot.At(180, L::kIconOutline.y1) == kLightRed, c.outlined) << c.name;
    EXPECT_EQ(shot.At(L::kIconOutline.x2, 120) == kLightRed, c.outlined) << c.name;
  }
}

// Any key but Esc clicks at the pointer; Esc, "Выход" and the close box leave, and the card's
// area is light grey afterwards with the pointer hidden.
TEST_F(SampleCard, KeysClickAndEveryWayOutClearsTheCard) {
  using namespace testing;
  struct Case {
    const char* name;
    int x, y;
    bool byKey;
  };
  const Case ways[] = {{"Esc", 300, 300, true},
                       {"Выход", kLeaveX, kButtonRow, false},
                       {"close box", kCloseBoxX, kCloseBoxY, false},
                       {"a key on Выход", kLeaveX, kButtonRow, true}};
  for (const Case& way : ways) {
    ScratchDirectory dir;
    UseSampleData();
    platform::HeadlessPlatform platform;
    const std::string picture = (dir.Path() / "picture.png").string();
    platform.Move(kPictureX, kButtonRow, 50);
    platform.Key('a');
    platform.Snapshot(picture, 50);
    platform.Move(way.x, way.y, 50);
    if (way.byKey) {
      platform.Key(way.x == 300 ? 27 : ' ');
    } else {
      platform.Press();
      platform.Release();
    }
    const Ending ending = kvelan::testing::RunToEnd(platform, [] {
      StartUp();
      OpenSpeciesCard(1);
      throw platform::ProgramExit{0};
    });
    ASSERT_EQ(ending.code, 0) << way.name;
    IndexedPicture shot;
    std::string error;
    ASSERT_TRUE(platform::ReadPng(picture, shot, error)) << error;
    EXPECT_EQ(shot.At(159, 200), 0) << way.name << ": 'a' on Рисунок shows the picture";
    EXPECT_NE(platform.PointerHideCount(), 0) << way.name;
    for (auto [x, y] : {std::pair{70, 3}, {570, 475}, {300, 200}, {570, 3}, {70, 475}})
      EXPECT_EQ(graphics::PixelAt(x, y), kGrey) << way.name << " at " << x << ", " << y;
    for (auto [x, y] : {std::pair{69, 100}, {571, 100}, {300, 2}, {300, 476}})
      EXPECT_EQ(graphics::PixelAt(x, y), kBackground) << way.name << " at " << x << ", " << y;
  }
}

// A click on a list row opens the card of the row's species, whichever kind of name the row
// shows; the main screen is drawn again as it was, with the list where it was.
TEST_F(SampleCard, ListRowOpensItsSpeciesAndTheMainScreenComesBackAsItWas) {
  using namespace testing;
  Click(393, 442, 100);  // synonyms join the list
  Click(600, 380);       // two rows down
  Click(605, 385);
  Snapshot("before", 100);
  Click(400, 124);  // row 3
  Snapshot("card");
  Key(27);
  Key(27, 100);
  const Ending ending = kvelan::testing::RunToEnd(platform_, [] { shell::RunKvelan(216); });
  ASSERT_EQ(ending.code, 0) << ending.LastLine();
  ASSERT_EQ(shell::ListTop, 2);
  catalogue::ReadCatalogue();  // the ending emptied it; the list is built again as it was
  catalogue::BuildSpeciesList(shell::ListSelection);
  catalogue::SortSpeciesList();
  const int species = catalogue::EntrySpecies(shell::ListTop + 3);
  EXPECT_EQ(Card.speciesIndex, species);
  // The screen as the program left it, in graphics memory.
  const IndexedPicture before = Shot("before");
  int changed = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) changed += graphics::PixelAt(x, y) != before.At(x, y);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(Shot("card").At(530, 300), kWhite) << "the card's text field";
  // Row 3 shows entry 5, the synonym "Dolnaria graminicola" of species 21.
  EXPECT_EQ(catalogue::EntryText(5).substr(0, 20), "Dolnaria graminicola");
  EXPECT_EQ(species, 21);
}

// Every card of the sample opens with its species' name and author in the title bar.
TEST_F(SampleCard, AllThirtyCardsOpen) {
  std::vector<int> all;
  for (int n = 1; n <= 30; ++n) {
    all.push_back(n);
    Key(27);
  }
  recordTexts_ = true;
  ASSERT_EQ(Open(all).code, 0);
  int titles = 0;
  for (const testing::DrawnText& t : TextRecorder::Texts())
    if (t.y == L::kY - 3 && t.colour == 9) ++titles;
  EXPECT_EQ(titles, 30);
  ASSERT_NE(TextRecorder::Find("Tumanella nana Zoryan."), nullptr);
  EXPECT_EQ(TextRecorder::Find("Tumanella nana Zoryan.")->x, 320 - 4 * 22 + 1) << "centred";
}

// The wait sign comes first, then the four reads in the order description, picture, icon,
// localities, and the window only once all four have succeeded.
TEST_F(SampleCard, OpeningShowsTheWaitSignAndReadsInOrder) {
  using namespace testing;
  struct Case {
    std::vector<const char*> broken;
    const char* named;
  };
  const Case cases[] = {
      {{"KVELAN.DSC", "KVELAN.IMG", "KVELAN.ICN", "KVELAN.PNT"}, "KVELAN.DSC"},
      {{"KVELAN.IMG", "KVELAN.ICN", "KVELAN.PNT"}, "KVELAN.IMG"},
      {{"KVELAN.ICN", "KVELAN.PNT"}, "KVELAN.ICN"},
      {{"KVELAN.PNT"}, "KVELAN.PNT"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    UseSampleData();
    for (const char* name : c.broken) ScratchDirectory::Write(name, {'Q', 'Q', 'Q', 'Q'});
    platform::HeadlessPlatform platform;
    const Ending ending = Open(platform, {1});
    EXPECT_EQ(ending.code, 1);
    EXPECT_NE(ending.LastLine().find(std::string("<") + c.named + ">"), std::string::npos)
        << c.named << ": " << ending.LastLine();
    int sign = 0;
    for (int y = 440; y <= 471; ++y)
      for (int x = 600; x <= 631; ++x) sign += graphics::PixelAt(x, y) != kBackground;
    EXPECT_GT(sign, 100) << c.named << ": the wait sign";
    EXPECT_EQ(graphics::PixelAt(300, 10), kBackground) << c.named << ": no window yet";
  }
}

}  // namespace
}  // namespace kvelan::card
