// Every kind of drawing, made twice under XOR over a screen of all 16 colours, leaves the screen
// as it was; made once, it combines its colour with the screen's.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"
#include "graphics_fixture.h"
#include "pixel_table.h"

namespace kvelan::graphics {
namespace {

using testing::Pixel;

uint8_t Background(int x, int y) { return static_cast<uint8_t>((x / 3 + y / 5 * 7) % 16); }

const std::vector<uint8_t>& StripesAcrossTheScreen() {
  static const std::vector<uint8_t> block = MakeBlock(0, 100, 639, 199, Stripes);
  return block;
}

struct XorCase {
  const char* name;
  void (*draw)();
  std::vector<Pixel> covered;  // pixels the drawing covers, with the colour it combines there
};
void PrintTo(const XorCase& c, std::ostream* os) { *os << c.name; }

class XorTwice : public ScreenTest, public ::testing::WithParamInterface<XorCase> {};

TEST_P(XorTwice, RestoresTheScreen) {
  const XorCase& c = GetParam();
  const auto background = MakeBlock(0, 0, 639, 479, Background);
  DrawPicture(background.data());
  dev::SetRasterOp(kXor);
  const auto before = Copy();
  c.draw();
  EXPECT_FALSE(Unchanged(before)) << "the first drawing changed nothing";
  for (const Pixel& p : c.covered)
    EXPECT_EQ(PixelAt(p.x, p.y), Background(p.x, p.y) ^ p.colour)
        << "at " << p.x << "," << p.y << " " << p.why;
  c.draw();
  EXPECT_TRUE(Unchanged(before));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Drawings, XorTwice,
    ::testing::Values(
        XorCase{"HorizontalLine", [] { LineBetween(10, 10, 20, 10, 9); }, {{10, 10, 9}}},
        XorCase{"VerticalLineUpwards", [] { LineBetween(30, 40, 30, 5, 9); }, {{30, 40, 9}}},
        XorCase{"ShallowLine", [] { LineBetween(5, 5, 60, 25, 9); }, {{5, 5, 9}}},
        XorCase{"SteepLineLeftwards", [] { LineBetween(100, 100, 90, 160, 9); }, {{100, 100, 9}}},
        XorCase{"LineAcrossTheScreenEdges", [] { LineBetween(-5, 200, 700, 210, 9); },
                {{0, 200, 9, "on the left edge"}}},
        XorCase{"FrameBox", [] { OutlineRect(40, 30, 80, 50, 3); },
                {{80, 30, 3, "top-right corner"}}},
        XorCase{"FullWidthPicture", [] { DrawPicture(StripesAcrossTheScreen().data()); },
                {{33, 150, Stripes(33, 150)}}},
        // "BAB" at x 37: the cell of 'A' is x 45..52, rows 285..300.
        XorCase{"OpaqueScreenFontText",
                [] {
                  UseTestFont();
                  SetTextOpaque(true);
                  TextAt(37, 300, "BAB", 9);
                },
                {{45, 290, 9, "ink"}, {40, 285, 15, "a blank bit, in the fill colour"}}},
        // The foot of 'L' lies on the baseline, where the slant moves nothing.
        XorCase{"SlantedStrokeText",
                [] {
                  SelectStroke(kStrokeFont.data());
                  dev::SetTextStyle(0, 0, kKeepAngle, 1, nullptr);
                  TextAt(100, 100, "LMLM", 10);
                },
                {{102, 100, 10, "foot of the first L"}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace kvelan::graphics
