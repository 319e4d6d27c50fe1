/*
 * Checks the finished bitmap and stroke fonts byte by byte, then the generator code that encodes
 * strokes and reads font sources. The bitmap tests index ScreenFont by code and row, 16 bytes to a
 * glyph, and compare chosen glyphs with the console font that FontSources names, so that file must
 * be present. The stroke tests run once for each of the two fonts: the header and tables are read
 * at their offsets, the shapes through DecodeStrokeChar. The reader tests write small files into
 * the build directory and parse them back.
 */
#include "graphics/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tools/make-fonts/fontgen.h"

namespace kvelan::tools {
namespace {

using graphics::ScreenFont;

// First and last inked row of a screen-font glyph; (-1, -1) when blank.
std::pair<int, int> InkRows(int code) {
  int top = -1, bottom = -1;
  for (int r = 0; r < 16; ++r)
    if (ScreenFont[code * 16 + r]) {
      // The top is set once, at the first inked row, while the bottom follows each inked row and
      // so ends at the last.
      if (top < 0) top = r;
      bottom = r;
    }
  return {top, bottom};
}

// The rows that a group of codes must reach, both inclusive and counted from 0 at the top of the
// 16.
struct RowRange {
  const char* what;
  std::vector<int> codes;
  int top, bottom;
};

// Both bounds must be met exactly, so a glyph shifted by one row fails. Й starts at row 0 for its
// breve, and the tails of Д, Ц and Щ reach row 13, two below the other capitals.
TEST(FontsScreenFontTest, LettersAndDigitsStandInTheirRows) {
  const std::vector<RowRange> cases = {
      {"Latin capitals", {'A', 'E', 'H', 'M', 'W', 'Z'}, 2, 11},
      {"digits", {'0', '1', '4', '8', '9'}, 2, 11},
      {"Cyrillic capitals", {0x80, 0x85, 0x8D, 0x8E, 0x9E, 0x9F}, 2, 11},
      {"Й", {0x89}, 0, 11},
      {"Д Ц Щ", {0x84, 0x96, 0x99}, 2, 13},
      {"small letters", {'a', 'e', 'm', 'o', 'x', 0xA0, 0xA8, 0xAE, 0xE2, 0xEF}, 5, 11},
      {"descenders", {'g', 'p', 'q', 'y', 0xE0, 0xE3}, 5, 14},
  };
  for (const RowRange& c : cases)
    for (int code : c.codes) {
      const auto [top, bottom] = InkRows(code);
      EXPECT_EQ(top, c.top) << c.what << ", code " << code;
      EXPECT_EQ(bottom, c.bottom) << c.what << ", code " << code;
    }
}

TEST(FontsScreenFontTest, FixedGlyphs) {
  EXPECT_EQ(InkRows(0), std::make_pair(-1, -1));
  EXPECT_EQ(InkRows(32), std::make_pair(-1, -1));
  // The full block must fill all its rows, or blocks set side by side or one above the other would
  // show gaps.
  for (int r = 0; r < 16; ++r) EXPECT_EQ(ScreenFont[219 * 16 + r], 0xFF) << "row " << r;
  // The bracket of code 255 lies on the bottom lines only.
  EXPECT_GE(InkRows(255).first, 12);
  // Every other code shows something, including the arrows drawn when the console font lacks them.
  for (int code : {0x10, 0x11, 0x18, 0x19, 0x01, 0x7F, 0xB0, 0xF0, 0xFE})
    EXPECT_NE(InkRows(code).first, -1) << "code " << code;
}

// The glyphs of chosen codes against the console font's glyph of the Unicode character that
// code page 866 (and the symbol row 240..254) puts there.
TEST(FontsScreenFontTest, FollowsCodePage866AndTheSymbolRow) {
  PsfFont console;
  std::string error;
  // Without the console font there is nothing to compare with, so the test stops here.
  ASSERT_TRUE(ReadPsf(FontSources{}.consoleFont, console, error)) << error;
  const std::vector<std::pair<int, char32_t>> cases = {
      {0x01, 0x263A}, {0x0F, 0x263C}, {0x7F, 0x2302}, {'A', 'A'},     {'z', 'z'},
      {0x80, 0x0410}, {0x9F, 0x042F}, {0xA0, 0x0430}, {0xAF, 0x043F}, {0xB0, 0x2591},
      {0xC5, 0x253C}, {0xDF, 0x2580}, {0xE0, 0x0440}, {0xEF, 0x044F}, {0xF0, 0x2261},
      {0xF1, 0x00B1}, {0xF8, 0x00B0}, {0xFE, 0x25A0},
  };
  for (auto [code, codePoint] : cases) {
    const int glyph = console.GlyphOf(codePoint);
    // GlyphOf gives -1 for a character the font lacks; cast to size_t below, that would index far
    // outside the glyphs.
    ASSERT_GE(glyph, 0) << "code " << code;
    // Both sides are read as 16 bytes to a glyph, which holds for a console font of 8 by 16
    // pixels. The glyph's number there comes from its Unicode table and need not equal the code.
    for (int r = 0; r < 16; ++r)
      EXPECT_EQ(ScreenFont[code * 16 + r], console.glyphs[static_cast<std::size_t>(glyph) * 16 + r])
          << "code " << code << " row " << r;
  }
}

// --- stroke fonts ----------------------------------------------------------------------------

struct StrokeFontCase {
  // A font block with the metrics expected of it, in the units of the stroke coordinates: y grows
  // upwards from the baseline, so the descender is negative.
  const char* name;
  const uint8_t* block;
  std::size_t size;
  int capitalHeight, descender, spaceWidth, capitalAWidth;
};
// GoogleTest finds this by the argument's type and prints the name; otherwise it would dump the
// bytes of the struct.
void PrintTo(const StrokeFontCase& c, std::ostream* os) { *os << c.name; }

class FontsStrokeFontTest : public testing::TestWithParam<StrokeFontCase> {
 protected:
  std::vector<uint8_t> Block() const {
    return {GetParam().block, GetParam().block + GetParam().size};
  }
  // The widths, one byte each, follow the 16 header bytes and the two-byte offsets. With 210
  // characters they start at 16 + 420 = 436, so the width of 'A' (65) is at 436 + 33 = 469.
  int Width(int code) const { return GetParam().block[16 + 2 * kStrokeCharCount + code - 32]; }
  std::vector<StrokeCommand> Commands(int code) const {
    std::vector<StrokeCommand> commands;
    // The ASSERT macros need a function returning void, so a failed decoding is recorded and the
    // caller goes on with whatever was decoded.
    EXPECT_TRUE(DecodeStrokeChar(Block(), code - 32, commands)) << "code " << code;
    return commands;
  }
};

TEST_P(FontsStrokeFontTest, HeaderHoldsTheLayout) {
  const uint8_t* b = GetParam().block;
  // Must come first: the header bytes below are read without further checks.
  ASSERT_GT(GetParam().size, static_cast<std::size_t>(kStrokeDataOffset));
  EXPECT_EQ(b[0], '+');
  EXPECT_EQ(b[1] | (b[2] << 8), 210);
  EXPECT_EQ(b[3], 0);
  EXPECT_EQ(b[4], 32);
  // Where the stroke data starts: 16 header bytes, 420 of offsets and 210 of widths make 646.
  // Two-byte values are stored low byte first.
  EXPECT_EQ(b[5] | (b[6] << 8), 646);
  EXPECT_EQ(b[7], 0);
  EXPECT_EQ(b[8], GetParam().capitalHeight);
  EXPECT_EQ(b[9], 0);
  // The byte is signed: -7 is stored as 249 and would not match without the cast.
  EXPECT_EQ(static_cast<int8_t>(b[10]), GetParam().descender);
  for (int i = 11; i < 16; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
}

// Offsets point into the stroke data, the lists tile it exactly, and each list ends with a move
// to (width, 0) followed by the end command.
TEST_P(FontsStrokeFontTest, EveryListEndsAtTheNextCharacterOrigin) {
  const std::vector<uint8_t> block = Block();
  std::size_t expectedStart = kStrokeDataOffset;
  for (int code = 32; code <= 241; ++code) {
    const std::size_t start =
        kStrokeDataOffset + (block[16 + 2 * (code - 32)] | (block[17 + 2 * (code - 32)] << 8));
    // Stops at the first gap or overlap, since the expected start of each later character is built
    // on this one.
    ASSERT_EQ(start, expectedStart) << "code " << code;
    const std::vector<StrokeCommand> commands = Commands(code);
    ASSERT_FALSE(commands.empty()) << "code " << code;
    EXPECT_EQ(commands.back().x, Width(code)) << "code " << code;
    EXPECT_EQ(commands.back().y, 0) << "code " << code;
    EXPECT_FALSE(commands.back().draw) << "code " << code;
    // Each command takes two bytes, and the end command is not among the decoded ones: three
    // commands make 2 * 3 + 2 = 8 bytes.
    expectedStart = start + 2 * commands.size() + 2;
    // Keeps the read of the end command on the next line inside the block.
    ASSERT_LE(expectedStart, block.size());
    // A clear high bit in the first byte marks the end command; moves and draws have it set.
    EXPECT_EQ(block[expectedStart - 2] & 0x80, 0) << "code " << code;
  }
  // No bytes may be left over after the last character.
  EXPECT_EQ(expectedStart, block.size());
}

// Every letter, digit and sign draws, within the line: from the descenders up to the room for
// accents above the capitals, and not left of the origin by more than a serif.
TEST_P(FontsStrokeFontTest, GlyphsDrawWithinTheLine) {
  // The division drops the fraction: capitals of 21 allow up to 31, capitals of 6 up to 9.
  const int top = GetParam().capitalHeight * 3 / 2, bottom = GetParam().descender;
  // Starts after the space, which has a width but draws nothing.
  for (int code = 33; code <= 241; ++code) {
    const std::vector<StrokeCommand> commands = Commands(code);
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(),
                            [](const StrokeCommand& c) { return c.draw; }))
        << "code " << code << " draws nothing";
    for (const StrokeCommand& c : commands) {
      EXPECT_LE(c.y, top) << "code " << code;
      EXPECT_GE(c.y, bottom) << "code " << code;
      EXPECT_GE(c.x, -2) << "code " << code;
      EXPECT_LE(c.x, Width(code) + 2) << "code " << code;
    }
  }
}

TEST_P(FontsStrokeFontTest, CapitalsAndDescendersReachTheMetrics) {
  const auto extent = [&](int code, bool highest) {
    // Coordinates lie within -64 to 63, so the first command replaces either starting value.
    int value = highest ? -100 : 100;
    for (const StrokeCommand& c : Commands(code))
      value = highest ? std::max(value, c.y) : std::min(value, c.y);
    return value;
  };
  // The letters are turned into int because a braced list in a range for needs one type, and the
  // codes are int.
  for (int code : {int{'H'}, int{'E'}, int{'T'}, 0x8D, 0x92, 0x9F})
    EXPECT_EQ(extent(code, true), GetParam().capitalHeight) << code;
  for (int code : {int{'p'}, int{'q'}, 0xE0})
    EXPECT_EQ(extent(code, false), GetParam().descender) << code;
  for (int code : {int{'H'}, int{'x'}, 0x8D, 0xAD})
    EXPECT_EQ(extent(code, false), 0) << code;  // on the baseline
  EXPECT_EQ(Width(' '), GetParam().spaceWidth);
  EXPECT_EQ(Width('A'), GetParam().capitalAWidth);
}

// Lines of the box-drawing characters run to the cell's edges, so that neighbours join: ─ from
// the origin to the next character's, │ from the descenders to the capitals' height.
TEST_P(FontsStrokeFontTest, BoxLinesReachTheCellEdges) {
  // Whether one row (or column) of drawn straight segments touches both edges.
  const auto joins = [&](int code, bool horizontal, int from, int to) {
    std::map<int, std::pair<bool, bool>> touches;
    int px = 0, py = 0;
    for (const StrokeCommand& c : Commands(code)) {
      const bool straight = horizontal ? c.y == py : c.x == px;
      if (c.draw && straight) {
        // A row met for the first time starts with both flags false; the lines below only ever set
        // them.
        auto& [low, high] = touches[horizontal ? c.y : c.x];
        low = low || std::min(horizontal ? px : py, horizontal ? c.x : c.y) <= from;
        high = high || std::max(horizontal ? px : py, horizontal ? c.x : c.y) >= to;
      }
      // Moves update the position too, because the next segment starts where the pen was put down.
      px = c.x;
      py = c.y;
    }
    return std::any_of(touches.begin(), touches.end(),
                       [](const auto& t) { return t.second.first && t.second.second; });
  };
  for (int code : {0xC4, 0xC5, 0xCD, 0xD8, 0xCB})  // ─ ┼ ═ ╪ ╦
    EXPECT_TRUE(joins(code, true, 0, Width(code))) << "code " << code;
  // Crossings and corners with a full upright are tested like the plain lines; ┼ is in both lists
  // and must reach all four edges.
  for (int code : {0xB3, 0xBA, 0xC5, 0xD7, 0xCC})  // │ ║ ┼ ╫ ╠
    EXPECT_TRUE(joins(code, false, GetParam().descender, GetParam().capitalHeight))
        << "code " << code;
}

// Each Cyrillic letter (and Ё ё) has its own strokes: a slip in the glyph table shows as two
// codes sharing one design.
TEST_P(FontsStrokeFontTest, CyrillicLettersAreDistinct) {
  std::vector<int> codes;
  // The letters lie in two runs, with the shades and box-drawing characters from 0xB0 to 0xDF
  // between them.
  for (int c = 0x80; c <= 0xAF; ++c) codes.push_back(c);
  for (int c = 0xE0; c <= 0xF1; ++c) codes.push_back(c);
  // Spells out the commands as text, "d" for a draw and "m" for a move: a small L gives
  // "0,6m0,0d4,0d6,0m". The closing move puts the width into the key as well.
  const auto key = [&](int code) {
    std::string k;
    for (const StrokeCommand& c : Commands(code))
      k += std::to_string(c.x) + "," + std::to_string(c.y) + (c.draw ? "d" : "m");
    return k;
  };
  // Compares each pair once, 2145 pairs for the 66 codes.
  for (std::size_t i = 0; i < codes.size(); ++i)
    for (std::size_t j = i + 1; j < codes.size(); ++j)
      EXPECT_NE(key(codes[i]), key(codes[j])) << "codes " << codes[i] << " and " << codes[j];
}

// After the size come the capitals' height, the descender and the widths of the space and of 'A'.
// The last argument names the tests after the font, which needs names of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Program, FontsStrokeFontTest,
    testing::Values(StrokeFontCase{"Large", graphics::LargeStrokeFont,
                                   graphics::LargeStrokeFontSize, 21, -7, 16, 21},
                    StrokeFontCase{"Small", graphics::SmallStrokeFont,
                                   graphics::SmallStrokeFontSize, 6, -2, 6, 6}),
    [](const testing::TestParamInfo<StrokeFontCase>& info) { return info.param.name; });

// Pins the byte encoding itself: a move to (0,6), draws to (0,0) and (4,0), the closing move to
// (6,0) and the end command. The first byte holds x and the second y, and a draw has the high bit
// set in both.
TEST(FontsSmallStrokeFontTest, CapitalLIsExact) {
  const uint8_t* b = graphics::SmallStrokeFont;
  const int i = 'L' - 32;
  const uint8_t* list = b + kStrokeDataOffset + (b[16 + 2 * i] | (b[17 + 2 * i] << 8));
  EXPECT_EQ(std::vector<uint8_t>(list, list + 10),
            (std::vector<uint8_t>{0x80, 0x06, 0x80, 0x80, 0x84, 0x80, 0x86, 0x00, 0x00, 0x00}));
  EXPECT_EQ(b[16 + 2 * kStrokeCharCount + i], 6);
}

// --- the generator's parts ---------------------------------------------------------------------

std::string TempFile(const std::string& name, const std::string& content) {
  const std::string path = std::string(KVELAN_BINARY_DIR) + "/fonts_test_" + name;
  // The unnamed stream is closed at the end of the statement, so the file is complete before its
  // path is returned. A name used again overwrites the earlier file.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

TEST(FontsStrokeBlockTest, RefusesCoordinatesBeyondSevenBits) {
  std::vector<uint8_t> block;
  std::string error;
  struct Case {
    const char* what;
    StrokeChar c;
    bool ok;
  };
  // Seven bits with a sign hold -64 to 63. The width has the same limit even without strokes, as
  // it becomes the x of the closing move.
  const std::vector<Case> cases = {
      {"63 and -64", {6, {{{0, 63}, {-64, 0}}}}, true},
      {"64", {6, {{{0, 64}, {0, 0}}}}, false},
      {"-65", {6, {{{-65, 0}, {0, 0}}}}, false},
      {"a width of 64", {64, {}}, false},
  };
  for (const auto& [what, c, ok] : cases) {
    SCOPED_TRACE(what);
    EXPECT_EQ(EncodeStrokeBlock({32, 6, -2}, {c}, block, error), ok) << error;
    if (!ok) {
      EXPECT_NE(error.find("character 32"), std::string::npos) << error;
    }
  }
  // Negative coordinates survive the round trip.
  ASSERT_TRUE(EncodeStrokeBlock({32, 6, -2}, {cases[0].c}, block, error));
  std::vector<StrokeCommand> commands;
  ASSERT_TRUE(DecodeStrokeChar(block, 0, commands));
  // The move to (0,63), the draw to (-64,0) and the closing move to (6,0) that the encoder adds.
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[1].x, -64);
  EXPECT_TRUE(commands[1].draw);
  EXPECT_EQ(commands[0].y, 63);
}

TEST(FontsJhfReaderTest, SplitsStrokesAtPenUpAndJoinsContinuedLines) {
  // Glyph 1: bounds -5..5, a stroke of two points, pen up, a stroke of two points; its last
  // coordinate pair continues on the next line.
  const std::string path = TempFile("glyphs.jhf", "    1  6MWRFRR RMI\nWO\n    2  1JZ\n");
  std::vector<HersheyGlyph> glyphs;
  std::string error;
  ASSERT_TRUE(ReadJhf(path, glyphs, error)) << error;
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].left, -5);
  EXPECT_EQ(glyphs[0].right, 5);
  ASSERT_EQ(glyphs[0].strokes.size(), 2u);
  EXPECT_EQ(glyphs[0].strokes[0], (Polyline{{0, -12}, {0, 0}}));
  EXPECT_EQ(glyphs[0].strokes[1], (Polyline{{-5, -9}, {5, -3}}));
  // A count of 1 leaves only the bounds, J and Z, or -8 and 8: a blank glyph 16 wide.
  EXPECT_TRUE(glyphs[1].strokes.empty());
  EXPECT_EQ(glyphs[1].right - glyphs[1].left, 16);

  // Nine pairs are announced and three given before the file ends; the error names the line on
  // which the glyph begins.
  EXPECT_FALSE(ReadJhf(TempFile("short.jhf", "    1  9MWRFRR\n"), glyphs, error));
  EXPECT_NE(error.find(":1: glyph has fewer coordinates"), std::string::npos) << error;
}

TEST(FontsPsfReaderTest, ReadsBothVersionsAndRefusesBadFiles) {
  PsfFont font;
  std::string error;
  ASSERT_TRUE(ReadPsf(FontSources{}.consoleFontLarge, font, error)) << error;
  // A width of 16 also shows that this is the second version, since PSF1 glyphs are always 8
  // pixels wide.
  EXPECT_EQ(font.width, 16);
  EXPECT_EQ(font.height, 32);
  EXPECT_GE(font.GlyphOf(0x0416), 0);  // Ж
  EXPECT_EQ(font.GlyphOf(0x1F600), -1);

  // A PSF1 font of 256 one-row glyphs with a table mapping glyph 1 to U+0416.
  std::string psf1 = {'\x36', '\x04', '\x02', '\x01'};
  psf1 += std::string(256, '\0');
  // Glyph 1 is the second byte after the 4 header bytes. 0x5A is 01011010 in bits, so column 1 is
  // inked and column 0 is not.
  psf1[4 + 1] = '\x5A';
  // Each glyph's list of characters ends with FF FF: glyph 0 has an empty list, glyph 1 has
  // U+0416, low byte first.
  psf1 += std::string("\xFF\xFF", 2) + std::string("\x16\x04\xFF\xFF", 4);
  // The other 254 glyphs need their empty lists too, because the table is matched to the glyphs by
  // order alone.
  for (int g = 2; g < 256; ++g) psf1 += std::string("\xFF\xFF", 2);
  ASSERT_TRUE(ReadPsf(TempFile("tiny.psf", psf1), font, error)) << error;
  EXPECT_EQ(font.GlyphOf(0x0416), 1);
  EXPECT_TRUE(font.Pixel(1, 1, 0));
  EXPECT_FALSE(font.Pixel(1, 0, 0));

  // The second file breaks off inside the 256 glyph bytes; the third has its glyphs, but its mode
  // byte of 0 announces no table.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"not a font", "is not a PSF font"},
      {psf1.substr(0, 100), "is truncated"},
      {std::string{'\x36', '\x04', '\x00', '\x01'} + std::string(256, '\0'),
       "has no Unicode table"},
  };
  for (const auto& [content, message] : bad) {
    EXPECT_FALSE(ReadPsf(TempFile("bad.psf", content), font, error));
    EXPECT_NE(error.find(message), std::string::npos) << error;
  }
  EXPECT_FALSE(ReadPsf("/nonexistent/font.psf.gz", font, error));
}

}  // namespace
}  // namespace kvelan::tools
