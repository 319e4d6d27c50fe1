// A fresh 640 x 480 screen for device tests, with whole-screen copies to compare against, and the
// pictures and fonts the tests draw with.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"

namespace kvelan::graphics {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindGraphicsDevice();
    EnterGraphics();
  }
  static std::vector<uint8_t> Copy() {
    const auto* bytes = &Screen().planes[0][0];
    return {bytes, bytes + sizeof(platform::Surface)};
  }
  static bool Unchanged(const std::vector<uint8_t>& before) {
    return std::memcmp(before.data(), &Screen().planes[0][0], before.size()) == 0;
  }
};

// A block at (x1, y1)-(x2, y2) whose pixel colours come from colourAt.
template <typename ColourAt>
std::vector<uint8_t> MakeBlock(int x1, int y1, int x2, int y2, ColourAt colourAt) {
  const int rows = y2 - y1 + 1, n = static_cast<int>(BlockBytesPerRow(x1, x2));
  std::vector<uint8_t> block(PictureBlockSize(rows, n));
  SetBlockRect(block.data(), x1, y1, x2, y2);
  for (int plane = 3; plane >= 0; --plane)
    for (int r = 0; r < rows; ++r)
      for (int b = 0; b < n; ++b) {
        uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = (x1 / 8 + b) * 8 + bit;
          byte = static_cast<uint8_t>(byte << 1 | ((colourAt(x, y1 + r) >> plane) & 1));
        }
        block[8 + ((3 - plane) * rows + r) * n + b] = byte;
      }
  return block;
}

inline uint8_t Stripes(int x, int y) { return static_cast<uint8_t>((x + 3 * y) % 16); }

// 256 glyphs of 16 rows: 'A' is a full block, 'B' a lopsided shape whose rows all differ, the
// rest blank.
inline const std::array<uint8_t, 4096> kGlyphs = [] {
  std::array<uint8_t, 4096> glyphs{};
  for (int r = 0; r < 16; ++r) {
    glyphs['A' * 16 + r] = 0xFF;
    glyphs['B' * 16 + r] = static_cast<uint8_t>((0x80 >> (r % 8)) | (r < 8 ? 0x01 : 0x06));
  }
  return glyphs;
}();

inline bool GlyphBit(uint8_t c, int column, int row) {
  return (kGlyphs[c * 16 + row] >> (7 - column)) & 1;
}

inline void UseTestFont() { dev::UseBitmapFont(16, kGlyphs.data()); }

// A stroke block of the device's layout from (code, width, commands) entries with consecutive
// codes.
struct StrokeChar {
  uint8_t width;
  std::vector<uint8_t> commands;
};
inline std::vector<uint8_t> MakeStrokeFont(uint8_t firstCode,
                                           const std::vector<StrokeChar>& chars) {
  const int n = static_cast<int>(chars.size());
  std::vector<uint8_t> block(16 + 3 * n, 0);
  const int strokeStart = static_cast<int>(block.size());
  block[0] = '+';
  block[1] = static_cast<uint8_t>(n);
  block[4] = firstCode;
  block[5] = static_cast<uint8_t>(strokeStart & 0xFF);
  block[6] = static_cast<uint8_t>(strokeStart >> 8);
  block[8] = 6;
  block[10] = static_cast<uint8_t>(-2);
  int offset = 0;
  for (int i = 0; i < n; ++i) {
    block[16 + 2 * i] = static_cast<uint8_t>(offset & 0xFF);
    block[17 + 2 * i] = static_cast<uint8_t>(offset >> 8);
    block[16 + 2 * n + i] = chars[i].width;
    block.insert(block.end(), chars[i].commands.begin(), chars[i].commands.end());
    offset += static_cast<int>(chars[i].commands.size());
  }
  return block;
}

// 'L' as the small stroke font has it; 'M' reaches below the baseline: move (0, 6), draw to
// (0, -7), move to (5, 0).
inline const std::vector<uint8_t> kStrokeFont =
    MakeStrokeFont('L', {{6, {0x80, 0x06, 0x80, 0x80, 0x84, 0x80, 0x86, 0x00, 0x00, 0x00}},
                         {5, {0x80, 0x06, 0x80, 0xF9, 0x85, 0x00, 0x00, 0x00}}});

inline void SelectStroke(const uint8_t* font) { dev::SetTextStyle(0, 0, kKeepAngle, 255, font); }

}  // namespace kvelan::graphics
