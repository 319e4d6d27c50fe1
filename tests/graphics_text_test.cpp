/*
 * Checks bitmap and stroke text by drawing short strings and comparing the pixels and the pen
 * position with what the font data predicts. The fonts are the small ones built in the fixture
 * header, whose shapes are known bit by bit, so expected pixels can be computed from them. A font
 * must be selected after graphics mode is entered, as entering clears the choice. Pen, colours and
 * text style then carry over from one call to the next, which several tests rely on.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"
#include "graphics_fixture.h"
#include "pixel_table.h"

namespace kvelan::graphics {
namespace {

using testing::ExpectPixels;
using testing::Pixel;
using Point = std::pair<int, int>;  // (x, y)

// Keeps the pixels of one colour apart from those of any colour, so a test can show both that the
// text has its colour and that nothing else was lit.
class TextTest : public ScreenTest {
 protected:
  static std::set<Point> PixelsOf(uint8_t colour) {
    std::set<Point> points;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (PixelAt(x, y) == colour) points.insert({x, y});
    return points;
  }
  static std::set<Point> Lit() {
    std::set<Point> points;
    for (int c = 1; c < 16; ++c) points.merge(PixelsOf(static_cast<uint8_t>(c)));
    return points;
  }
};

// --- Bitmap text ---------------------------------------------------------------------------------

TEST_F(TextTest, CellsSitAboveThePenAndThePenAdvancesEight) {
  UseTestFont();
  TextAt(100, 40, "AA", 14);
  std::set<Point> cells;
  // With the pen at y = 40 the 16 rows are 25 to 40, the pen's row being the last. Two cells fill
  // columns 100 to 115.
  for (int y = 25; y <= 40; ++y)
    for (int x = 100; x <= 115; ++x) cells.insert({x, y});
  EXPECT_EQ(PixelsOf(14), cells);
  EXPECT_EQ(Lit(), cells);
  EXPECT_EQ(State().penX, 116);
  EXPECT_EQ(State().penY, 40);
}

TEST_F(TextTest, GlyphRowsLandOnTheirPixelsAtAnyColumnAndAtClipEdges) {
  struct Case {
    int16_t x;
    int clipLeft, clipRight;
  };
  // Aligned and unaligned whole-row writes; cells crossing the left and the right clip edge.
  const Case cases[] = {{96, 0, 639}, {101, 0, 639}, {632, 0, 639}, {100, 104, 639}, {100, 0, 104}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "x " << c.x << " clip " << c.clipLeft << ".." << c.clipRight);
    EnterGraphics();
    SolidRect(0, 0, 639, 479, 1);
    dev::SetClipWindow(static_cast<int16_t>(c.clipLeft), 0, static_cast<int16_t>(c.clipRight), 479);
    UseTestFont();
    // TextAt counts from the clip window's left edge. For the cell at 100 with the window starting
    // at 104 it is given -4, and only glyph columns 4 to 7 may show.
    TextAt(static_cast<int16_t>(c.x - c.clipLeft), 60, "B", 12);
    for (int y = 40; y <= 65; ++y)
      for (int x = c.x - 9; x <= std::min(639, c.x + 17); ++x) {
        const bool inCell = x >= c.x && x < c.x + 8 && y >= 45 && y <= 60;
        const bool visible = x >= c.clipLeft && x <= c.clipRight;
        const bool ink = inCell && visible && GlyphBit('B', x - c.x, y - 45);
        ASSERT_EQ(PixelAt(x, y), ink ? 12 : 1) << x << "," << y;
      }
  }
}

TEST_F(TextTest, OpaqueTextPaintsZeroBitsInTheFillColour) {
  SolidRect(0, 0, 639, 479, 2);
  UseTestFont();
  UseFillColor(15);
  SetTextOpaque(true);
  // The blank after the B has no one bits, so its whole cell, columns 211 to 218, must turn to the
  // fill colour 15.
  TextAt(203, 100, "B ", 0);
  for (int y = 80; y <= 105; ++y)
    for (int x = 195; x <= 225; ++x) {
      const bool inCells = x >= 203 && x < 219 && y >= 85 && y <= 100;
      const uint8_t expected = !inCells ? 2 : (x < 211 && GlyphBit('B', x - 203, y - 85)) ? 0 : 15;
      ASSERT_EQ(PixelAt(x, y), expected) << x << "," << y;
    }
  SetTextOpaque(false);
  SolidRect(0, 0, 639, 479, 2);
  dev::SetDrawColor(0);
  TextAt(203, 100, " ", 0);
  EXPECT_EQ(PixelsOf(2).size(), 640u * 480u) << "transparent blanks leave the background";
}

TEST_F(TextTest, CellRightOfTheClipWindowDrawsNothingButAdvances) {
  dev::SetClipWindow(0, 0, 99, 479);
  UseTestFont();
  // The cell starts at column 100, just past the window's last column 99.
  TextAt(100, 40, "A", 14);
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(State().penX, 108);
}

TEST_F(TextTest, WithoutAFontOrCharactersNothingIsDrawn) {
  EXPECT_EQ(State().fontKind, 255);
  // Without a font the pen does not advance either.
  TextAt(50, 50, "AAA", 14);
  EXPECT_TRUE(Lit().empty());
  EXPECT_EQ(State().penX, 50);
  UseTestFont();
  TextAt(60, 70, "", 14);
  EXPECT_EQ(State().penX, 60);
}

TEST_F(TextTest, SolidRectColourCarriesOverToDrawString) {
  UseTestFont();
  SolidRect(0, 0, 3, 3, 11);
  dev::SetPenPosition(200, 200);
  // DrawString takes no colour. The pixel read is inside the full block of 'A', which covers
  // columns 200 to 207 and rows 185 to 200.
  dev::DrawString("A");
  EXPECT_EQ(PixelAt(203, 195), 11);
}

// --- Stroke text ---------------------------------------------------------------------------------

class StrokeTest : public TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // Must come after the base SetUp, because entering graphics mode drops the selected font.
    SelectStroke(kStrokeFont.data());
  }
  static std::set<Point> Column(int x, int y1, int y2) {
    std::set<Point> points;
    for (int y = y1; y <= y2; ++y) points.insert({x, y});
    return points;
  }
  static std::set<Point> Row(int y, int x1, int x2) {
    std::set<Point> points;
    for (int x = x1; x <= x2; ++x) points.insert({x, y});
    return points;
  }
};

TEST_F(StrokeTest, CharactersDrawTheirStrokesAndAdvanceByTheirWidth) {
  EXPECT_EQ(State().fontKind, 2);
  TextAt(10, 100, "LL", 10);
  std::set<Point> expected;
  // The second L starts one width further on, at 10 + 6 = 16. Each has a stem seven pixels high
  // and a foot that shares its lowest pixel.
  for (int origin : {10, 16}) {
    expected.merge(Column(origin, 94, 100));
    expected.merge(Row(100, origin, origin + 4));
  }
  EXPECT_EQ(Lit(), expected);
  EXPECT_EQ(State().penX, 22);
  EXPECT_EQ(State().penY, 100);
}

TEST_F(StrokeTest, CharactersOutsideTheFontAreSkippedWithoutMoving) {
  // The font holds only L and M, so K and N are its nearest neighbours on either side. One L is
  // drawn, and the pen ends at 10 + 6 = 16.
  TextAt(10, 100, "KL\x1fN\xf2", 10);  // below the first code, then beyond the last
  std::set<Point> expected = Column(10, 94, 100);
  expected.merge(Row(100, 10, 14));
  EXPECT_EQ(Lit(), expected);
  EXPECT_EQ(State().penX, 16);
}

TEST_F(StrokeTest, RefusedBlockKeepsThePreviousFont) {
  const auto previous = State().strokeFont;
  // Byte 0 must be '+', and bytes 2 and 3 are zero in a good block. Each round spoils one of them
  // in a fresh copy.
  for (int byte : {0, 2, 3}) {
    std::vector<uint8_t> bad = kStrokeFont;
    bad[byte] = byte == 0 ? '-' : 1;
    SelectStroke(bad.data());
    EXPECT_EQ(State().strokeFont, previous) << "byte " << byte;
    EXPECT_EQ(State().fontKind, 2);
  }
  UseTestFont();
  SelectStroke(nullptr);
  EXPECT_EQ(State().fontKind, 1) << "no block leaves the bitmap font";
}

TEST_F(StrokeTest, SlantShiftsPointsByHalfTheirHeightRoundedDown) {
  dev::SetTextStyle(0, 0, kKeepAngle, 1, nullptr);
  EXPECT_TRUE(State().slant);
  TextAt(50, 100, "M", 10);
  // (0, 6) leans to (3, 6); (0, -7) to (-4, -7): screen (53, 94) and (46, 107).
  const Pixel leaning[] = {{53, 94, 10},
                           {46, 107, 10},
                           {47, 107, 0, "rounded down, not towards zero"},
                           {50, 94, 0, "not upright"}};
  ExpectPixels(leaning);
  // The character ends at (5, 0), and at height 0 the slant shifts nothing, so the pen is at 50 +
  // 5.
  EXPECT_EQ(State().penX, 55);
  dev::SetTextStyle(0, 0, kKeepAngle, 255, nullptr);
  EXPECT_TRUE(State().slant) << "255 leaves the slant";
}

TEST_F(StrokeTest, AngleAndScaleTransformThePenAdvance) {
  // A scale holds the divisor in its high byte and the factor in its low byte: 0x0203 makes the
  // width 6 * 3 / 2 = 9. Angles turn anticlockwise, so 90 degrees moves the pen up, to a smaller
  // y.
  struct Case {
    uint16_t xScale, angle;
    int dx, dy;
  };
  // clang-format off
  const Case cases[] = {
      {0, 0, 6, 0},
      {0, 90, 0, -6},
      {0, 180, -6, 0},
      {0, 270, 0, 6},
      {0, 0xFFA6, 0, 6},   // -90 counts as 270
      {0, 30, 5, -3},      // (6 cos 30, 6 sin 30) = (5.196, 3) from the table
      {0, 135, -4, -4},    // 6 cos 135 = -4.24, 6 sin 135 = 4.24
      {0x0102, 0, 12, 0},  // 2/1
      {0x0203, 0, 9, 0},   // 3/2
      {0x0301, 0, 2, 0},   // 1/3
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.xScale << " angle " << c.angle);
    // 0x0101 is 1/1, set outright so that no case depends on the scale of the one before.
    dev::SetTextStyle(c.xScale ? c.xScale : 0x0101, 0, c.angle, 255, nullptr);
    dev::SetPenPosition(300, 200);
    dev::DrawString("L");
    EXPECT_EQ(State().penX, 300 + c.dx);
    EXPECT_EQ(State().penY, 200 + c.dy);
  }
}

TEST_F(StrokeTest, StrokesAreClippedToTheClipWindow) {
  // The foot on row 100 is below the window and vanishes. Of the stem, rows 94 to 100, only 94 to
  // 97 remain.
  dev::SetClipWindow(0, 0, 12, 97);
  TextAt(10, 100, "L", 10);
  EXPECT_EQ(Lit(), Column(10, 94, 97));
}

}  // namespace
}  // namespace kvelan::graphics
