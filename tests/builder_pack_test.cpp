/*
 * Checks the packing of pictures into rows of coded colour planes, and the way back, on small byte
 * vectors. PlanesFromPicture splits a picture into four bit planes, PackRow codes one row against
 * the row before it, and PackRows codes the rows of all planes in turn; UnpackRows and
 * PictureFromPlanes undo this. In the expected bytes, a code from 1 to 99 repeats the next byte
 * that many times, 101 to 199 announces 1 to 99 literal bytes, and 200 stands for the whole
 * previous row.
 */
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/datafiles/pack.h"

namespace kvelan::tools {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Repeat(std::size_t n, uint8_t value) { return Bytes(n, value); }
Bytes Concat(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes Counting(std::size_t n, uint8_t from = 0) {
  Bytes b(n);
  for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(from + i);
  return b;
}

struct RowCase {
  const char* name;
  Bytes row, previous, codes;
};
// GoogleTest finds this by argument-dependent lookup and prints the name for a parameter instead
// of its raw contents.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class PackRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(PackRowTest, WritesTheShortestCodes) {
  const RowCase& c = GetParam();
  EXPECT_EQ(PackRow(c.row, c.previous), c.codes);
}

const Bytes kDistinct200 = Counting(200, 1);

// An empty previous row means there is none to repeat. A short run stays in the literal where that
// is shorter: 104, 1, 2, 2, 3 takes five bytes, while 101, 1, 2, 2, 101, 3 would take six. Counts
// stop at 99, so 200 distinct bytes go out as 99, 99 and 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, PackRowTest,
    ::testing::Values(
        RowCase{"ZeroRow", Repeat(52, 0), {}, {52, 0}},
        RowCase{"SameAsPrevious", Counting(52), Counting(52), {200}},
        RowCase{"LiteralThenRun", Concat({1, 2, 3}, Repeat(49, 255)), {}, {103, 1, 2, 3, 49, 255}},
        RowCase{"DiffersFromPreviousInOneByte", Repeat(4, 9), {9, 9, 9, 8}, {4, 9}},
        RowCase{"ShortRunStaysInLiteral", {1, 2, 2, 3}, {}, {104, 1, 2, 2, 3}},
        RowCase{"LiteralRunLiteral",
                Concat(Concat({1, 2, 3}, Repeat(5, 4)), {5, 6}),
                {},
                {103, 1, 2, 3, 5, 4, 102, 5, 6}},
        RowCase{"RunOfHundredSplitsAt99", Repeat(100, 7), {}, {99, 7, 1, 7}},
        RowCase{"LiteralOf200SplitsAt99",
                kDistinct200,
                {},
                Concat(Concat(Concat({199}, Bytes(kDistinct200.begin(), kDistinct200.begin() + 99)),
                              Concat({199},
                                     Bytes(kDistinct200.begin() + 99, kDistinct200.begin() + 198))),
                       {102, kDistinct200[198], kDistinct200[199]})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PackRows, RepeatsTheLastRowOfThePreviousPlaneButNeverTheFirstRow) {
  // Colour 8 sets only plane 3: planes 3, 2, 1, 0 are FF, 00, 00, 00; two rows each.
  const auto planes = PlanesFromPicture({8, 2, Bytes(16, 8)}, 8);
  ASSERT_EQ(planes, Bytes({0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
  // Plane 3 gives 1, FF and then 200 for its second row; plane 2 starts with 1, 0. The other five
  // rows, the first rows of planes 1 and 0 among them, equal the row before and become 200.
  EXPECT_EQ(PackRows(planes, 1), Bytes({1, 0xFF, 200, 1, 0, 200, 200, 200, 200, 200}));
}

TEST(PlanesFromPicture, PutsBitKOfTheColourIntoPlaneKFromTheLeftmostBit) {
  const platform::IndexedPicture picture{8, 1, Counting(8)};
  const Bytes planes = PlanesFromPicture(picture, 8);
  // Plane 3 comes first. The pixels hold 0 to 7, so it is empty, plane 2 has the right four pixels
  // (0F) and plane 0 every second one (55).
  EXPECT_EQ(planes, Bytes({0x00, 0x0F, 0x33, 0x55}));
  EXPECT_EQ(PictureFromPlanes(planes, 8, 1, 0, 8).pixels, picture.pixels);
}

TEST(PlanesFromPicture, PadsHiddenLeftColumnsWithThePadColour) {
  const platform::IndexedPicture black{12, 1, Bytes(12, 0)};
  const Bytes planes = PlanesFromPicture(black, 16, 4, 15);
  // Four hidden columns of colour 15 set the top four bits of each plane's two-byte row; reading
  // back skips them.
  EXPECT_EQ(planes, Bytes({0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00, 0xF0, 0x00}));
  EXPECT_EQ(PictureFromPlanes(planes, 16, 1, 4, 12).pixels, black.pixels);
}

TEST(UnpackRows, RestoresWhatPackRowsPacked) {
  platform::IndexedPicture picture{64, 30, {}};
  // The first ten rows are alike and give repeated rows; the rest mix runs and literals. The
  // remainder by 16 keeps each colour within four planes.
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels.push_back(
          static_cast<uint8_t>(y < 10 ? 3 : (x * x + y * 7) % 16 / (y % 3 + 1)));
  const Bytes planes = PlanesFromPicture(picture, 64);
  Bytes rows;
  ASSERT_TRUE(UnpackRows(PackRows(planes, 8), 8, 4 * 30, rows));
  EXPECT_EQ(rows, planes);
}

struct BrokenCase {
  const char* name;
  Bytes packed;
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class UnpackRowsRejects : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(UnpackRowsRejects, CodesThatBreakTheRules) {
  Bytes rows;
  EXPECT_FALSE(UnpackRows(GetParam().packed, 4, 2, rows));
}

// Each case is read as two rows of 4 bytes. The two crossing cases add up to exactly 8 bytes (5 +
// 3 and 3 + 2 + 3), so the total alone would not give them away; the row boundary has to be
// checked for each code.
INSTANTIATE_TEST_SUITE_P(Packed, UnpackRowsRejects,
                         ::testing::Values(BrokenCase{"RunCrossesRowEnd", {5, 0, 3, 0}},
                                           BrokenCase{"LiteralCrossesRowEnd",
                                                      {3, 0, 102, 1, 2, 3, 0}},
                                           BrokenCase{"SameRowInFirstRow", {200, 4, 0}},
                                           BrokenCase{"SameRowAfterPartOfRow", {4, 0, 2, 0, 200}},
                                           BrokenCase{"CodeAbove200", {4, 0, 201}},
                                           BrokenCase{"EndsInsideRow", {4, 0, 2, 0}},
                                           BrokenCase{"EndsInsideLiteral", {4, 0, 104, 1, 2}},
                                           BrokenCase{"BytesLeftOver", {4, 0, 200, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvelan::tools
