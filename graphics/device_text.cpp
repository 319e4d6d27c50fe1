// The device's fonts and text: 8-pixel-wide bitmap fonts and stroke fonts.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "graphics/device_core.h"
#include "platform/bytes.h"

namespace kvelan::graphics::detail {

namespace {

DeviceState& S() { return TheDevice().state; }

// round(16384 * sin k) for k = 0..90 degrees.
constexpr std::array<int32_t, 91> kSine = {
    0,     286,   572,   857,   1143,  1428,  1713,  1997,  2280,  2563,  2845,  3126,  3406,
    3686,  3964,  4240,  4516,  4790,  5063,  5334,  5604,  5872,  6138,  6402,  6664,  6924,
    7182,  7438,  7692,  7943,  8192,  8438,  8682,  8923,  9162,  9397,  9630,  9860,  10087,
    10311, 10531, 10749, 10963, 11174, 11381, 11585, 11786, 11982, 12176, 12365, 12551, 12733,
    12911, 13085, 13255, 13421, 13583, 13741, 13894, 14044, 14189, 14330, 14466, 14598, 14726,
    14849, 14968, 15082, 15191, 15296, 15396, 15491, 15582, 15668, 15749, 15826, 15897, 15964,
    16026, 16083, 16135, 16182, 16225, 16262, 16294, 16322, 16344, 16362, 16374, 16382, 16384};

// Takes 0..360 degrees; the table covers the first quadrant and the others are mirrored from it.
// Sine(200) is -kSine[20] = -5604.
int32_t Sine(int degrees) {
  if (degrees <= 90) return kSine[degrees];
  if (degrees <= 180) return kSine[180 - degrees];
  if (degrees <= 270) return -kSine[degrees - 180];
  return -kSine[360 - degrees];
}
int32_t Cosine(int degrees) { return Sine((degrees + 90) % 360); }

// n / d rounded to the nearest integer, halves away from zero; d > 0.
int32_t RoundDiv(int32_t n, int32_t d) {
  // For -5 / 2 this is (2 * 5 + 2) / 4 = 3, and the sign put back gives -3.
  const int32_t q = (2 * std::abs(n) + d) / (2 * d);
  return n < 0 ? -q : q;
}

// Plain division would round towards zero; here -3 gives -2.
int FloorHalf(int v) { return v >= 0 ? v / 2 : -((1 - v) / 2); }

// Bit 7 is a flag of the stroke commands and is masked off; bit 6 is the sign, so the range is
// -64..63 and 0x7F is -1.
int Signed7(uint8_t b) { return (b & 0x40) ? (b & 0x7F) - 128 : b & 0x7F; }

// --- Bitmap fonts
// ---------------------------------------------------------------------------------

// The planes and the per-plane ink and paper bits of the current colours, fixed for one string.
struct GlyphWriter {
  uint8_t* planes[4];
  uint8_t ink[4], paper[4];
  uint8_t op;
  bool opaque;

  GlyphWriter() : op(S().rasterOp), opaque(S().textOpaque) {
    for (int plane = 0; plane < 4; ++plane) {
      planes[plane] = TheDevice().surface.planes[plane];
      ink[plane] = PlaneBits(S().drawColour, plane);
      paper[plane] = PlaneBits(S().fillColour, plane);
    }
  }

  // `glyphBits` are the one bits, `cellMask` the cell's pixels in this byte.
  void Byte(int offset, uint8_t glyphBits, uint8_t cellMask) const {
    // Without opaque text the mask is the glyph itself, so the paper pixels keep what is on the
    // screen.
    const uint8_t mask = opaque ? cellMask : glyphBits;
    for (int plane = 0; plane < 4; ++plane) {
      const auto bits =
          static_cast<uint8_t>((ink[plane] & glyphBits) | (paper[plane] & ~glyphBits));
      Combine(planes[plane][offset], bits, mask, op);
    }
  }

  // At x = 10 the shift is 2: the first byte gets row >> 2 under mask 0x3F and the next one row <<
  // 6 under 0xC0. It does not test the clip window; DrawGlyph calls it for cells whose columns all
  // lie inside.
  void WholeRow(int x, int y, uint8_t row) const {
    const int offset = y * platform::kBytesPerRow + x / 8, shift = x & 7;
    Byte(offset, static_cast<uint8_t>(row >> shift), static_cast<uint8_t>(0xFF >> shift));
    // For an aligned cell at the end of the last screen row the next byte would lie past the
    // plane.
    if (shift == 0) return;
    Byte(offset + 1, static_cast<uint8_t>(row << (8 - shift)),
         static_cast<uint8_t>(0xFF << (8 - shift)));
  }

  void ClippedRow(int x, int y, uint8_t row) const {
    for (int j = 0; j < 8; ++j) {
      if (row & (0x80 >> j)) PlotClipped(x + j, y, S().drawColour);
      else if (opaque) PlotClipped(x + j, y, S().fillColour);
    }
  }
};

// The cell's bottom-left corner is the pen.
void DrawGlyph(const GlyphWriter& writer, const uint8_t* glyph, int height, int px, int py) {
  const DeviceState& s = S();
  const bool wholeRows = px >= s.clipXmin && px + 7 <= s.clipXmax;
  const int top = py - height + 1;
  // Cuts the glyph's rows to the window: with height 16, py = 9 and clipYmin = 0, top is -6 and
  // rows 6..15 land on 0..9.
  const int first = std::max(0, s.clipYmin - top), last = std::min(height - 1, s.clipYmax - top);
  for (int r = first; r <= last; ++r)
    wholeRows ? writer.WholeRow(px, top + r, glyph[r]) : writer.ClippedRow(px, top + r, glyph[r]);
}

void DrawBitmapString(const uint8_t* text, int length) {
  DeviceState& s = S();
  const GlyphWriter writer;
  for (int i = 0; i < length; ++i) {
    // A glyph is glyphHeight bytes, one per row, and the glyphs start at code 0, so the font needs
    // an entry for each code in the text.
    DrawGlyph(writer, s.bitmapGlyphs + text[i] * s.glyphHeight, s.glyphHeight, s.penX, s.penY);
    s.penX = static_cast<int16_t>(s.penX + 8);
  }
}

// --- Stroke fonts
// ---------------------------------------------------------------------------------

struct Offset {
  int x, y;
};

// A stroke point (y upwards) to its offset on the screen (y downwards).
Offset StrokeToScreen(int x, int y) {
  // The order matters: the slant uses the scaled height and comes before the rotation, so that it
  // turns with the text, and the aspect correction comes last because it belongs to the screen's
  // rows.
  const DeviceState& s = S();
  if (s.xMul != 1 || s.xDiv != 1) x = RoundDiv(x * s.xMul, s.xDiv);
  if (s.yMul != 1 || s.yDiv != 1) y = RoundDiv(y * s.yMul, s.yDiv);
  if (s.slant) x += FloorHalf(y);
  switch (s.angle) {
    case 0:
      break;
    case 90: {
      const int oldX = x;
      x = -y;
      y = oldX;
      break;
    }
    case 180:
      x = -x;
      y = -y;
      break;
    case 270: {
      const int oldX = x;
      x = y;
      y = -oldX;
      break;
    }
    default: {
      const int32_t sine = Sine(s.angle), cosine = Cosine(s.angle);
      // rx is kept apart because the next line still needs the old x.
      const int rx = RoundDiv(x * cosine - y * sine, 16384);
      y = RoundDiv(x * sine + y * cosine, 16384);
      x = rx;
    }
  }
  const int screenY = s.aspectX == s.aspectY ? y : RoundDiv(y * s.aspectX, s.aspectY);
  return {x, -screenY};
}

void DrawStrokeChar(const uint8_t* commands) {
  DeviceState& s = S();
  int prevX = s.penX, prevY = s.penY;
  // Commands are byte pairs, ended by a first byte with bit 7 clear. Bit 7 of the second byte
  // draws a line; without it the point is just moved to. Points count from the pen at the start of
  // the character, so the pen stays put until the loop ends, and the last point becomes the start
  // of the next character.
  for (; commands[0] & 0x80; commands += 2) {
    const Offset o = StrokeToScreen(Signed7(commands[0]), Signed7(commands[1]));
    const int x = s.penX + o.x, y = s.penY + o.y;
    if (commands[1] & 0x80) Line(prevX, prevY, x, y);
    prevX = x;
    prevY = y;
  }
  s.penX = static_cast<int16_t>(prevX);
  s.penY = static_cast<int16_t>(prevY);
}

void DrawStrokeString(const uint8_t* text, int length) {
  const StrokeFontRefs& font = TheDevice().stroke;
  for (int k = 0; k < length; ++k) {
    const int i = text[k] - font.firstCode;
    if (i < 0 || i >= font.count) continue;  // outside the font: skipped without moving
    DrawStrokeChar(font.strokes + ReadLe<uint16_t>(font.offsets + 2 * i));
  }
}

// The header holds '+', the number of characters, two zero bytes, the first code and the offset of
// the strokes; the offset table starts at byte 16. Pointers into the block are kept, so it must
// outlive its use. A refused block leaves the current font in place.
void SelectStrokeFont(const uint8_t* block) {
  if (block[0] != '+' || block[2] != 0 || block[3] != 0) return;  // refused silently
  DeviceState& s = S();
  s.fontKind = 2;
  s.strokeFont = block;
  TheDevice().stroke = {block[1], block[4], block + 16, block + ReadLe<uint16_t>(block + 5)};
}

}  // namespace

void UseRomFont() {
  // There is no display adapter ROM to search on this platform, so no ROM font is ever found.
  DeviceState& s = S();
  // With this kind DrawString draws nothing until a font is selected.
  s.fontKind = 255;
  s.bitmapGlyphs = nullptr;
  s.glyphHeight = 14;
}

void UseBitmapFont(uint16_t height, const uint8_t* glyphs) {
  if (glyphs == nullptr) return;
  DeviceState& s = S();
  s.fontKind = 1;
  s.bitmapGlyphs = glyphs;
  s.glyphHeight = height;
}

void SetTextStyle(const DeviceArgs& args) {
  DeviceState& s = S();
  const auto slant = static_cast<uint8_t>(args.d & 0xFF);
  if (slant <= 1) s.slant = slant == 1;
  // The high byte is the divisor and the low one the multiplier: 0x0203 scales by 3 / 2. A zero
  // divisor keeps the old scale and so does not reach RoundDiv.
  if (args.a >> 8)
    s.xMul = static_cast<uint8_t>(args.a & 0xFF), s.xDiv = static_cast<uint8_t>(args.a >> 8);
  if (args.b >> 8)
    s.yMul = static_cast<uint8_t>(args.b & 0xFF), s.yDiv = static_cast<uint8_t>(args.b >> 8);
  // Brought to 0..359, as StrokeToScreen and Sine expect: -90 becomes 270.
  if (args.c != kKeepAngle)
    s.angle = static_cast<uint16_t>((static_cast<int16_t>(args.c) % 360 + 360) % 360);
  if (args.p != nullptr) SelectStrokeFont(static_cast<const uint8_t*>(args.p));
}

// The first byte is the length, so the text itself may contain zero bytes. Without a font the pen
// does not move either.
void DrawString(const uint8_t* counted) {
  if (counted == nullptr || counted[0] == 0) return;
  const uint8_t kind = S().fontKind;
  if (kind == 2) {
    DrawStrokeString(counted + 1, counted[0]);
  } else if (kind <= 1 && S().bitmapGlyphs != nullptr) {
    DrawBitmapString(counted + 1, counted[0]);
  }
}

}  // namespace kvelan::graphics::detail
