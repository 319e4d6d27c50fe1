// The graphics device: one 640 x 480 surface of 16 colours in four bit planes, reached through a
// single entry that takes a function number and the argument slots A, B, C, D and P.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kvelan::graphics {

struct DeviceArgs {
  uint16_t a = 0, b = 0, c = 0, d = 0;
  void* p = nullptr;
};

using DeviceFunction = void (*)(uint8_t function, DeviceArgs& args);

// Set while the program initialises its units, before anything can draw; every caller calls
// through it.
extern DeviceFunction GraphicsEntry;

// Static initialisation of the graphics unit: binds GraphicsEntry to the device.
void BindGraphicsDevice();

// Function numbers.
namespace fn {
inline constexpr uint8_t SelectMode = 0;
inline constexpr uint8_t QueryDevice = 1;
inline constexpr uint8_t FillScreen = 2;
inline constexpr uint8_t SetClipWindow = 3;
inline constexpr uint8_t ClearClipWindow = 4;
inline constexpr uint8_t SetDrawColor = 5;
inline constexpr uint8_t SetLinePattern = 6;
inline constexpr uint8_t SetPenPosition = 7;
inline constexpr uint8_t DrawLineTo = 8;
inline constexpr uint8_t DrawClosedPolyline = 9;
inline constexpr uint8_t SetFillAttributes = 10;
inline constexpr uint8_t FillPolygonArea = 11;
inline constexpr uint8_t FillBox = 12;
inline constexpr uint8_t FrameBox = 13;
inline constexpr uint8_t DrawCircleOutline = 14;
inline constexpr uint8_t DrawArcSegment = 15;
inline constexpr uint8_t DrawDisc = 16;
inline constexpr uint8_t UseRomFont = 17;
inline constexpr uint8_t UseBitmapFont = 18;
inline constexpr uint8_t SetTextStyle = 19;
inline constexpr uint8_t DrawString = 20;
inline constexpr uint8_t SetRasterOp = 23;
inline constexpr uint8_t SetTextOpaque = 24;
inline constexpr uint8_t SavePicture = 25;
inline constexpr uint8_t DrawPicture = 26;
inline constexpr uint8_t PictureParagraphs = 27;
inline constexpr uint8_t CopyBetweenPages = 28;
inline constexpr uint8_t SelectPages = 29;
inline constexpr uint8_t DefinePointer = 30;
inline constexpr uint8_t TogglePointer = 31;
inline constexpr uint8_t DefineBoxMarker = 32;
inline constexpr uint8_t ToggleBoxMarker = 33;
inline constexpr uint8_t WaitVerticalRetrace = 34;
}  // namespace fn

inline constexpr uint16_t kLeaveOut = 0xFFFF;  // "no colour" for FillScreen, ClearClipWindow ...
inline constexpr uint16_t kKeepAngle = 0x7FFF;

enum RasterOp : uint8_t { kReplace = 0, kAnd = 1, kOr = 2, kXor = 3 };

// Read-only view of the device state, for tests and for the few callers that need it.
struct DeviceState {
  uint8_t mode;
  int16_t width, height;
  int16_t clipXmin, clipYmin, clipXmax, clipYmax;
  int16_t penX, penY;
  uint8_t drawColour, fillColour;
  uint8_t fillPattern[128];
  bool patternedFill;
  uint8_t rasterOp;
  bool textOpaque;
  uint8_t fontKind;  // 0 ROM, 1 caller's bitmap, 2 stroke, 255 none
  const uint8_t* bitmapGlyphs;
  uint16_t glyphHeight;
  const uint8_t* strokeFont;
  uint8_t xMul, xDiv, yMul, yDiv;
  uint16_t angle;
  bool slant;
  uint8_t visualPage, activePage;
  int16_t aspectX, aspectY;
};
const DeviceState& State();

// The surface the device draws on; attached to the platform when the device is bound.
const platform::Surface& Screen();

// The pixel at (x, y) of the surface, 0..15.
uint8_t PixelAt(int x, int y);

}  // namespace kvelan::graphics
