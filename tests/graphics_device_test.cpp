/*
 * Drives the drawing device through its public calls and judges it by what it leaves behind:
 * pixels read back with PixelAt, whole-screen copies, and the fields of State(). Most drawing
 * tests gather the changed pixels into a set of points and compare it with a set built from a
 * rectangle, so a stray pixel fails just as a missing one does. Screen and state are shared by all
 * device calls and survive from one to the next, so the fixture enters graphics mode before each
 * test, and loops that need a clean start for each case enter it again. Clip window and raster
 * operation must be set after that, because entering resets them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"
#include "graphics_fixture.h"
#include "pixel_table.h"
#include "platform/headless.h"

namespace kvelan::graphics {
namespace {

using testing::ExpectPixels;
using testing::Pixel;
using Point = std::pair<int, int>;  // (x, y)

// Both corners belong to the rectangle, so {10, 20, 50, 60} covers 41 by 41 pixels. The corners
// must be in order: with x1 above x2 it contains no point.
struct Rect {
  int x1, y1, x2, y2;
  bool Contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

class DeviceTest : public ScreenTest {
 protected:
  // Pixels that differ from colour 0 (the screen after EnterGraphics).
  static std::set<Point> Lit() {
    // Ink of colour 0 does not show here, nor does a pixel that XOR has written twice in one
    // colour. Tests that use this draw on the black screen.
    std::set<Point> lit;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (PixelAt(x, y) != 0) lit.insert({x, y});
    return lit;
  }
  static std::set<Point> RectPoints(Rect r) {
    std::set<Point> points;
    for (int y = r.y1; y <= r.y2; ++y)
      for (int x = r.x1; x <= r.x2; ++x) points.insert({x, y});
    return points;
  }
  static std::set<Point> BorderPoints(Rect r) {
    std::set<Point> points;
    // Filtering the full rectangle puts each corner in once and also works for a rectangle one
    // pixel high, where every point is border.
    for (const Point& p : RectPoints(r))
      if (p.first == r.x1 || p.first == r.x2 || p.second == r.y1 || p.second == r.y2)
        points.insert(p);
    return points;
  }
};

// --- Clip window, corner order, relative coordinates
// ----------------------------------------------

TEST_F(DeviceTest, BoxesAndClipWindowAcceptCornersInAnyOrder) {
  // The four ways to name two opposite corners of one rectangle.
  const std::array<std::array<int16_t, 4>, 4> orders = {
      {{10, 20, 50, 60}, {50, 60, 10, 20}, {50, 20, 10, 60}, {10, 60, 50, 20}}};
  const Rect expected{10, 20, 50, 60};
  for (const auto& c : orders) {
    SCOPED_TRACE(::testing::Message() << c[0] << "," << c[1] << "," << c[2] << "," << c[3]);
    EnterGraphics();
    dev::SetClipWindow(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(State().clipXmin, 10);
    EXPECT_EQ(State().clipYmin, 20);
    EXPECT_EQ(State().clipXmax, 50);
    EXPECT_EQ(State().clipYmax, 60);

    // Boxes are placed relative to the clip window. With the window above still set, a box given
    // at (10, 20) would start at (20, 40), so the mode is entered again first.
    EnterGraphics();
    SolidRect(c[0], c[1], c[2], c[3], 2);
    EXPECT_EQ(Lit(), RectPoints(expected));

    EnterGraphics();
    OutlineRect(c[0], c[1], c[2], c[3], 2);
    EXPECT_EQ(Lit(), BorderPoints(expected));
  }
}

TEST_F(DeviceTest, ClipWindowIsCutToTheScreen) {
  // The window's own limits are screen coordinates, each cut separately: -10 becomes 0, 700
  // becomes 639 and 500 becomes 479.
  dev::SetClipWindow(-10, -10, 700, 500);
  EXPECT_EQ(State().clipXmin, 0);
  EXPECT_EQ(State().clipYmin, 0);
  EXPECT_EQ(State().clipXmax, 639);
  EXPECT_EQ(State().clipYmax, 479);
}

TEST_F(DeviceTest, PenAndBoxesAreRelativeToTheClipWindowAndCutToIt) {
  dev::SetClipWindow(100, 50, 300, 200);
  dev::SetPenPosition(0, 0);
  EXPECT_EQ(State().penX, 100);
  EXPECT_EQ(State().penY, 50);

  UseFillColor(5);
  // Relative to (100, 50) this spans screen columns -100 to -1 and rows -50 to 49, so it ends one
  // row above the window.
  dev::FillBox(-200, -100, -101, -1);  // wholly left of and above the window
  EXPECT_TRUE(Lit().empty());
  // Reaches from (100, 50) to (1100, 1050) before the cut, so the window's far corner limits it.
  dev::FillBox(0, 0, 1000, 1000);
  EXPECT_EQ(Lit(), RectPoints({100, 50, 300, 200}));
}

TEST_F(DeviceTest, LinesAreClippedPointByPoint) {
  dev::SetClipWindow(10, 10, 20, 20);
  // On the screen the line runs from x = -20 to x = 50. Only the 11 points in columns 10 to 20 may
  // appear, on row 10 + 5.
  LineBetween(-30, 5, 40, 5, 7);  // crosses the window on screen row 15
  EXPECT_EQ(Lit(), RectPoints({10, 15, 20, 15}));
  EXPECT_EQ(State().penX, 50);  // the pen still reaches the end, relative 40
}

// --- Lines and outlines under XOR ----------------------------------------------------------------

TEST_F(DeviceTest, LineFollowsTheStepRule) {
  LineBetween(0, 0, 6, 2, 15);
  // Six steps in x share two in y, and y is the nearest row to x / 3: at x = 1 it is 0.33 and
  // stays 0, at x = 2 it is 0.67 and becomes 1, at x = 5 it is 1.67 and becomes 2.
  const std::set<Point> expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}};
  EXPECT_EQ(Lit(), expected);
}

TEST_F(DeviceTest, XorLineLeavesItsEndPoint) {
  struct Case {
    int16_t x1, y1, x2, y2;
  };
  // Level, straight up, shallow and steep lines, then one that starts and ends off the screen,
  // where neither end can be read back.
  const Case cases[] = {
      {10, 10, 20, 10}, {30, 40, 30, 5}, {5, 5, 60, 25}, {100, 100, 90, 160}, {-5, 200, 700, 210}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EnterGraphics();
    // Has to follow EnterGraphics, which puts the raster operation back to kReplace.
    dev::SetRasterOp(kXor);
    LineBetween(c.x1, c.y1, c.x2, c.y2, 9);
    if (c.x2 >= 0 && c.x2 < 640) {
      EXPECT_EQ(PixelAt(c.x2, c.y2), 0) << "end point";
    }
    if (c.x1 >= 0) {
      EXPECT_EQ(PixelAt(c.x1, c.y1), 9) << "start point";
    }
  }
  // The loop reads only the ends; this compares the whole line. Columns 10 to 19 are drawn and 20,
  // the end, is left out.
  EnterGraphics();
  dev::SetRasterOp(kXor);
  LineBetween(10, 10, 20, 10, 9);
  EXPECT_EQ(Lit(), RectPoints({10, 10, 19, 10}));
}

TEST_F(DeviceTest, XorFrameBoxLeavesTwoCorners) {
  SolidRect(0, 0, 639, 479, 6);
  dev::SetRasterOp(kXor);
  OutlineRect(40, 30, 80, 50, 3);
  // The background is colour 6, so Lit would return the whole screen. Comparing with 6 finds what
  // the frame changed.
  std::set<Point> changed;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (PixelAt(x, y) != 6) changed.insert({x, y});
  // Under XOR a corner written twice is back at its old colour, since 6 ^ 3 ^ 3 = 6, and so looks
  // the same as one never written. The other two corners must end up written an odd number of
  // times, giving 6 ^ 3 = 5.
  std::set<Point> expected = BorderPoints({40, 30, 80, 50});
  expected.erase({40, 30});
  expected.erase({80, 50});
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(PixelAt(80, 30), 6 ^ 3);
}

// --- Colours and raster operations
// -----------------------------------------------------------------

TEST_F(DeviceTest, ColoursKeepTheirLowFourBits) {
  // 20 is binary 10100, and its low four bits are 0100, which is 4.
  LineBetween(0, 0, 9, 0, 20);
  SolidRect(0, 2, 9, 3, 20);
  DrawDisc(20, 20, 3);  // SolidRect left the fill and drawing colour at 20
  const Pixel drawn[] = {
      {5, 0, 4, "line"}, {5, 3, 4, "bar"}, {20, 20, 4, "disc inside"}, {20, 17, 4, "disc rim"}};
  ExpectPixels(drawn);
  dev::FillScreen(20);
  EXPECT_EQ(PixelAt(639, 479), 4);
}

TEST_F(DeviceTest, RasterOperationsCombineFourBitsInEveryPrimitive) {
  struct Case {
    uint8_t op, expected;
  };
  // Screen 1010 (10) combined with colour 0110 (6).
  const Case cases[] = {{kReplace, 6}, {kAnd, 2}, {kOr, 14}, {kXor, 12}};
  // Pixels 60 to 69 lie in bytes 7 and 8 of a screen row, so the one-row picture needs two bytes
  // for each plane.
  std::vector<uint8_t> block(PictureBlockSize(1, 2));
  SetBlockRect(block.data(), 60, 9, 69, 9);
  for (int plane = 3; plane >= 0; --plane) {
    // Planes are stored from 3 down to 0 after the 8 header bytes. Colour 6 sets planes 2 and 1,
    // so bytes 10 to 13 are 0xFF and the rest 0. The bits for pixels 70 and 71 are set too, which
    // lets the check at x = 70 show whether the picture is cut at its rectangle.
    const uint8_t bits = (6 >> plane) & 1 ? 0xFF : 0x00;
    block[8 + (3 - plane) * 2] = block[9 + (3 - plane) * 2] = bits;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    EnterGraphics();
    // The background goes down before the raster operation is set, since it would otherwise be
    // combined with the screen too.
    SolidRect(0, 0, 639, 479, 10);
    dev::SetRasterOp(c.op);
    SolidRect(3, 3, 30, 4, 6);    // bar
    LineBetween(3, 7, 30, 7, 6);  // line
    DrawPicture(block.data());    // picture
    const Pixel combined[] = {{3, 3, c.expected, "bar"},     {17, 4, c.expected, "bar"},
                              {3, 7, c.expected, "line"},    {64, 9, c.expected, "picture"},
                              {2, 3, 10, "left of the bar"}, {70, 9, 10, "right of the picture"}};
    ExpectPixels(combined);
  }
}

TEST_F(DeviceTest, FillScreenIgnoresClipWindowAndRasterOp) {
  SolidRect(0, 0, 639, 479, 5);
  dev::SetClipWindow(10, 10, 20, 20);
  dev::SetRasterOp(kXor);
  const auto before = Copy();
  dev::FillScreen(kLeaveOut);
  EXPECT_TRUE(Unchanged(before));
  // XOR would give 5 ^ 3 = 6, so reading 3 proves replacement. Of the points below only (15, 15)
  // is inside the clip window.
  dev::FillScreen(3);
  for (const Point& p : std::initializer_list<Point>{{0, 0}, {15, 15}, {639, 479}, {321, 0}})
    EXPECT_EQ(PixelAt(p.first, p.second), 3);
}

TEST_F(DeviceTest, PatternedFillWritesOnlyThePatternsOneBits) {
  std::array<uint8_t, 128> pattern;
  // 37 is odd, so the 128 values all differ modulo 256, and a fill that takes the wrong row or
  // byte of the pattern shows up.
  for (int i = 0; i < 128; ++i) pattern[i] = static_cast<uint8_t>(i * 37 + 11);
  dev::SetFillAttributes(13, pattern.data());
  EXPECT_TRUE(State().patternedFill);
  dev::FillBox(3, 5, 80, 75);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 90; ++x) {
      const bool inBox = Rect{3, 5, 80, 75}.Contains(x, y);
      // The pattern is 32 by 32 pixels, four bytes a row, tiled from (0, 0) and not from the box's
      // corner. Pixel (3, 5) uses pattern[20] = 239, binary 11101111, whose bit 4 is clear, so it
      // stays 0.
      const bool bit = (pattern[(y % 32) * 4 + (x / 8) % 4] >> (7 - x % 8)) & 1;
      ASSERT_EQ(PixelAt(x, y), inBox && bit ? 13 : 0) << x << "," << y;
    }
  // A pattern of all ones counts as a solid fill, and kLeaveOut keeps colour 13 from the call
  // before.
  pattern.fill(0xFF);
  dev::SetFillAttributes(kLeaveOut, pattern.data());
  EXPECT_FALSE(State().patternedFill);
  EXPECT_EQ(State().fillColour, 13);
}

TEST_F(DeviceTest, SolidRectLeavesDrawingAndFillColour) {
  SolidRect(0, 0, 5, 5, 9);
  EXPECT_EQ(State().drawColour, 9);
  EXPECT_EQ(State().fillColour, 9);
  // No colour is set here: the line must come out in the 9 that SolidRect left as drawing colour.
  dev::SetPenPosition(0, 10);
  dev::DrawLineTo(5, 10);
  EXPECT_EQ(PixelAt(3, 10), 9);
}

// --- Discs ---------------------------------------------------------------------------------------

TEST_F(DeviceTest, DiscOfRadiusThreeIsTheSevenBySevenMark) {
  // r rim (drawing colour 12), f interior (fill colour 2), . untouched.
  // clang-format off
  const char* const mark[7] = {
      "..rrr..",
      ".rfffr.",
      "rfffffr",
      "rfffffr",
      "rfffffr",
      ".rfffr.",
      "..rrr..",
  };
  // clang-format on
  for (const int radius : {3, -3}) {
    SCOPED_TRACE(radius);
    EnterGraphics();
    dev::SetDrawColor(12);
    UseFillColor(2);
    DrawDisc(50, 40, radius);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 70; ++x) {
        // The mark's top-left character is the pixel (50 - 3, 40 - 3) = (47, 37).
        const bool inMark = x >= 47 && x <= 53 && y >= 37 && y <= 43;
        const char c = inMark ? mark[y - 37][x - 47] : '.';
        const uint8_t expected = c == 'r' ? 12 : c == 'f' ? 2 : 0;
        ASSERT_EQ(PixelAt(x, y), expected) << x << "," << y;
      }
  }
  EnterGraphics();
  DrawDisc(50, 40, 0);
  EXPECT_TRUE(Lit().empty());
}

TEST_F(DeviceTest, DiscIsCutToTheClipWindowAndLeavesThePen) {
  dev::SetClipWindow(100, 100, 200, 200);
  // Relative (7, 8) is screen (107, 108), which is what the pen must still hold after the disc.
  dev::SetPenPosition(7, 8);
  DrawDisc(0, 0, 10);  // centre on the window's corner
  for (const Point& p : Lit()) EXPECT_TRUE(Rect({100, 100, 200, 200}).Contains(p.first, p.second));
  EXPECT_EQ(PixelAt(100, 100), 15);
  EXPECT_EQ(PixelAt(110, 100), 15);
  EXPECT_EQ(State().penX, 107);
  EXPECT_EQ(State().penY, 108);
}

// --- Pictures ------------------------------------------------------------------------------------

TEST_F(DeviceTest, PictureChangesOnlyItsRectangle) {
  struct Case {
    int x1, y1, x2, y2;
  };
  // Edge bytes at both ends, one byte holding both limits, whole rows, whole screen.
  const Case cases[] = {
      {5, 10, 20, 14}, {9, 3, 13, 40}, {0, 0, 639, 2}, {0, 470, 639, 479}, {0, 0, 639, 479}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2);
    EnterGraphics();
    SolidRect(0, 0, 639, 479, 7);
    // MakeBlock colours whole bytes, also beyond the rectangle's sides. For x from 5 to 20 the
    // bytes hold pixels 0 to 23, so a picture copied without edge masks would overwrite the 7 on
    // both sides.
    const auto block = MakeBlock(c.x1, c.y1, c.x2, c.y2, Stripes);
    DrawPicture(block.data());
    const Rect r{c.x1, c.y1, c.x2, c.y2};
    for (int y = std::max(0, c.y1 - 1); y <= std::min(479, c.y2 + 1); ++y)
      for (int x = 0; x < 640; ++x)
        ASSERT_EQ(PixelAt(x, y), r.Contains(x, y) ? Stripes(x, y) : 7) << x << "," << y;
  }
}

TEST_F(DeviceTest, PictureLeavingTheScreenOrNullDrawsNothing) {
  const auto before = Copy();
  DrawPicture(nullptr);
  // Past the right edge, past the bottom, left of the screen, and corners in the wrong order. Such
  // a picture is refused whole, not clipped: columns 600 to 639 of the first would fit and must
  // still stay blank.
  for (Rect r :
       {Rect{600, 0, 640, 5}, Rect{0, 475, 7, 480}, Rect{-1, 0, 7, 5}, Rect{20, 10, 10, 12}}) {
    // Six bytes a row and six rows, enough data for the widest rectangle above, whose columns 600
    // to 640 fall in bytes 75 to 80.
    auto block = MakeBlock(0, 0, 47, 5, Stripes);
    SetBlockRect(block.data(), static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y1),
                 static_cast<int16_t>(r.x2), static_cast<int16_t>(r.y2));
    DrawPicture(block.data());
  }
  EXPECT_TRUE(Unchanged(before));
}

// --- ClearClipWindow -----------------------------------------------------------------------------

TEST_F(DeviceTest, ClearClipWindowFramesOutsideAndFillsInside) {
  struct Case {
    const char* name;
    Rect clip;
    std::set<Point> frame;
  };
  const Rect inner{10, 20, 30, 40};
  // The frame lies one pixel outside the window on each side.
  std::set<Point> framed = BorderPoints({9, 19, 31, 41});
  // At the screen's top-left only the right and bottom edges are drawn, from the screen edge on.
  std::set<Point> corner = RectPoints({101, 0, 101, 51});
  for (const Point& p : RectPoints({0, 51, 101, 51})) corner.insert(p);
  std::set<Point> whole;  // the whole screen has no frame at all
  const Case cases[] = {{"inside the screen", inner, framed},
                        {"at the top-left corner", {0, 0, 100, 50}, corner},
                        {"the whole screen", {0, 0, 639, 479}, whole}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterGraphics();
    dev::SetClipWindow(static_cast<int16_t>(c.clip.x1), static_cast<int16_t>(c.clip.y1),
                       static_cast<int16_t>(c.clip.x2), static_cast<int16_t>(c.clip.y2));
    // A pixel written twice would be 14 ^ 14 = 0 and drop out of Lit.
    dev::SetRasterOp(kXor);  // every frame pixel is written exactly once
    dev::ClearClipWindow(kLeaveOut, 14);
    EXPECT_EQ(Lit(), c.frame);
    // The inside is still 0, so the fill reads back as 1 even under XOR. Neither call may leave
    // its colours behind: both current colours are still 15.
    dev::ClearClipWindow(1, kLeaveOut);
    for (const Point& p : RectPoints(c.clip)) ASSERT_EQ(PixelAt(p.first, p.second), 1);
    EXPECT_EQ(State().drawColour, 15);
    EXPECT_EQ(State().fillColour, 15);
  }
  const auto before = Copy();
  dev::ClearClipWindow(kLeaveOut, kLeaveOut);
  EXPECT_TRUE(Unchanged(before));
}

// --- Mode and state
// --------------------------------------------------------------------------------

TEST_F(DeviceTest, SelectModeResetsTheStateAndClearsTheScreen) {
  // Clip window, colours, raster operation, opaque flag, slant and angle are all moved off their
  // defaults first, so a reset that skips one of them fails below.
  dev::SetClipWindow(5, 5, 50, 50);
  SolidRect(0, 0, 10, 10, 3);
  dev::SetRasterOp(kOr);
  SetTextOpaque(true);
  dev::SetTextStyle(0, 0, 45, 1, nullptr);

  DeviceArgs text{3, 0, 0, 0, nullptr};  // above 2 counts as text mode: state kept
  GraphicsEntry(fn::SelectMode, text);
  EXPECT_EQ(State().mode, 0);
  EXPECT_EQ(State().clipXmax, 50);

  EnterGraphics();
  const DeviceState& s = State();
  EXPECT_EQ(s.mode, 2);
  EXPECT_EQ(s.width, 640);
  EXPECT_EQ(s.height, 480);
  EXPECT_EQ(s.clipXmin, 0);
  EXPECT_EQ(s.clipYmax, 479);
  EXPECT_EQ(s.drawColour, 15);
  EXPECT_EQ(s.fillColour, 15);
  EXPECT_EQ(s.rasterOp, kReplace);
  EXPECT_FALSE(s.textOpaque);
  EXPECT_FALSE(s.slant);
  EXPECT_EQ(s.angle, 0);
  EXPECT_EQ(s.fontKind, 255);  // no ROM font on this platform
  EXPECT_TRUE(Lit().empty());
}

TEST_F(DeviceTest, UnknownFunctionNumbersDoNothing) {
  SolidRect(0, 0, 9, 9, 3);
  const auto before = Copy();
  std::array<uint8_t, sizeof(DeviceState)> state;  // bytewise, padding included
  std::memcpy(state.data(), &State(), sizeof(DeviceState));
  for (const uint8_t function : std::initializer_list<uint8_t>{21, 22, 35, 200, 255}) {
    DeviceArgs args{1, 2, 3, 4, nullptr};
    GraphicsEntry(function, args);
  }
  EXPECT_TRUE(Unchanged(before));
  EXPECT_EQ(std::memcmp(state.data(), &State(), sizeof(DeviceState)), 0);
}

// The headless platform, recording what the device asks of it.
class RecordingPlatform : public platform::HeadlessPlatform {
 public:
  // Each override records the call and then passes it on, so the device meets the usual headless
  // behaviour.
  const platform::Surface* attached = nullptr;
  int entered = 0, left = 0, changes = 0, frames = 0;

  void AttachSurface(const platform::Surface* s) override {
    attached = s;
    HeadlessPlatform::AttachSurface(s);
  }
  void SurfaceChanged() override {
    ++changes;
    HeadlessPlatform::SurfaceChanged();
  }
  void EnterGraphicsMode() override {
    ++entered;
    HeadlessPlatform::EnterGraphicsMode();
  }
  void LeaveGraphicsMode() override {
    ++left;
    HeadlessPlatform::LeaveGraphicsMode();
  }
  void WaitFrame() override {
    ++frames;
    HeadlessPlatform::WaitFrame();
  }
};

TEST_F(DeviceTest, TalksToThePlatformAroundModesDrawingAndRetrace) {
  RecordingPlatform host;
  // Installed before EnterGraphics, whose attach and enter calls are among those counted.
  platform::SetCurrent(&host);
  EnterGraphics();
  EXPECT_EQ(host.attached, &Screen());
  EXPECT_EQ(host.entered, 1);
  // Entering the mode may report changes of its own, so drawing is counted from here: one bar and
  // one line add two, however many pixels they set.
  const int afterEnter = host.changes;
  dev::SetDrawColor(3);
  dev::SetClipWindow(0, 0, 100, 100);
  EXPECT_EQ(host.changes, afterEnter) << "state calls change nothing on the screen";
  SolidRect(0, 0, 5, 5, 3);
  LineBetween(0, 0, 5, 5, 3);
  EXPECT_EQ(host.changes, afterEnter + 2);
  WaitVerticalRetrace();
  EXPECT_EQ(host.frames, 1);
  LeaveGraphics();
  EXPECT_EQ(host.left, 1);
  // The host lives on this test's stack and must be detached before it goes out of scope. The
  // checks above use EXPECT, which does not return early, so this line is reached even when one
  // fails.
  platform::SetCurrent(nullptr);
}

// --- Utilities
// -------------------------------------------------------------------------------------

TEST(GraphicsUtilities, BlockRectIsLittleEndianSigned) {
  uint8_t header[8];
  // Each coordinate takes two bytes, low byte first: 416 is 0x01A0, stored as A0 01, and -2 is
  // 0xFFFE, stored as FE FF in bytes 2 and 3. Reading must restore the sign and not give 65534.
  SetBlockRect(header, 416, -2, 0x1234, 479);
  EXPECT_EQ(header[0], 0xA0);
  EXPECT_EQ(header[1], 0x01);
  EXPECT_EQ(header[3], 0xFF);
  const BlockRect r = GetBlockRect(header);
  EXPECT_EQ(r.x1, 416);
  EXPECT_EQ(r.y1, -2);
  EXPECT_EQ(r.x2, 0x1234);
  EXPECT_EQ(r.y2, 479);
}

}  // namespace
}  // namespace kvelan::graphics
