// Internals shared by the device's source files: the one device instance and the pixel, span and
// line primitives every drawing function is built from.
#pragma once

#include <cstdint>

#include "graphics/device.h"

namespace kvelan::graphics::detail {

// What the device needs of the current stroke font besides the block pointer in DeviceState.
struct StrokeFontRefs {
  int count = 0;
  int firstCode = 0;
  const uint8_t* offsets = nullptr;  // 16-bit offsets, one per character
  const uint8_t* strokes = nullptr;  // start of the stroke data
};

struct Device {
  DeviceState state{};
  StrokeFontRefs stroke{};
  platform::Surface surface{};
};

// The one device of the program, reached inline from the drawing loops.
extern Device Instance;
inline Device& TheDevice() { return Instance; }

// --- Pixel writes under the raster operation ----------------------------------------------------
inline void Combine(uint8_t& dst, uint8_t bits, uint8_t mask, uint8_t op) {
  switch (op) {
    case kReplace:
      dst = static_cast<uint8_t>((dst & ~mask) | (bits & mask));
      break;
    case kAnd:
      dst = static_cast<uint8_t>(dst & (bits | ~mask));
      break;
    case kOr:
      dst = static_cast<uint8_t>(dst | (bits & mask));
      break;
    default:
      dst = static_cast<uint8_t>(dst ^ (bits & mask));
      break;
  }
}

// All eight bits of plane `plane` for a pixel of `colour`.
constexpr uint8_t PlaneBits(uint8_t colour, int plane) {
  return (colour >> plane) & 1 ? 0xFF : 0x00;
}

// Writes `colour` under the raster operation to the pixels of byte `offset` selected by `mask`.
void WriteMasked(int offset, uint8_t mask, uint8_t colour);

bool InsideClip(int x, int y);
void PlotClipped(int x, int y, uint8_t colour);

// Row y, columns x1..x2 (already on the screen), in `colour`; `pattern` (32 rows of 4 bytes) or
// null for solid.
void WriteSpan(int y, int x1, int x2, uint8_t colour, const uint8_t* pattern);
// The same, cut to the clip window first.
void WriteSpanClipped(int y, int x1, int x2, uint8_t colour, const uint8_t* pattern);

// The device line in the drawing colour from (sx, sy) to (ex, ey), absolute, end point plotted
// twice.
void Line(int sx, int sy, int ex, int ey);

// --- Drawing functions (device_draw.cpp)
// ----------------------------------------------------------
void FillScreen(uint16_t colour);
void ClearClipWindow(uint16_t fill, uint16_t frame);
void DrawLineTo(int16_t x, int16_t y);
void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void FrameBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawCircleOutline(int16_t cx, int16_t cy, uint16_t radius);
void DrawDisc(int16_t cx, int16_t cy, uint16_t radius);
void DrawPicture(const uint8_t* block);

// --- Text (device_text.cpp)
// ------------------------------------------------------------------------
void UseRomFont();
void UseBitmapFont(uint16_t height, const uint8_t* glyphs);
void SetTextStyle(const DeviceArgs& args);
void DrawString(const uint8_t* counted);

}  // namespace kvelan::graphics::detail
