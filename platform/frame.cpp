/*
 * Turns a surface of four bit planes into 32-bit pixels by table lookup and lays the pointer over
 * the result. The tables are built at compile time: one turns a plane byte into eight pixel bytes,
 * another turns two colour indices into two finished pixels. ComposeFrame writes the background
 * first and the pointer last, taking the pointer's state as a plain value from LookOf. The caller
 * owns the frame buffer, which must have room for kFramePixels pixels.
 */
#include "platform/frame.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/png.h"

namespace kvelan::platform {

namespace {

// Byte k of the entry is bit 7 - k of the index: one plane byte spread over eight pixels.
constexpr std::array<uint64_t, 256> MakeSpread() {
  std::array<uint64_t, 256> table{};
  for (int b = 0; b < 256; ++b)
    for (int k = 0; k < 8; ++k) table[b] |= static_cast<uint64_t>((b >> (7 - k)) & 1) << (8 * k);
  return table;
}
constexpr std::array<uint64_t, 256> kSpread = MakeSpread();

constexpr std::array<uint32_t, 16> MakeColours() {
  std::array<uint32_t, 16> colours{};
  for (int i = 0; i < 16; ++i) colours[i] = 0xFF000000u | kPalette[i];
  return colours;
}
constexpr std::array<uint32_t, 16> kColours = MakeColours();

// Two neighbouring pixels at once: entry (right << 4 | left) holds both colours, left first in
// memory.
constexpr std::array<uint64_t, 256> MakePairs() {
  std::array<uint64_t, 256> pairs{};
  for (int i = 0; i < 256; ++i)
    pairs[i] = uint64_t{kColours[i & 15]} | uint64_t{kColours[i >> 4]} << 32;
  return pairs;
}
constexpr std::array<uint64_t, 256> kPairs = MakePairs();

// X outline (black), . face (white), blank transparent.
constexpr const char* kArrow[kPointerSize] = {
    "X               ", "XX              ", "X.X             ", "X..X            ",
    "X...X           ", "X....X          ", "X.....X         ", "X......X        ",
    "X.......X       ", "X........X      ", "X.....XXXXX     ", "X..X..X         ",
    "X.X X..X        ", "XX  X..X        ", "X    X..X       ", "      XX        "};

}  // namespace

uint32_t FrameColour(int index) { return kColours[index & 15]; }

void ConvertSurface(const Surface& surface, uint32_t* frame) {
  for (int offset = 0; offset < kPlaneBytes; ++offset) {
    // Each spread byte is 0 or 1, so shifts up to 3 never cross into the next pixel. With 0x80 in
    // planes 0 and 2 and zero in the others, byte 0 becomes 1 | 4 = 5, the index of the leftmost
    // pixel.
    const uint64_t indices =
        kSpread[surface.planes[0][offset]] | kSpread[surface.planes[1][offset]] << 1 |
        kSpread[surface.planes[2][offset]] << 2 | kSpread[surface.planes[3][offset]] << 3;
    uint32_t* out = frame + offset * 8;
    for (int pair = 0; pair < 4; ++pair) {
      const uint64_t two = indices >> (16 * pair);
      // Closes the gap between two index bytes: left 5 and right 12 arrive as 0x0C05 and give
      // entry 0xC5. The masks drop the pixels further right.
      const uint64_t colours = kPairs[(two & 0x0F) | ((two >> 4) & 0xF0)];
      std::memcpy(out + 2 * pair, &colours, sizeof colours);
    }
  }
}

void DrawPointer(uint32_t* frame, int x, int y) {
  for (int row = 0; row < kPointerSize; ++row) {
    const int py = y + row;
    if (py < 0 || py >= kScreenHeight) continue;
    for (int col = 0; col < kPointerSize; ++col) {
      const int px = x + col;
      const char cell = kArrow[row][col];
      // Clipping is per pixel; without the column test, a pointer over the right edge would
      // continue at the start of the next row.
      if (px < 0 || px >= kScreenWidth || cell == ' ') continue;
      frame[py * kScreenWidth + px] = cell == 'X' ? kColours[0] : kColours[15];
    }
  }
}

PointerLook LookOf(const PointerDriver& pointer) {
  // A hidden pointer gives the default look whatever its position, so moving it while hidden makes
  // no difference between two looks.
  if (!pointer.Visible()) return {};
  return {true, pointer.X(), pointer.Y()};
}

void ComposeFrame(const Surface* surface, const PointerLook& pointer, uint32_t* frame) {
  if (surface) ConvertSurface(*surface, frame);
  else std::fill_n(frame, kFramePixels, FrameColour(0));
  if (pointer.visible) DrawPointer(frame, pointer.x, pointer.y);
}

}  // namespace kvelan::platform
