// The device's drawing: pixel and span primitives, lines, boxes, circles, discs and pictures.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graphics/device_core.h"
#include "platform/bytes.h"

namespace kvelan::graphics::detail {

namespace {

constexpr int kRow = platform::kBytesPerRow;

struct Box {
  int x1, y1, x2, y2;
};

DeviceState& S() { return TheDevice().state; }
uint8_t* Plane(int plane) { return TheDevice().surface.planes[plane]; }

// Bit 7 is the leftmost pixel of a byte. For x = 10, the third pixel of byte 1, LeftMask is 0x3F
// (pixels 10..15), RightMask 0xE0 (8..10) and PixelMask 0x20.
uint8_t LeftMask(int x) { return static_cast<uint8_t>(0xFF >> (x & 7)); }
uint8_t RightMask(int x) { return static_cast<uint8_t>(0xFF << (7 - (x & 7))); }
uint8_t PixelMask(int x) { return static_cast<uint8_t>(0x80 >> (x & 7)); }

void PlotUnclipped(int x, int y, uint8_t colour) {
  WriteMasked(y * kRow + x / 8, PixelMask(x), colour);
}

const uint8_t* FillPattern() { return S().patternedFill ? S().fillPattern : nullptr; }

// Whole middle bytes of a row in one plane.
void WriteMiddle(uint8_t* row, int first, int last, uint8_t bits, const uint8_t* patternRow,
                 uint8_t op) {
  if (patternRow == nullptr && op == kReplace) {
    // When the two edge bytes are neighbours, last is first - 1 and the count is 0.
    std::memset(row + first, bits, static_cast<std::size_t>(last - first + 1));
    return;
  }
  for (int b = first; b <= last; ++b)
    Combine(row[b], bits, patternRow ? patternRow[b & 3] : 0xFF, op);
}

// A rectangle already on the screen, plane by plane: edge bytes masked, middle bytes whole.
void WriteRect(const Box& b, uint8_t colour, const uint8_t* pattern) {
  const uint8_t op = S().rasterOp;
  if (b.x1 == 0 && b.x2 == S().width - 1 && pattern == nullptr && op == kReplace) {
    // Whole rows are one run of display memory per plane.
    for (int plane = 0; plane < 4; ++plane)
      std::memset(Plane(plane) + b.y1 * kRow, PlaneBits(colour, plane),
                  static_cast<std::size_t>(b.y2 - b.y1 + 1) * kRow);
    return;
  }
  // Columns 10..29 give b1 = 1 and b2 = 3: byte 1 is masked with 0x3F, byte 2 is whole and byte 3
  // is masked with 0xFC.
  const int b1 = b.x1 / 8, b2 = b.x2 / 8;
  for (int plane = 0; plane < 4; ++plane) {
    const uint8_t bits = PlaneBits(colour, plane);
    for (int y = b.y1; y <= b.y2; ++y) {
      uint8_t* row = Plane(plane) + y * kRow;
      // The pattern row follows the screen row, not the box, so the patterns of neighbouring boxes
      // join without a seam. A zero bit in it leaves the pixel untouched.
      const uint8_t* patternRow = pattern ? pattern + (y % 32) * 4 : nullptr;
      const auto patternMask = [&](int at) {
        return patternRow ? patternRow[at & 3] : uint8_t{0xFF};
      };
      // Both masks have to go into one write: with two, pixels outside x1..x2 would be written and
      // XOR would change the shared ones twice.
      if (b1 == b2) {
        Combine(row[b1], bits, LeftMask(b.x1) & RightMask(b.x2) & patternMask(b1), op);
        continue;
      }
      Combine(row[b1], bits, LeftMask(b.x1) & patternMask(b1), op);
      WriteMiddle(row, b1 + 1, b2 - 1, bits, patternRow, op);
      Combine(row[b2], bits, RightMask(b.x2) & patternMask(b2), op);
    }
  }
}

}  // namespace

void WriteMasked(int offset, uint8_t mask, uint8_t colour) {
  const uint8_t op = S().rasterOp;
  for (int plane = 0; plane < 4; ++plane)
    Combine(Plane(plane)[offset], PlaneBits(colour, plane), mask, op);
}

bool InsideClip(int x, int y) {
  const DeviceState& s = S();
  return x >= s.clipXmin && x <= s.clipXmax && y >= s.clipYmin && y <= s.clipYmax;
}

void PlotClipped(int x, int y, uint8_t colour) {
  if (InsideClip(x, y)) PlotUnclipped(x, y, colour);
}

void WriteSpan(int y, int x1, int x2, uint8_t colour, const uint8_t* pattern) {
  WriteRect({x1, y, x2, y}, colour, pattern);
}

void WriteSpanClipped(int y, int x1, int x2, uint8_t colour, const uint8_t* pattern) {
  const DeviceState& s = S();
  if (y < s.clipYmin || y > s.clipYmax) return;
  x1 = std::max<int>(x1, s.clipXmin);
  x2 = std::min<int>(x2, s.clipXmax);
  if (x1 <= x2) WriteSpan(y, x1, x2, colour, pattern);
}

void Line(int sx, int sy, int ex, int ey) {
  const uint8_t colour = S().drawColour;
  // Every point lies in the box spanned by the ends, so two ends inside need no per-point test.
  const bool clip = !(InsideClip(sx, sy) && InsideClip(ex, ey));
  const auto plot = [&](int x, int y) {
    clip ? PlotClipped(x, y, colour) : PlotUnclipped(x, y, colour);
  };
  const int dx = ex - sx, dy = ey - sy;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  const int dmaj = xMajor ? std::abs(dx) : std::abs(dy);
  const int dmin = xMajor ? std::abs(dy) : std::abs(dx);
  const int stepX = dx < 0 ? -1 : 1, stepY = dy < 0 ? -1 : 1;
  // e decides between a straight and a diagonal step, and a tie (e = 0) goes diagonally. From (0,
  // 0) to (4, 2) e starts at 0 and the points are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
  int e = 2 * dmin - dmaj, x = sx, y = sy;
  for (int i = 0; i <= dmaj; ++i) {
    plot(x, y);
    if (e < 0) {
      (xMajor ? x : y) += xMajor ? stepX : stepY;
      e += 2 * dmin;
    } else {
      x += stepX;
      y += stepY;
      e += 2 * dmin - 2 * dmaj;
    }
  }
  // The loop has already reached the end point, so under XOR this second write turns that pixel
  // back to its former colour.
  plot(ex, ey);
}

// Ignores the clip window, the raster operation and the fill pattern; bits of the colour above the
// low four have no effect.
void FillScreen(uint16_t colour) {
  if (colour == kLeaveOut) return;
  for (int plane = 0; plane < 4; ++plane)
    std::memset(Plane(plane), PlaneBits(static_cast<uint8_t>(colour), plane),
                platform::kPlaneBytes);
}

namespace {

// The frame one pixel outside the clip window; an edge that would fall off the screen is left out.
void FrameClipWindow(uint8_t colour) {
  const DeviceState& s = S();
  const int left = s.clipXmin - 1, top = s.clipYmin - 1;
  const int right = s.clipXmax + 1, bottom = s.clipYmax + 1;
  const bool drawLeft = left >= 0, drawTop = top >= 0;
  const bool drawRight = right <= s.width - 1, drawBottom = bottom <= s.height - 1;
  const int x1 = std::max(left, 0), y1 = std::max(top, 0);
  const int x2 = std::min<int>(right, s.width - 1), y2 = std::min<int>(bottom, s.height - 1);
  if (x1 > x2 || y1 > y2) return;
  if (drawTop) WriteSpan(y1, x1, x2, colour, nullptr);
  if (drawBottom && y2 != y1) WriteSpan(y2, x1, x2, colour, nullptr);
  // The vertical runs leave out the rows the horizontal ones wrote, so XOR changes each pixel once.
  const int first = drawTop ? y1 + 1 : y1, last = drawBottom ? y2 - 1 : y2;
  for (int y = first; y <= last; ++y) {
    if (drawLeft) PlotUnclipped(x1, y, colour);
    if (drawRight && x2 != x1) PlotUnclipped(x2, y, colour);
  }
}

}  // namespace

void ClearClipWindow(uint16_t fill, uint16_t frame) {
  if (frame != kLeaveOut) FrameClipWindow(static_cast<uint8_t>(frame & 0x0F));
  // The fill is solid whatever the fill pattern, but obeys the raster operation.
  if (fill == kLeaveOut) return;
  const DeviceState& s = S();
  if (s.clipXmin <= s.clipXmax && s.clipYmin <= s.clipYmax)
    WriteRect({s.clipXmin, s.clipYmin, s.clipXmax, s.clipYmax}, static_cast<uint8_t>(fill & 0x0F),
              nullptr);
}

void DrawLineTo(int16_t x, int16_t y) {
  DeviceState& s = S();
  const int sx = s.penX, sy = s.penY;
  const int ex = s.clipXmin + x, ey = s.clipYmin + y;
  // The pen moves to the end point even if that lies outside the window, so a chain of lines keeps
  // its shape.
  s.penX = static_cast<int16_t>(ex);
  s.penY = static_cast<int16_t>(ey);
  Line(sx, sy, ex, ey);
}

namespace {

// Corners sorted and moved from clip-window to screen coordinates.
Box AbsoluteBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const DeviceState& s = S();
  return {s.clipXmin + std::min(x1, x2), s.clipYmin + std::min(y1, y2),
          s.clipXmin + std::max(x1, x2), s.clipYmin + std::max(y1, y2)};
}

}  // namespace

void FillBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const DeviceState& s = S();
  Box b = AbsoluteBox(x1, y1, x2, y2);
  // AbsoluteBox has sorted the corners, so each side can be cut on its own; a box outside the
  // window ends up with a side past its opposite and is dropped.
  b.x1 = std::max<int>(b.x1, s.clipXmin);
  b.y1 = std::max<int>(b.y1, s.clipYmin);
  b.x2 = std::min<int>(b.x2, s.clipXmax);
  b.y2 = std::min<int>(b.y2, s.clipYmax);
  if (b.x1 <= b.x2 && b.y1 <= b.y2) WriteRect(b, s.fillColour, FillPattern());
}

void FrameBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const Box b = AbsoluteBox(x1, y1, x2, y2);
  // Corners belong to two lines and end points are written twice, so under XOR a box wider and
  // higher than one pixel keeps its top left and bottom right corners unchanged while the other
  // two change. Drawing the same frame again under XOR restores the screen.
  Line(b.x1, b.y1, b.x2, b.y1);
  Line(b.x1, b.y2, b.x2, b.y2);
  Line(b.x1, b.y1, b.x1, b.y2);
  Line(b.x2, b.y1, b.x2, b.y2);
}

namespace {

// Walks one quadrant of the circle (an ellipse at other aspect pairs) from (0, ry) until y = 0,
// calling onStep(x, y) after every step.
template <typename OnStep>
void WalkQuadrant(int ry, OnStep onStep) {
  // err holds a*x*x + b*y*y - b*ry*ry; ex, ey and exy are its values after a step in x, a step
  // towards y = 0, or both. The smallest in absolute value wins, the diagonal losing ties. For ry
  // = 5 with square pixels onStep gets (1, 5), (2, 5), (3, 4), (4, 3), (5, 2), (5, 1), (5, 0).
  const int32_t a = S().aspectX * S().aspectX, b = S().aspectY * S().aspectY;
  int32_t err = 0;
  int x = 0, y = ry;
  while (y > 0) {
    const int32_t ex = err + (2 * x + 1) * a;
    const int32_t ey = err + (1 - 2 * y) * b;
    const int32_t exy = ex + ey - err;
    if (std::abs(ex) <= std::abs(ey)) {
      ++x;
      if (std::abs(ex) <= std::abs(exy)) {
        err = ex;
      } else {
        --y;
        err = exy;
      }
    } else {
      --y;
      if (std::abs(ey) <= std::abs(exy)) {
        err = ey;
      } else {
        ++x;
        err = exy;
      }
    }
    onStep(x, y);
  }
}

// The radius as the device counts it: absolute value, low 14 bits.
int CircleRadius(uint16_t radius) {
  // 0xFFFD is -3 and gives radius 3; 0x4000 has none of the low 14 bits set and gives 0, for which
  // the callers draw nothing.
  return std::abs(static_cast<int>(static_cast<int16_t>(radius))) & 0x3FFF;
}

// The radius is measured across: at 31:40 a radius of 40 gives 31 rows, and the division drops any
// fraction.
int VerticalHalfAxis(int r) { return r * S().aspectX / S().aspectY; }

void Outline(int cx, int cy, int r) {
  const int ry = VerticalHalfAxis(r);
  const uint8_t colour = S().drawColour;
  // WalkQuadrant does not report its starting point (0, ry), so the top and bottom points are
  // plotted here.
  PlotClipped(cx, cy + ry, colour);
  PlotClipped(cx, cy - ry, colour);
  WalkQuadrant(ry, [&](int x, int y) {
    PlotClipped(cx + x, cy + y, colour);
    PlotClipped(cx - x, cy + y, colour);
    PlotClipped(cx - x, cy - y, colour);
    PlotClipped(cx + x, cy - y, colour);
  });
}

}  // namespace

void DrawCircleOutline(int16_t cx, int16_t cy, uint16_t radius) {
  const int r = CircleRadius(radius);
  if (r == 0) return;
  Outline(S().clipXmin + cx, S().clipYmin + cy, r);
}

void DrawDisc(int16_t cx, int16_t cy, uint16_t radius) {
  const int r = CircleRadius(radius);
  if (r == 0) return;
  const int x0 = S().clipXmin + cx, y0 = S().clipYmin + cy;
  const uint8_t colour = S().fillColour;
  // Steps along one row repeat it with a wider span, so pixels may be written more than once. The
  // outline comes last, in the drawing colour, over the ends of the spans.
  WalkQuadrant(VerticalHalfAxis(r), [&](int x, int y) {
    WriteSpanClipped(y0 + y, x0 - x, x0 + x, colour, FillPattern());
    WriteSpanClipped(y0 - y, x0 - x, x0 + x, colour, FillPattern());
  });
  Outline(x0, y0, r);
}

namespace {

// One picture row into one plane's screen row; the edge masks keep the screen's bits outside
// x1..x2.
void CopyRow(uint8_t* dst, const uint8_t* src, int n, uint8_t leftMask, uint8_t rightMask) {
  const uint8_t op = S().rasterOp;
  if (n == 1) {
    Combine(dst[0], src[0], leftMask & rightMask, op);
    return;
  }
  Combine(dst[0], src[0], leftMask, op);
  if (op == kReplace) {
    // With n = 2 there is no middle and the count is 0.
    std::memcpy(dst + 1, src + 1, static_cast<std::size_t>(n - 2));
  } else {
    for (int i = 1; i < n - 1; ++i) Combine(dst[i], src[i], 0xFF, op);
  }
  Combine(dst[n - 1], src[n - 1], rightMask, op);
}

}  // namespace

void DrawPicture(const uint8_t* block) {
  if (block == nullptr) return;
  // The block starts with four 16-bit corners in screen coordinates, not relative to the clip
  // window, and must hold 8 + 4 * rows * n bytes.
  const int x1 = ReadLe<int16_t>(block), y1 = ReadLe<int16_t>(block + 2);
  const int x2 = ReadLe<int16_t>(block + 4), y2 = ReadLe<int16_t>(block + 6);
  // Pictures are not clipped; one that would leave the screen is refused whole.
  if (x1 < 0 || y1 < 0 || x2 < x1 || y2 < y1 || x2 >= S().width || y2 >= S().height) return;
  // n counts the bytes a row touches: columns 10..29 take 3. The data already sits at the bit
  // position of x1 within its byte, so nothing is shifted.
  const int rows = y2 - y1 + 1, n = x2 / 8 - x1 / 8 + 1;
  const bool fullWidth = x1 == 0 && x2 == S().width - 1 && S().rasterOp == kReplace;
  const uint8_t* data = block + 8;
  // Planes are stored from 3 down to 0. Full-width rows follow one another both in the block and
  // on the surface, so one copy moves a whole plane.
  for (int plane = 3; plane >= 0; --plane) {
    uint8_t* dst = Plane(plane) + y1 * kRow + x1 / 8;
    if (fullWidth) {
      std::memcpy(dst, data, static_cast<std::size_t>(rows) * kRow);
      data += rows * kRow;
      continue;
    }
    for (int r = 0; r < rows; ++r, dst += kRow, data += n)
      CopyRow(dst, data, n, LeftMask(x1), RightMask(x2));
  }
}

}  // namespace kvelan::graphics::detail
