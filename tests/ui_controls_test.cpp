/*
 * Checks the toolkit's hit tests, looks and clicks pixel by pixel. The hit tests need no screen,
 * since they only compare coordinates. The rest build on UiScreen, which fills the screen with
 * kBackground, so a pixel still in that colour was not painted. Its block glyphs turn a caption
 * into a solid rectangle whose place can be measured. Clicks are put into the headless platform as
 * timed events first and are then taken out by the input unit or by the control under test.
 */
#include <gtest/gtest.h>

#include "graphics/device.h"
#include "graphics/unit.h"
#include "input/input.h"
#include "platform/cp866.h"
#include "tests/pixel_table.h"
#include "tests/ui_fixture.h"
#include "ui/toolkit.h"

namespace kvelan::ui {
namespace {

using kvelan::testing::ExpectPixels;
using kvelan::testing::Pixel;
using testing::UiScreen;

struct Probe {
  int x, y;
  bool inside;
};

// A button 250 wide and 30 high at (28, 270) covers columns 28 to 277 and rows 270 to 299. Its
// outline does not react, so hits run from 29 to 276 and from 271 to 298. Each probe pair sits on
// both sides of one of these limits.
TEST(UiHitTests, ButtonOutlineIsOutside) {
  Button b;
  InitButton(b, 250, 30, "Ok"_cp, 0);
  PlaceButton(b, 28, 270);
  const Probe probes[] = {{28, 285, false},  {29, 285, true},  {276, 285, true}, {277, 285, false},
                          {100, 270, false}, {100, 271, true}, {100, 298, true}, {100, 299, false}};
  for (const Probe& p : probes) EXPECT_EQ(ButtonHit(b, p.x, p.y), p.inside) << p.x << "," << p.y;
}

// All four edges are excluded: for 10..50 by 20..40 the first hit is (11, 21) and the last is (49,
// 39).
TEST(UiHitTests, PointInRectIsFalseOnEveryEdge) {
  const Probe probes[] = {{10, 30, false}, {50, 30, false}, {30, 20, false}, {30, 40, false},
                          {11, 21, true},  {49, 39, true},  {9, 30, false},  {30, 41, false}};
  for (const Probe& p : probes)
    EXPECT_EQ(PointInRect({10, 20, 50, 40}, p.x, p.y), p.inside) << p.x << "," << p.y;
  EXPECT_TRUE(PointInRect({-20, -20, -5, -5}, -10, -10)) << "signed comparison";
}

// The close box gets a position but no InitButton, so its place alone has to be enough for the hit
// test. It spans 82..95 by 8..21 and the check box 386..401 by 415..430; on both the frame itself
// misses.
TEST(UiHitTests, CloseBoxAndCheckBoxInsideTheirFrames) {
  Button close;
  PlaceButton(close, 82, 8);
  CheckBox box;
  InitCheckBox(box, 386, 415, "x", 0, 0);
  const Probe closeProbes[] = {{82, 14, false}, {83, 14, true}, {94, 14, true},
                               {95, 14, false}, {88, 8, false}, {88, 21, false}};
  for (const Probe& p : closeProbes)
    EXPECT_EQ(CloseBoxHit(close, p.x, p.y), p.inside) << p.x << "," << p.y;
  const Probe boxProbes[] = {{386, 420, false}, {387, 420, true},  {400, 420, true},
                             {401, 420, false}, {390, 415, false}, {390, 430, false}};
  for (const Probe& p : boxProbes)
    EXPECT_EQ(CheckBoxHit(box, p.x, p.y), p.inside) << p.x << "," << p.y;
}

TEST(UiCountedString, CutsAtCapacity) {
  CountedString<5> s("abcdefg");
  EXPECT_EQ(s.View(), "abcde");
  // A shorter text has to reset the length as well: with the old length of 5 the view would run on
  // into what "abcde" left behind.
  s.Assign("xy");
  EXPECT_EQ(s.Length(), 2);
  EXPECT_EQ(s.View(), "xy");
}

class UiBevels : public UiScreen {};

TEST_F(UiBevels, CornersAndLines) {
  RaisedBevel({10, 10, 20, 20});
  SunkenBevel({30, 10, 40, 20});
  // The black inner line runs down column 51 to row 19 but along row 11 only to column 58, so (59,
  // 11) still shows the background.
  DeepSunkenBevel({50, 10, 60, 20});
  // clang-format off
  const Pixel expected[] = {
      // raised: white top-left, dark grey bottom-right, two corners untouched
      {10, 19, 15}, {10, 10, 15}, {19, 10, 15}, {20, 10, kBackground}, {20, 11, 8},
      {20, 20, 8}, {11, 20, 8}, {10, 20, kBackground}, {15, 15, kBackground},
      // sunken: the colours swapped
      {30, 10, 8}, {39, 10, 8}, {40, 10, kBackground}, {40, 20, 15}, {30, 20, kBackground},
      // deep sunken: black inner top-left line
      {51, 11, 0}, {51, 19, 0}, {58, 11, 0}, {59, 11, kBackground}, {51, 20, 15},
      {52, 12, kBackground}};
  // clang-format on
  ExpectPixels(expected);
}

class UiButtons : public UiScreen {
 protected:
  // The base goes first because it installs the platform, enters graphics and selects the block
  // font. Nothing is drawn here, so each test starts from a blank screen and picks its own look.
  void SetUp() override {
    UiScreen::SetUp();
    // Caption colour 4 differs from the 0, 7, 8 and 15 of the button's own look, so a pixel in 4
    // can only come from the caption.
    InitButton(b_, 250, 30, "Ok"_cp, 4);
    PlaceButton(b_, 28, 270);
  }
  // "Ok" raised covers x + 125 - 8 + 1 .. +16 and rows y + 15 + 8 - 15 .. y + 23.
  static constexpr int kCaptionX = 28 + 118, kCaptionY = 270 + 8;
  Button b_;
};

TEST_F(UiButtons, RaisedLook) {
  DrawButtonRaised(b_);
  // clang-format off
  const Pixel expected[] = {
      {28, 270, 0, "outline"}, {277, 299, 0, "outline"},
      {29, 271, 15}, {29, 297, 15}, {275, 271, 15},
      {276, 271, 7, "top-right bevel corner is left as face"},
      {29, 298, 7, "bottom-left bevel corner is left as face"},
      {276, 298, 8}, {30, 272, 7},
      {kCaptionX - 1, kCaptionY, 7, "left of the caption"},
      {kCaptionX + 16, kCaptionY + 15, 7, "right of the caption"},
      {27, 270, kBackground, "outside"}};
  // clang-format on
  ExpectPixels(expected);
  // Two block glyphs of 8 by 16 make one solid square of 16 by 16, from (146, 278) to (161, 293).
  // Together with the face pixels just outside it in the table, this pins the caption's place.
  EXPECT_TRUE(AllOf(kCaptionX, kCaptionY, kCaptionX + 15, kCaptionY + 15, 4));
}

// The pressed look goes straight over the raised one with no erase between, so it has to repaint
// the face under the old bevel and the old caption. Pixel (146, 278) turns from caption to face
// because the text now starts at (147, 279).
TEST_F(UiButtons, PressedLookOverRaised) {
  DrawButtonRaised(b_);
  DrawButtonPressed(b_);
  // clang-format off
  const Pixel expected[] = {
      {28, 270, 0, "outline"}, {277, 299, 0, "outline"},
      {29, 271, 8}, {29, 298, 8}, {276, 271, 8},
      {276, 298, 7, "the raised shadow is gone"},
      {30, 297, 7, "the raised highlight is gone"},
      {kCaptionX, kCaptionY, 7, "caption moved one pixel right and down"}};
  // clang-format on
  ExpectPixels(expected);
  EXPECT_TRUE(AllOf(kCaptionX + 1, kCaptionY + 1, kCaptionX + 16, kCaptionY + 16, 4));
}

TEST_F(UiButtons, EmptyCaptionDrawsNoText) {
  InitButton(b_, 250, 30, "", 4);
  DrawButtonRaised(b_);
  EXPECT_TRUE(AllOf(30, 272, 275, 297, 7));
  DrawButtonPressed(b_);
  // This area reaches one column and one row further than the raised one above: the pressed look
  // has no shadow along the right and bottom, so the face goes on to 276 and 298.
  EXPECT_TRUE(AllOf(30, 272, 276, 298, 7));
}

TEST_F(UiButtons, EraseFillsAndKeepsColoursAndClip) {
  DrawButtonRaised(b_);
  // Colours 3 and 9 are set just before the erase, and neither is the 7 it fills with. A fill that
  // did not put the caller's colours back would therefore show up below.
  graphics::dev::SetDrawColor(3);
  graphics::UseFillColor(9);
  EraseButton(b_);
  EXPECT_TRUE(AllOf(28, 270, 277, 299, 7));
  EXPECT_EQ(At(27, 285), kBackground);
  EXPECT_EQ(At(278, 285), kBackground);
  const graphics::DeviceState& s = graphics::State();
  EXPECT_EQ(s.drawColour, 3);
  EXPECT_EQ(s.fillColour, 9);
  // The clip has to be the whole 640 by 480 screen again; one left at the button's size would cut
  // off whatever is drawn next.
  EXPECT_EQ(s.clipXmin, 0);
  EXPECT_EQ(s.clipYmin, 0);
  EXPECT_EQ(s.clipXmax, 639);
  EXPECT_EQ(s.clipYmax, 479);
}

TEST_F(UiButtons, CloseBoxLooks) {
  Button close;
  PlaceButton(close, 82, 8);
  DrawCloseBoxRaised(close);
  const Pixel raised[] = {
      {82, 8, 0, "outline"}, {95, 21, 0, "outline"}, {83, 9, 15}, {94, 20, 8}, {94, 9, 7},
      {96, 8, kBackground}};
  ExpectPixels(raised);
  // Drawn over the raised box without an erase: the lower right corner (94, 20) goes from 8 to 7
  // and the upper right one (94, 9) from 7 to 8.
  DrawCloseBoxPressed(close);
  const Pixel pressed[] = {{83, 20, 8}, {94, 9, 8}, {94, 20, 7}};
  ExpectPixels(pressed);
}

class UiCheckBoxes : public UiScreen {};

TEST_F(UiCheckBoxes, MarkedThenUnmarkedLeavesNoCross) {
  CheckBox box;
  InitCheckBox(box, 386, 415, "AB", 9, 1);
  DrawCheckBox(box);
  // The white inside, (x+2, y+2)-(x+13, y+13), with the cross in the mark colour.
  static constexpr const char* kMarked[12] = {
      "............", "............", "..XX....XX..", "..XXX..XXX..",
      "...XXXXXX...", "....XXXX....", "....XXXX....", "...XXXXXX...",
      "..XXX..XXX..", "..XX....XX..", "............", "............",
  };
  // Column 0, row 0 of the pattern is screen pixel (388, 417), so the first X, at column 2 of row
  // 2, is (390, 419). Pixels without the mark are compared too, so a cross that is too thick fails
  // as well.
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 12; ++col)
      EXPECT_EQ(At(388 + col, 417 + row), kMarked[row][col] == 'X' ? 9 : 15) << col << "," << row;
  EXPECT_EQ(At(387, 416), 0) << "deep sunken inner line";
  // " - AB" at x + 19: blank, then "-", "A", "B", all yellow whatever the mark colour.
  EXPECT_TRUE(AllOf(405, 416, 412, 431, kBackground));
  // Counting in cells of 8 from 405, the dash is the second cell, 413..420, and "AB" fills the
  // fourth and fifth, 429..444.
  EXPECT_TRUE(AllOf(413, 416, 420, 431, 14));
  EXPECT_TRUE(AllOf(421, 416, 428, 431, kBackground));
  EXPECT_TRUE(AllOf(429, 416, 444, 431, 14));
  EXPECT_EQ(At(445, 431), kBackground);

  box.marked = 0;
  // No erase comes before this, so DrawCheckBox itself has to whiten the inside before it decides
  // about the cross.
  DrawCheckBox(box);
  EXPECT_TRUE(AllOf(388, 417, 399, 428, 15));
}

TEST_F(UiCheckBoxes, ToggleFlipsMarkAndErasesHighlight) {
  CheckBox box;
  InitCheckBox(box, 386, 415, "AB", 9, 1);
  // Puts colour 7 behind and around the box. The highlight lies two pixels outside the frame, in
  // row 413 at the top, and that row has to be 7 again afterwards.
  graphics::SolidRect(380, 410, 410, 440, 7);
  DrawCheckBox(box);
  const int hidden = platform_.PointerHideCount();
  // The press and the release 50 ms later are queued before the call, and the test never waits for
  // them itself; ToggleCheckBox runs against this script.
  platform_.Press();
  platform_.Release(platform::kLeftButton, 50);
  ToggleCheckBox(box);
  EXPECT_EQ(box.marked, 0);
  EXPECT_TRUE(AllOf(388, 417, 399, 428, 15));
  EXPECT_TRUE(AllOf(384, 413, 403, 413, 7)) << "highlight outline erased";
  EXPECT_EQ(platform_.PointerHideCount(), hidden) << "pointer as it was";
}

class UiWindows : public UiScreen {};

TEST_F(UiWindows, TitleBarRowsAndCloseBox) {
  Window w;
  InitWindow(w, 500, 450, "AB", 9, 1);
  // Until it is placed, a window sits at (1000, 1000), outside the 640 by 480 screen.
  EXPECT_EQ(w.x, 1000);
  EXPECT_EQ(w.y, 1000);
  // The close box moves with the window: 70 + 12 gives 82 and 25 - 17 gives 8. The title bar lies
  // above y, from row 3 to row 25, and shares row 25 with the body.
  PlaceWindow(w, 70, 25);
  EXPECT_EQ(w.closeBox.x, 82);
  EXPECT_EQ(w.closeBox.y, 8);
  EXPECT_EQ(w.closeBox.width, 14);
  EXPECT_EQ(w.closeBox.height, 14);
  DrawWindow(w);

  EXPECT_TRUE(AllOf(70, 3, 569, 3, 0)) << "bar outline top";
  EXPECT_TRUE(AllOf(70, 25, 569, 25, 0)) << "bar bottom is the body's top edge";
  EXPECT_TRUE(AllOf(313, 7, 328, 22, 9)) << "title";
  // clang-format off
  const Pixel expected[] = {
      {200, 2, kBackground, "above the bar"},
      {70, 474, 0, "body outline"}, {569, 474, 0, "body outline"},
      {200, 200, 7, "body face"}, {71, 4, 15, "bar highlight"}, {568, 24, 8, "bar shadow"},
      {200, 10, 7, "no groove on odd offsets"},
      // close box drawn raised at (82, 8)
      {82, 8, 0}, {95, 21, 0}, {83, 9, 15},
      // title "AB": cleared from 320 - 8 - 10 to 320 + 8 + 10, drawn from 313 at rows 10..25-3
      {301, 9, 8}, {302, 9, 7}, {338, 9, 7}, {339, 9, 8}, {312, 15, 7}};
  // clang-format on
  ExpectPixels(expected);
  // grooves at y - 16 .. y - 6, every second row, x + 3 .. x + w - 4
  for (int y = 9; y <= 19; y += 2) {
    // clang-format off
    const Pixel groove[] = {
        {73, y, 8, "first"}, {566, y, 8, "last"}, {98, y, 8, "right of the close box"},
        {567, y, 7, "past the last"}, {72, y, 7, "before the first"},
        {97, y, 7, "close box area cleared"}};
    // clang-format on
    ExpectPixels(groove);
  }
}

TEST_F(UiWindows, CentringAndNoCloseBox) {
  Window w;
  InitWindow(w, 460, 319, "", 9, 0);
  CentreWindow(w);
  // The centre is taken from the last pixel, not the size: (639 - 460) / 2 is 89 and (479 - 319) /
  // 2 is 80, where 640 - 460 halved would be 90.
  EXPECT_EQ(w.x, 89);
  EXPECT_EQ(w.y, 80);
  DrawWindow(w);
  // Row 64 is y - 16, the first groove, and 101 is x + 12, the column where a close box would
  // start.
  EXPECT_EQ(At(101, 64), 8) << "grooves run where a close box would be";
  EXPECT_EQ(At(320, 64), 8) << "an empty title clears nothing";
}

TEST_F(UiWindows, ScreenTitleBar) {
  // Fills the global ExitButton, which DrawScreenTitleBar then draws as part of the bar, so this
  // call has to come first.
  InitialiseToolkit();
  EXPECT_EQ(ExitButton.x, 15);
  EXPECT_EQ(ExitButton.y, 4);
  EXPECT_EQ(ExitButton.width, 19);
  EXPECT_EQ(ExitButton.captionColour, 1);
  DrawScreenTitleBar("AB");
  EXPECT_TRUE(AllOf(0, 26, 639, 26, 0));
  EXPECT_TRUE(AllOf(312, 6, 327, 21, 0)) << "title at 320 - 4n";
  // clang-format off
  const Pixel expected[] = {
      {0, 0, 15}, {639, 25, 8}, {639, 0, kBackground}, {0, 25, kBackground},
      {100, 6, kBackground, "the band is not filled"},
      // around and on the exit button
      {12, 5, 7}, {36, 20, 7}, {15, 4, 0}, {33, 22, 0}, {16, 5, 15}};
  // clang-format on
  ExpectPixels(expected);
  // Grooves here come every third row, 5, 8, 11, 14, 17 and 20, not every second as on a window.
  // The title clears from 320 - 8 - 10 = 302, so 301 is still groove.
  for (int y = 5; y <= 20; y += 3) {
    const Pixel groove[] = {{2, y, 8}, {637, y, 8}, {301, y, 8}, {302, y, 7, "title cleared"}};
    ExpectPixels(groove);
  }
}

class UiSelectors : public UiScreen {
 protected:
  void SetUp() override {
    UiScreen::SetUp();
    InitSelector(s_, 100, "AB", "ABCDEF", 1);
    PlaceSelector(s_, 200, 300);
    // Lays a face of colour 7 under and around the selector, so that an erased highlight can be
    // told from one left standing.
    graphics::SolidRect(190, 290, 340, 335, 7);
    DrawSelector(s_);
  }
  // Queues one whole click, takes the press and hands its position to the selector. The button is
  // still down at that point, so after a miss the release is waited for here; otherwise it would
  // run into the next click. A failed ASSERT leaves only this helper, and clicked_ then keeps its
  // earlier value.
  void Click(int x, int y) {
    platform_.Move(x, y, 100);
    platform_.Press(platform::kLeftButton, 100);
    platform_.Release(platform::kLeftButton, 100);
    ASSERT_EQ(input::WaitForAction(), input::Action::Click);
    int16_t px = 0, py = 0;
    input::GetPointerPosition(px, py);
    clicked_ = SelectorClick(s_, px, py);
    if (!clicked_) input::WaitForRelease();
  }
  // The name is centred at x + 50 - 4n + 1 in colour 1, on white.
  bool ShowsLongName() const { return At(227, 310) == 1; }
  // "AB" starts at 200 + 50 - 8 + 1 = 243 and "ABCDEF" at 227. The long name covers 243 too, so
  // the white pixel at 242 is what tells them apart.
  bool ShowsShortName() const { return At(243, 310) == 1 && At(242, 310) == 15; }
  Selector s_;
  bool clicked_ = false;
};

TEST_F(UiSelectors, Layout) {
  EXPECT_EQ(s_.arrowButton.x, 304);
  EXPECT_EQ(s_.arrowButton.width, 30);
  EXPECT_EQ(s_.arrowButton.height, 27);
  EXPECT_EQ(s_.arrowButton.caption.View(), "\x11-\x10");
  EXPECT_TRUE(ShowsShortName());
  const Pixel expected[] = {
      {201, 301, 0, "field"}, {300, 326, 15, "field"}, {304, 300, 0, "arrow button"}};
  ExpectPixels(expected);
}

// Runs all four orders of field and arrow. Choice and look are set back for each pair, so a
// failure in one does not carry over to the next.
TEST_F(UiSelectors, EitherPartSwitchesBackAndForth) {
  struct Part {
    const char* name;
    int x, y;
  };
  const Part parts[] = {{"field", 250, 310}, {"arrow", 318, 312}};
  for (const Part& first : parts) {
    for (const Part& second : parts) {
      s_.currentChoice = 1;
      DrawSelector(s_);
      Click(first.x, first.y);
      EXPECT_TRUE(clicked_) << first.name;
      EXPECT_EQ(s_.currentChoice, 2) << first.name;
      EXPECT_TRUE(ShowsLongName()) << first.name;
      Click(second.x, second.y);
      EXPECT_EQ(s_.currentChoice, 1) << first.name << ", " << second.name;
      EXPECT_TRUE(ShowsShortName()) << first.name << ", " << second.name;
      // Two pixels up and left of the selector's corner, on the 7 painted in SetUp.
      EXPECT_EQ(At(198, 298), 7) << "highlight erased";
    }
  }
}

// With a third choice either part goes on to it and from it back to the first.
TEST_F(UiSelectors, ThirdChoiceComesAfterTheSecond) {
  AddSelectorChoice(s_, "ABCD");
  const std::pair<int, int> parts[] = {{250, 310}, {318, 312}, {250, 310}, {318, 312}};
  const uint8_t after[] = {2, 3, 1, 2};
  for (std::size_t i = 0; i < std::size(parts); ++i) {
    Click(parts[i].first, parts[i].second);
    EXPECT_EQ(s_.currentChoice, after[i]) << "click " << i + 1;
  }
  // The four clicks end on choice 2, so this one goes to the third. "ABCD" starts at 200 + 50 - 16
  // + 1 = 235, and white at 234 rules out the longer second name.
  Click(250, 310);
  EXPECT_TRUE(At(235, 310) == 1 && At(234, 310) == 15) << "the third name, centred";
}

// The probes hit the field's left edge, its right end, the row range below it, the gap before the
// arrow button and that button's outline. Column 300 misses although the field is drawn there.
TEST_F(UiSelectors, MissesChangeNothing) {
  const Probe misses[] = {{200, 310, false},
                          {300, 310, false},
                          {250, 328, false},
                          {302, 310, false},
                          {304, 310, false}};
  for (const Probe& p : misses) {
    Click(p.x, p.y);
    EXPECT_FALSE(clicked_) << p.x << "," << p.y;
    EXPECT_EQ(s_.currentChoice, 1);
  }
}

}  // namespace
}  // namespace kvelan::ui
