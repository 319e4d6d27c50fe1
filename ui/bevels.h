// The three bevel frames: single-pixel lines on the edge of a rectangle; the inside is not
// touched, and the top-right and bottom-left corner pixels are left as they were.
#pragma once

#include "graphics/unit.h"

namespace kvelan::ui {

using graphics::Rect;

void RaisedBevel(const Rect& r);
void SunkenBevel(const Rect& r);
// The sunken bevel with a black inner line along its top and left.
void DeepSunkenBevel(const Rect& r);

// True when x1 < px < x2 and y1 < py < y2: the edges themselves are outside.
constexpr bool PointInRect(const Rect& r, int px, int py) {
  return r.x1 < px && px < r.x2 && r.y1 < py && py < r.y2;
}

}  // namespace kvelan::ui
