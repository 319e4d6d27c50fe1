/*
 * Draws with the program's own stroke and screen fonts and checks the pen's advance, the codes a
 * font skips and the rows a capital fills. Entering graphics mode leaves no font selected, so each
 * test selects one before it draws.
 */
#include <gtest/gtest.h>

#include "graphics/device.h"
#include "graphics/fonts.h"
#include "graphics/unit.h"
#include "platform/cp866.h"

namespace kvelan::graphics {
namespace {

class RealFontText : public ::testing::Test {
 protected:
  void SetUp() override {
    BindGraphicsDevice();
    EnterGraphics();
  }
};

TEST_F(RealFontText, SmallStrokeCapitalsAdvanceSix) {
  dev::SetTextStyle(0, 0, kKeepAngle, 0, SmallStrokeFont);
  // Two capitals of six move the pen from 10 to 22.
  TextAt(10, 100, "AA", 15);
  EXPECT_EQ(State().penX, 22);
  EXPECT_EQ(State().penY, 100);
}

TEST_F(RealFontText, StrokeFontsSkipCodesOutsideTheirRange) {
  for (const uint8_t* font : {SmallStrokeFont, LargeStrokeFont}) {
    dev::SetTextStyle(0, 0, kKeepAngle, 0, font);
    TextAt(50, 200, std::string("\x1F\xF2\xFF", 3), 15);
    EXPECT_EQ(State().penX, 50);
    for (int y = 150; y < 230; ++y)
      for (int x = 40; x < 120; ++x) ASSERT_EQ(PixelAt(x, y), 0) << x << "," << y;
  }
}

// The screen font's cell: a capital sits in rows 2..11 of the 16-row cell, so drawn at y it
// covers rows y - 13 .. y - 4.
TEST_F(RealFontText, ScreenFontCapitalsSitInTheirRows) {
  dev::UseBitmapFont(16, ScreenFont);
  TextAt(100, 40, "Н"_cp, 15);
  // Both start outside the scanned rows, so if nothing is lit they keep 99 and -1 and both checks
  // fail.
  int top = 99, bottom = -1;
  for (int y = 25; y <= 40; ++y)
    for (int x = 100; x < 108; ++x)
      if (PixelAt(x, y) == 15) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  EXPECT_EQ(top, 25 + 2);
  EXPECT_EQ(bottom, 25 + 11);
  EXPECT_EQ(State().penX, 108);
}

}  // namespace
}  // namespace kvelan::graphics
