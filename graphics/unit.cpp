// The graphics unit: the operations the screens draw with, each a colour and one or two device
// calls, plus the PictureBlock header helpers.
#include "graphics/unit.h"

#include <algorithm>
#include <array>

#include "platform/bytes.h"

namespace kvelan::graphics {

namespace {

// The one narrowing of coordinates: an int becomes a 16-bit argument slot.
uint16_t Slot(int v) { return static_cast<uint16_t>(v); }

// Arguments a function doesn't use go out as 0 or null. The cast only fits the pointer to
// DeviceArgs: fonts, patterns, texts and pictures arrive here as const data, so a device function
// must not write through it.
void Call(uint8_t function, uint16_t a = 0, uint16_t b = 0, uint16_t c = 0, uint16_t d = 0,
          const void* p = nullptr) {
  DeviceArgs args{a, b, c, d, const_cast<void*>(p)};
  GraphicsEntry(function, args);
}

// A length-prefixed copy of up to 255 characters, as DrawString takes it.
std::array<uint8_t, 256> Counted(std::string_view text) {
  std::array<uint8_t, 256> counted{};
  // Cutting at 255 keeps the length byte true to the text; a length of 300 would wrap to 44.
  const std::size_t length = std::min<std::size_t>(text.size(), 255);
  counted[0] = static_cast<uint8_t>(length);
  std::copy_n(text.begin(), length, counted.begin() + 1);
  return counted;
}

}  // namespace

namespace dev {
void FillScreen(uint16_t colour) { Call(fn::FillScreen, colour); }
void SetClipWindow(int x1, int y1, int x2, int y2) {
  Call(fn::SetClipWindow, Slot(x1), Slot(y1), Slot(x2), Slot(y2));
}
void SetClipWindow(const Rect& r) { SetClipWindow(r.x1, r.y1, r.x2, r.y2); }
void ClearClipWindow(uint16_t fill, uint16_t frame) { Call(fn::ClearClipWindow, fill, frame); }
void SetDrawColor(uint8_t colour) { Call(fn::SetDrawColor, colour); }
void SetPenPosition(int x, int y) { Call(fn::SetPenPosition, Slot(x), Slot(y)); }
void DrawLineTo(int x, int y) { Call(fn::DrawLineTo, Slot(x), Slot(y)); }
void SetFillAttributes(uint16_t colour, const uint8_t* pattern) {
  Call(fn::SetFillAttributes, colour, 0, 0, 0, pattern);
}
void FillBox(int x1, int y1, int x2, int y2) {
  Call(fn::FillBox, Slot(x1), Slot(y1), Slot(x2), Slot(y2));
}
void FrameBox(int x1, int y1, int x2, int y2) {
  Call(fn::FrameBox, Slot(x1), Slot(y1), Slot(x2), Slot(y2));
}
void UseBitmapFont(uint16_t glyphHeight, const uint8_t* glyphs) {
  Call(fn::UseBitmapFont, glyphHeight, 0, 0, 0, glyphs);
}
void SetTextStyle(uint16_t xScale, uint16_t yScale, uint16_t angle, uint8_t slant,
                  const uint8_t* font) {
  Call(fn::SetTextStyle, xScale, yScale, angle, slant, font);
}
void DrawString(std::string_view cp866) {
  // The copy is a local, so its pointer is valid only until this function returns.
  const auto counted = Counted(cp866);
  Call(fn::DrawString, 0, 0, 0, 0, counted.data());
}
void SetRasterOp(uint8_t op) { Call(fn::SetRasterOp, op); }
}  // namespace dev

void EnterGraphics() {
  Call(fn::SelectMode, 2);
  // With the window's corner at (0, 0), window-relative coordinates equal screen coordinates.
  dev::SetClipWindow(kWholeScreen);
}

void LeaveGraphics() { Call(fn::SelectMode, 0); }

void VerticalLine(int x, int y1, int y2, uint8_t colour) { LineBetween(x, y1, x, y2, colour); }

void HorizontalLine(int y, int x1, int x2, uint8_t colour) { LineBetween(x1, y, x2, y, colour); }

void OutlineRect(int x1, int y1, int x2, int y2, uint8_t colour) {
  dev::SetDrawColor(colour);
  dev::FrameBox(x1, y1, x2, y2);
}

void OutlineRect(const Rect& r, uint8_t colour) { OutlineRect(r.x1, r.y1, r.x2, r.y2, colour); }

// Sets both the draw and the fill colour and restores neither, so a caller that relies on earlier
// ones must set them again.
void SolidRect(int x1, int y1, int x2, int y2, uint8_t colour) {
  dev::SetDrawColor(colour);
  UseFillColor(colour);
  dev::FillBox(x1, y1, x2, y2);
}

void SolidRect(const Rect& r, uint8_t colour) { SolidRect(r.x1, r.y1, r.x2, r.y2, colour); }

// Position and colour have to be set before the string is drawn, since the draw call carries only
// the text.
void TextAt(int x, int y, std::string_view cp866, uint8_t colour) {
  const auto counted = Counted(cp866);
  dev::SetPenPosition(x, y);
  dev::SetDrawColor(colour);
  Call(fn::DrawString, 0, 0, 0, 0, counted.data());
}

// The pen must be at the start point before DrawLineTo, which takes only the end point.
// VerticalLine and HorizontalLine end up here, so they change the pen position and draw colour as
// well.
void LineBetween(int x1, int y1, int x2, int y2, uint8_t colour) {
  dev::SetDrawColor(colour);
  dev::SetPenPosition(x1, y1);
  dev::DrawLineTo(x2, y2);
}

void UseFillColor(uint8_t colour) { dev::SetFillAttributes(colour, nullptr); }

// The block's length is not passed on, so the header in its first eight bytes must match the plane
// data behind it.
void DrawPicture(const uint8_t* block) { Call(fn::DrawPicture, 0, 0, 0, 0, block); }

void DrawDisc(int cx, int cy, int radius) { Call(fn::DrawDisc, Slot(cx), Slot(cy), Slot(radius)); }

void SetTextOpaque(bool opaque) { Call(fn::SetTextOpaque, opaque ? 1 : 0); }

void WaitVerticalRetrace() { Call(fn::WaitVerticalRetrace); }

// The words are read as signed, so FF FF gives -1 and a caller such as PictogramFits can reject
// negative corners. The bytes 58 02 give 600.
BlockRect GetBlockRect(const uint8_t* block) {
  return {ReadLe<int16_t>(block), ReadLe<int16_t>(block + 2), ReadLe<int16_t>(block + 4),
          ReadLe<int16_t>(block + 6)};
}

void SetBlockRect(uint8_t* block, int x1, int y1, int x2, int y2) {
  const int words[] = {x1, y1, x2, y2};
  // Slot also fixes the width of each write at two bytes. Passing the int itself would write four,
  // and the last word would spill over bytes 8 and 9, the start of the plane data.
  for (int i = 0; i < 4; ++i) WriteLe(block + 2 * i, Slot(words[i]));
}

}  // namespace kvelan::graphics
