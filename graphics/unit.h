// The graphics unit: the operations every screen draws with, thin wrappers over the device
// functions they need, and the PictureBlock helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "graphics/device.h"

namespace kvelan::graphics {

// --- Coordinates ---------------------------------------------------------------------------------
// Above the device coordinates are plain ints; the graphics unit narrows them to the device's
// 16-bit argument slots.

// An inclusive rectangle of screen pixels.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

inline constexpr int kScreenRight = 639, kScreenBottom = 479;
inline constexpr Rect kWholeScreen{0, 0, kScreenRight, kScreenBottom};

// The rectangle moved d pixels inwards on every side (outwards when d is negative).
constexpr Rect Inset(const Rect& r, int d) { return {r.x1 + d, r.y1 + d, r.x2 - d, r.y2 - d}; }

// --- Graphics-unit operations --------------------------------------------------------------------
void EnterGraphics();  // SelectMode 2, then the clip window on the whole screen
void LeaveGraphics();  // SelectMode 0: back to text
void VerticalLine(int x, int y1, int y2, uint8_t colour);
void HorizontalLine(int y, int x1, int x2, uint8_t colour);
void OutlineRect(int x1, int y1, int x2, int y2, uint8_t colour);
void OutlineRect(const Rect& r, uint8_t colour);
void SolidRect(int x1, int y1, int x2, int y2, uint8_t colour);
void SolidRect(const Rect& r, uint8_t colour);
void TextAt(int x, int y, std::string_view cp866, uint8_t colour);  // up to 255 chars
void LineBetween(int x1, int y1, int x2, int y2, uint8_t colour);
void UseFillColor(uint8_t colour);
void DrawPicture(const uint8_t* block);
void DrawDisc(int cx, int cy, int radius);
void SetTextOpaque(bool opaque);
void WaitVerticalRetrace();

// --- Direct device calls
// ----------------------------------------------------------------------------
namespace dev {
void FillScreen(uint16_t colour);
void SetClipWindow(int x1, int y1, int x2, int y2);
void SetClipWindow(const Rect& r);
void ClearClipWindow(uint16_t fill, uint16_t frame);
void SetDrawColor(uint8_t colour);
void SetPenPosition(int x, int y);                                // relative to the clip window
void DrawLineTo(int x, int y);                                    // relative to the clip window
void SetFillAttributes(uint16_t colour, const uint8_t* pattern);  // pattern may be null
void FillBox(int x1, int y1, int x2, int y2);                     // relative
void FrameBox(int x1, int y1, int x2, int y2);                    // relative
void UseBitmapFont(uint16_t glyphHeight, const uint8_t* glyphs);
// slant: 0 upright, 1 slanted, 255 unchanged; font may be null (unchanged).
void SetTextStyle(uint16_t xScale, uint16_t yScale, uint16_t angle, uint8_t slant,
                  const uint8_t* font);
void DrawString(std::string_view cp866);  // up to 255 characters
void SetRasterOp(uint8_t op);
}  // namespace dev

// --- PictureBlock: 8-byte placement header (x1, y1, x2, y2), then planes 3, 2, 1, 0
// -----------------
struct BlockRect {
  int16_t x1, y1, x2, y2;
};
constexpr std::size_t BlockBytesPerRow(int x1, int x2) { return x2 / 8 - x1 / 8 + 1; }
constexpr std::size_t PictureBlockSize(int rows, int bytesPerRow) {
  return 8 + 4 * static_cast<std::size_t>(rows) * bytesPerRow;
}
BlockRect GetBlockRect(const uint8_t* block);
void SetBlockRect(uint8_t* block, int x1, int y1, int x2, int y2);

}  // namespace kvelan::graphics
