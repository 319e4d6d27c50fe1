/*
 * Tests the message, information and progress boxes by comparing drawn pixels, the progress state
 * and the pointer hide count with coordinates worked out by hand. The message box returns once
 * input closes it, so its tests queue the input script on the headless platform first and then
 * make the call. What it showed while open is therefore taken from a recording of the drawing or
 * from a snapshot written by the script. The information and progress boxes return with their
 * picture still on the screen, which the tests read directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "input/input.h"
#include "platform/png.h"
#include "tests/pixel_table.h"
#include "tests/ui_fixture.h"
#include "ui/boxes.h"

namespace kvelan::ui {
namespace {

using kvelan::testing::ExpectPixels;
using kvelan::testing::Pixel;
using testing::UiScreen;

// A title of 15 and a text of 25 characters: w = 25 * 8 + 60 = 260, centred at (189, 207),
// "Ok" 80 x 25 at (189 + 130 - 40, 207 + 35) = (279, 242), its middle on the box's middle.
constexpr std::string_view kTitle = "ABCDEFGHIJKLMNO";
constexpr std::string_view kText = "ABCDEFGHIJKLMNOPQRSTUVWXY";
constexpr int kBoxX = 189, kBoxY = 207, kBoxW = 260, kBoxH = 65;
constexpr int kOkX = 279, kOkY = 242;

class UiMessageBox : public UiScreen {
 protected:
  // Runs the box to its end; true when the pressed look of "Ok" was drawn on the way.
  bool Run() {
    hiddenBefore_ = platform_.PointerHideCount();
    StartRecording();
    MessageBox(kTitle, kText);
    // The box is gone once the call returns, so the pressed look is sought in the recording. The
    // corner just inside the outline tells the two looks apart: a raised button has colour 15
    // there, a pressed one starts a stroke in 8.
    const bool pressed = PenStartedAt(kOkX + 1, kOkY + 1, 8);
    StopRecording();
    return pressed;
  }
  void ExpectClosed() {
    // Closing fills the area with colour 7 instead of bringing the background back. The fill
    // starts 25 rows above the body, to take in the title bar, and includes both ends: columns 189
    // to 449 and rows 182 to 272, one past the outline at right and bottom. The next three checks
    // find the background untouched just outside.
    EXPECT_TRUE(AllOf(kBoxX, kBoxY - 25, kBoxX + kBoxW, kBoxY + kBoxH, 7));
    EXPECT_EQ(At(kBoxX - 1, kBoxY), kBackground);
    EXPECT_EQ(At(kBoxX + kBoxW + 1, kBoxY), kBackground);
    EXPECT_EQ(At(kBoxX, kBoxY + kBoxH + 1), kBackground);
    EXPECT_EQ(platform_.PointerHideCount(), hiddenBefore_) << "returns with the pointer hidden";
    // A script event or key left over would feed the next box, so both must be used up.
    EXPECT_TRUE(platform_.ScriptDone());
    EXPECT_FALSE(input::KeyAvailable());
  }
  int hiddenBefore_ = 0;
};

TEST_F(UiMessageBox, WaysToConfirm) {
  struct Case {
    const char* name;
    // A plain function pointer, so the lambdas cannot capture the fixture and get its platform as
    // an argument.
    void (*script)(platform::HeadlessPlatform&);
    // Enter over the button draws it pressed before closing; Esc closes without that look, even
    // with the pointer over the button.
    bool pressedLook;
  };
  const Case cases[] = {
      {"click on Ok",
       [](platform::HeadlessPlatform& p) {
         p.Move(319, 254, 100);
         p.Press(platform::kLeftButton, 100);
         p.Release(platform::kLeftButton, 100);
       },
       true},
      {"right click on Ok's inner edge",
       [](platform::HeadlessPlatform& p) {
         p.Move(kOkX + 1, kOkY + 1, 100);
         p.Press(platform::kRightButton, 100);
         p.Release(platform::kRightButton, 100);
       },
       true},
      {"Enter over Ok",
       [](platform::HeadlessPlatform& p) {
         p.Move(330, 260, 100);
         p.Key(input::kEnter, 100);
       },
       true},
      {"Esc over Ok",
       [](platform::HeadlessPlatform& p) {
         p.Move(319, 254, 100);
         p.Key(input::kEscape, 100);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left its area in colour 7, so the background is painted anew.
    graphics::dev::FillScreen(kBackground);
    c.script(platform_);
    EXPECT_EQ(Run(), c.pressedLook);
    ExpectClosed();
  }
}

TEST_F(UiMessageBox, MissesKeepItOpen) {
  const std::string snapshot = std::string(KVELAN_BINARY_DIR) + "/ui_message_box_open.png";
  // A picture left by an earlier run must not pass for this one.
  std::remove(snapshot.c_str());
  platform_.Move(kOkX, 254, 100);  // on Ok's outline
  platform_.Press(platform::kLeftButton, 100);
  platform_.Release(platform::kLeftButton, 300);
  platform_.Move(100, 100, 100);
  platform_.Key('x', 100);  // a key with the pointer off the button
  // Taken after the misses and before Esc, while the box is still open.
  platform_.Snapshot(snapshot, 100);
  platform_.Key(input::kEscape, 100);
  EXPECT_FALSE(Run());
  ExpectClosed();

  // The text covers columns 219 (189 + 130 - 4 * 25) to 418 (219 + 200 - 1), so 218 and 419 are
  // its nearest neighbours and must keep colour 7.
  platform::IndexedPicture open;
  std::string error;
  ASSERT_TRUE(platform::ReadPng(snapshot, open, error)) << error;
  // clang-format off
  const Pixel expected[] = {
      {kBoxX, kBoxY, 0, "box outline"}, {kBoxX + kBoxW - 1, kBoxY + kBoxH - 1, 0, "box outline"},
      {kBoxX, kBoxY - 22, 0, "title bar"},
      {kOkX, kOkY, 0, "Ok outline"}, {kOkX + 79, kOkY + 24, 0, "Ok outline"},
      {kOkX + 1, kOkY + 1, 15, "raised again after the miss"},
      {kOkX + 78, kOkY + 23, 8, "Ok shadow"},
      {319 - 4 * 2 + 1, kOkY + 12 + 8, 0, "caption \"Ok\" centred"},
      {219, 232, 14, "text at X + w/2 - 4n, Y + 25"}, {418, 217, 14, "text"},
      {218, 225, 7, "left of the text"}, {419, 225, 7, "right of the text"},
      {204, 212, 8, "sunken bevel around the text"}, {433, 237, 15, "its light edge"},
      {260, 200, 12, "title in light red"}};
  // clang-format on
  ExpectPixels(expected, [&](int x, int y) { return open.At(x, y); });
}

class UiInformationBox : public UiScreen {};

TEST_F(UiInformationBox, LinesCentredAndPointerKept) {
  const int hidden = platform_.PointerHideCount();
  // w = 6 * 8 + 40 = 88 at (275, 214)
  InformationBox("ABCD", "AB", "ABCDEF", 9, 14, 10);
  EXPECT_EQ(platform_.PointerHideCount(), hidden);
  EXPECT_TRUE(AllOf(311, 222, 326, 236, 14)) << "line 1 at X + (w - 16) / 2, Y + 23";
  EXPECT_TRUE(AllOf(295, 237, 342, 252, 10)) << "line 2 at X + (w - 48) / 2, Y + 38";
  // clang-format off
  const Pixel expected[] = {
      {275, 214, 0, "box outline"}, {362, 263, 0, "box outline"}, {304, 200, 9, "title"},
      {310, 230, 7, "left of line 1"}, {327, 230, 7, "right of line 1"},
      {294, 245, 7, "left of line 2"}, {343, 245, 7, "right of line 2"}};
  // clang-format on
  ExpectPixels(expected);
}

class UiProgress : public UiScreen {};

TEST_F(UiProgress, BarPlacement) {
  struct Case {
    std::string_view title;
    int barWidth;
    int currentX, endX, topY;
  };
  // The width is the larger need of bar and title, each plus 20, and the bar is centred in it: for
  // the third case 20 * 8 + 20 = 180, and 229 + (180 - 50) / 2 = 294.
  const Case cases[] = {
      {"AB", 100, 269, 369, 239},                   // w = 120 at (259, 204)
      {"AB", 101, 269, 370, 239},                   // w = 121: one column more on the right
      {"ABCDEFGHIJKLMNOPQRST", 50, 294, 344, 239},  // the title sets w = 180 at (229, 204)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "title " << c.title << ", bar " << c.barWidth);
    ProgressBox(c.title, "CD", 12, 14, c.barWidth);
    EXPECT_EQ(Progress.currentX, c.currentX);
    EXPECT_EQ(Progress.endX, c.endX);
    EXPECT_EQ(Progress.topY, c.topY);
    EXPECT_EQ(Progress.bottomY, c.topY + 20);
    // The end column belongs to the bar, so a width of 100 gives 101 columns.
    EXPECT_TRUE(AllOf(c.currentX, c.topY, c.endX, c.topY + 20, 15));
    // In the third case this is column 345, inside the second case's bar (269 to 370), so it also
    // shows that a new box repaints its interior.
    EXPECT_EQ(At(c.endX + 1, c.topY + 10), 7);
    EXPECT_EQ(At(c.currentX - 1, c.topY + 10), 0) << "deep sunken inner line";
  }
}

TEST_F(UiProgress, StepsStopAtTheEndColumn) {
  ProgressBox("AB", "CD", 12, 14, 100);
  const int hidden = platform_.PointerHideCount();
  // Each step paints the current column in the given colour and moves right: 100 steps fill 269 to
  // 368 and stop at 369, still unpainted.
  for (int i = 0; i < 100; ++i) ProgressStep(4);
  EXPECT_EQ(Progress.currentX, 369);
  EXPECT_TRUE(AllOf(269, 239, 368, 259, 4));
  EXPECT_TRUE(AllOf(369, 239, 369, 259, 15)) << "the end column is the 101st step";
  // This step paints column 369 without moving on, so the following one paints the same column
  // again in colour 1.
  ProgressStep(4);
  ProgressStep(1);
  EXPECT_EQ(Progress.currentX, 369);
  EXPECT_TRUE(AllOf(369, 239, 369, 259, 1)) << "later steps redraw the last column";
  EXPECT_TRUE(AllOf(368, 239, 368, 259, 4));
  const Pixel around[] = {{370, 250, 7, "right of the bar"},
                          {369, 238, 0, "the deep sunken line above"},
                          {369, 260, 7, "below the bar"}};
  ExpectPixels(around);
  EXPECT_EQ(platform_.PointerHideCount(), hidden);
}

}  // namespace
}  // namespace kvelan::ui
