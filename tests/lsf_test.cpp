#include "tools/lsf/lsf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/cp866.h"
#include "tools/lsf/soft_font.h"
#include "tools/make-fonts/fontgen.h"

namespace kvelan::lsf {
namespace {

// One PCL escape sequence: ESC, group characters, a value, the final letter and, for the
// W (binary data) commands, the bytes that follow.
struct PclCommand {
  std::string group;
  int value = 0;
  char final = 0;
  std::vector<uint8_t> data;
};

// Splits the stream into commands; false when anything else stands between them.
bool ParsePcl(const std::vector<uint8_t>& bytes, std::vector<PclCommand>& out) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at++] != 0x1B) return false;
    PclCommand c;
    while (at < bytes.size() && !std::isdigit(bytes[at])) c.group += static_cast<char>(bytes[at++]);
    std::string digits;
    while (at < bytes.size() && std::isdigit(bytes[at])) digits += static_cast<char>(bytes[at++]);
    if (digits.empty() || at >= bytes.size()) return false;
    c.value = std::stoi(digits);
    c.final = static_cast<char>(bytes[at++]);
    if (c.final == 'W') {
      if (at + c.value > bytes.size()) return false;
      c.data.assign(bytes.begin() + at, bytes.begin() + at + c.value);
      at += c.value;
    }
    out.push_back(std::move(c));
  }
  return true;
}

int Be16(const std::vector<uint8_t>& d, std::size_t at) { return (d[at] << 8) | d[at + 1]; }
int SignedBe16(const std::vector<uint8_t>& d, std::size_t at) {
  return static_cast<int16_t>(Be16(d, at));
}

class LsfLaserSoftFontTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    bytes_ = BuildLaserSoftFont();
    ASSERT_TRUE(ParsePcl(bytes_, commands_));
  }
  static bool Is(const PclCommand& c, const char* group, char final) {
    return c.group == group && c.final == final;
  }
  // Character code -> its descriptor, as the Character Code commands assign them.
  static std::map<int, std::vector<uint8_t>> Characters() {
    std::map<int, std::vector<uint8_t>> chars;
    int code = -1;
    for (const PclCommand& c : commands_) {
      if (Is(c, "*c", 'E')) code = c.value;
      if (Is(c, "(s", 'W')) chars[code] = c.data;
    }
    return chars;
  }
  static std::vector<uint8_t> bytes_;
  static std::vector<PclCommand> commands_;
};
std::vector<uint8_t> LsfLaserSoftFontTest::bytes_;
std::vector<PclCommand> LsfLaserSoftFontTest::commands_;

// The copy to the printer turns every 1Ah into 1Eh, so the file holds none.
TEST_F(LsfLaserSoftFontTest, HoldsNoByte1A) {
  EXPECT_EQ(std::count(bytes_.begin(), bytes_.end(), 0x1A), 0);
}

TEST_F(LsfLaserSoftFontTest, BeginsWithFontIdAndBitmapHeader) {
  ASSERT_GE(commands_.size(), 2u);
  EXPECT_TRUE(Is(commands_[0], "*c", 'D'));
  const PclCommand& header = commands_[1];
  ASSERT_TRUE(Is(header, ")s", 'W'));
  const std::vector<uint8_t>& h = header.data;
  ASSERT_EQ(h.size(), 64u);
  EXPECT_EQ(Be16(h, 0), 64);   // descriptor size
  EXPECT_EQ(h[2], 0);          // format: bitmap
  EXPECT_EQ(h[3], 2);          // all 256 codes
  EXPECT_EQ(Be16(h, 8), 16);   // cell width
  EXPECT_EQ(Be16(h, 10), 32);  // cell height
  EXPECT_GT(Be16(h, 6), 16);   // baseline in the lower half of the cell
  EXPECT_LT(Be16(h, 6), 32);
  EXPECT_EQ(h[12], 0);                        // portrait
  EXPECT_EQ(h[13], 0);                        // fixed pitch
  EXPECT_EQ(Be16(h, 14), 3 * 32 + 'R' - 64);  // symbol set 3R, PC Cyrillic
  EXPECT_EQ(Be16(h, 16), 64);                 // pitch: 16 dots in quarter dots
  EXPECT_EQ(Be16(h, 18), 128);                // height: 32 dots in quarter dots
  EXPECT_EQ(Be16(h, 36), 32);                 // first code
  EXPECT_EQ(Be16(h, 38), 255);                // last code
  EXPECT_EQ(std::string(h.begin() + 48, h.end()).substr(0, 6), "KVELAN");
}

// Every printable code has a well-formed descriptor whose rows fit the cell.
TEST_F(LsfLaserSoftFontTest, EveryCharacterDescriptorIsWellFormed) {
  const std::map<int, std::vector<uint8_t>> chars = Characters();
  const int baseline = Be16(commands_[1].data, 6);
  for (int code = 32; code <= 255; ++code) {
    ASSERT_TRUE(chars.count(code)) << "code " << code;
    const std::vector<uint8_t>& d = chars.at(code);
    ASSERT_GE(d.size(), 16u) << "code " << code;
    EXPECT_EQ(d[0], 4) << code;   // format
    EXPECT_EQ(d[1], 0) << code;   // not a continuation
    EXPECT_EQ(d[2], 14) << code;  // descriptor size
    EXPECT_EQ(d[3], 1) << code;   // class: bitmap
    EXPECT_EQ(d[4], 0) << code;   // portrait
    const int left = SignedBe16(d, 6), top = SignedBe16(d, 8), width = Be16(d, 10),
              height = Be16(d, 12);
    EXPECT_EQ(left, 0) << code;
    EXPECT_EQ(width, 16) << code;
    EXPECT_GE(height, 1) << code;
    EXPECT_LE(top, baseline) << code;                    // not above the cell
    EXPECT_GE(top - height + 1, baseline - 31) << code;  // not below it
    EXPECT_EQ(SignedBe16(d, 14), 64) << code;            // delta X: 16 dots
    EXPECT_EQ(d.size(), 16u + 2u * height) << code;
  }
}

// The printed rows are the console font's, a row byte 1Ah printed as the 1Eh the copy makes.
TEST_F(LsfLaserSoftFontTest, GlyphsAreTheConsoleFontsWith1AReplaced) {
  tools::PsfFont font;
  std::string error;
  ASSERT_TRUE(tools::ReadPsf(tools::FontSources{}.consoleFontLarge, font, error)) << error;
  const std::map<int, std::vector<uint8_t>> chars = Characters();
  const int baseline = Be16(commands_[1].data, 6);
  for (int code : {0x41, 0x80, 0x89, 0x96, 0xA0, 0xE0, 0xEF, 0xF0, 0xF1, 0xB0, 0xDB}) {
    const int glyph = font.GlyphOf(CodePointFromCp866(static_cast<uint8_t>(code)));
    ASSERT_GE(glyph, 0) << code;
    const std::vector<uint8_t>& d = chars.at(code);
    const int firstRow = baseline - SignedBe16(d, 8);
    for (int r = 0; r < 32; ++r)
      for (int b = 0; b < 2; ++b) {
        const uint8_t source = font.glyphs[(static_cast<std::size_t>(glyph) * 32 + r) * 2 + b];
        const int k = r - firstRow;
        if (k < 0 || k >= Be16(d, 12)) {
          EXPECT_EQ(source, 0) << "code " << code << ": inked row " << r << " left out";
          continue;
        }
        const uint8_t printed = d[16 + 2 * k + b];
        EXPECT_EQ(printed, source == 0x1A ? 0x1E : source) << "code " << code << " row " << r;
      }
  }
}

TEST_F(LsfLaserSoftFontTest, EndsByMakingTheFontPermanentAndPrimary) {
  ASSERT_GE(commands_.size(), 3u);
  const std::size_t n = commands_.size();
  const int id = commands_[0].value;
  EXPECT_TRUE(Is(commands_[n - 3], "*c", 'D'));
  EXPECT_EQ(commands_[n - 3].value, id);
  EXPECT_TRUE(Is(commands_[n - 2], "*c", 'F'));
  EXPECT_EQ(commands_[n - 2].value, 5);
  EXPECT_TRUE(Is(commands_[n - 1], "(", 'X'));
  EXPECT_EQ(commands_[n - 1].value, id);
}

// A 16 x 32 font whose H ends on row 26, and glyphs that would need the byte 1Ah: a row 1Ah 00,
// 26 inked rows, and a first row 26 dots above the baseline.
tools::PsfFont SubstituteProneFont() {
  tools::PsfFont font;
  font.width = 16;
  font.height = 32;
  font.bytesPerRow = 2;
  font.glyphCount = 5;
  font.glyphs.assign(5 * 32 * 2, 0);
  const auto ink = [&](int glyph, int first, int last, uint8_t left, uint8_t right) {
    for (int r = first; r <= last; ++r) {
      font.glyphs[(glyph * 32 + r) * 2] = left;
      font.glyphs[(glyph * 32 + r) * 2 + 1] = right;
    }
  };
  ink(0, 6, 26, 0xC0, 0x03);   // H
  ink(1, 14, 26, 0x81, 0x00);  // x
  ink(2, 10, 20, 0x1A, 0x00);  // А: a row byte 1Ah
  ink(3, 5, 30, 0xF0, 0x0F);   // Б: 26 rows high
  ink(4, 1, 20, 0x18, 0x18);   // В: its first row 26 above the baseline once that is 27
  font.unicodeTable = {{'H', 0}, {'x', 1}, {0x0410, 2}, {0x0411, 3}, {0x0412, 4}};
  return font;
}

TEST(LsfLaserSoftFontRulesTest, ValuesAndRowsThatWouldHold1AAreChanged) {
  const std::vector<uint8_t> bytes = BuildLaserSoftFont(SubstituteProneFont());
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0x1A), 0);
  std::vector<PclCommand> commands;
  ASSERT_TRUE(ParsePcl(bytes, commands));
  const int baseline = Be16(commands[1].data, 6);
  EXPECT_EQ(baseline, 27);  // 26 would hold the byte
  std::map<int, std::vector<uint8_t>> chars;
  for (std::size_t i = 0; i + 1 < commands.size(); ++i)
    if (commands[i].final == 'E') chars[commands[i].value] = commands[i + 1].data;
  ASSERT_EQ(chars.size(), 5u);  // H, x and the three letters; the rest the font lacks

  // Each letter's inked rows print at their place in the cell, whatever rows were added.
  const tools::PsfFont font = SubstituteProneFont();
  for (auto [code, glyph, sourceRow] : {std::tuple{0x80, 2, 10}, {0x81, 3, 5}, {0x82, 4, 1}}) {
    const std::vector<uint8_t>& d = chars.at(code);
    const int top = SignedBe16(d, 8), height = Be16(d, 12);
    EXPECT_NE(top, 0x1A) << code;
    EXPECT_NE(height, 0x1A) << code;
    const int k = sourceRow - (baseline - top);
    ASSERT_GE(k, 0) << code;
    ASSERT_LT(k, height) << code;
    const uint8_t source = font.glyphs[(glyph * 32 + sourceRow) * 2];
    EXPECT_EQ(d[16 + 2 * k], source == 0x1A ? 0x1E : source) << code;
  }
}

}  // namespace
}  // namespace kvelan::lsf
