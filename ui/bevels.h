// The three bevel frames: single-pixel lines on the edge of (x1, y1)-(x2, y2); the inside is
// not touched, and the top-right and bottom-left corner pixels are left as they were.
#pragma once

#include <cstdint>

namespace kvelan::ui {

// Coordinates are 16-bit throughout; sums of them are narrowed back with this.
constexpr int16_t I16(int v) { return static_cast<int16_t>(v); }

void RaisedBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void SunkenBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The sunken bevel with a black inner line along its top and left.
void DeepSunkenBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// True when x1 < px < x2 and y1 < py < y2: the edges themselves are outside.
constexpr bool PointInRect(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t px,
                           int16_t py) {
  return x1 < px && px < x2 && y1 < py && py < y2;
}

}  // namespace kvelan::ui
