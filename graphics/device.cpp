// The device entry, its state and the functions that only set state.
#include "graphics/device.h"

#include <algorithm>
#include <cstring>

#include "graphics/device_core.h"

namespace kvelan::graphics {

// Null until BindGraphicsDevice has run, so that call has to come before the first drawing.
DeviceFunction GraphicsEntry = nullptr;

namespace detail {

namespace {

// Every state field to its value after entering a graphics mode; the screen is untouched.
constexpr void ResetState(DeviceState& s) {
  s.width = 640;
  // Reads s.mode, so the caller sets the mode first: mode 1 gives 350 rows with the aspect pair
  // 31:40, any other value 480 rows with square pixels.
  s.height = s.mode == 1 ? 350 : 480;
  s.aspectX = s.mode == 1 ? 31 : 1;
  s.aspectY = s.mode == 1 ? 40 : 1;
  s.clipXmin = 0;
  s.clipYmin = 0;
  s.clipXmax = static_cast<int16_t>(s.width - 1);
  s.clipYmax = static_cast<int16_t>(s.height - 1);
  s.penX = 0;
  s.penY = 0;
  s.drawColour = 15;
  s.fillColour = 15;
  std::fill(std::begin(s.fillPattern), std::end(s.fillPattern), uint8_t{0xFF});
  s.patternedFill = false;
  s.rasterOp = kReplace;
  s.textOpaque = false;
  s.visualPage = 0;
  s.activePage = 0;
  s.xMul = s.xDiv = s.yMul = s.yDiv = 1;
  s.angle = 0;
  s.slant = false;
  s.strokeFont = nullptr;
  // No display adapter ROM to search here, so the ROM font is never found.
  s.fontKind = 255;
  s.bitmapGlyphs = nullptr;
  s.glyphHeight = 14;
}

// Being constexpr, it lets Instance be built at compile time, so the state exists before any
// run-time initialiser can use it.
constexpr Device InitialDevice() {
  Device d;
  ResetState(d.state);
  d.state.mode = 0;  // the program starts in text mode
  return d;
}

}  // namespace

constinit Device Instance = InitialDevice();

}  // namespace detail

namespace {

using detail::ResetState;
using detail::TheDevice;

DeviceState& S() { return TheDevice().state; }

uint8_t LowNibble(uint16_t colour) { return static_cast<uint8_t>(colour & 0x0F); }

// Mode 0 and numbers above 2 mean text mode: the mode is cleared, while the other fields and the
// surface are not touched here. Modes 1 and 2 start from the default state with the screen in
// colour 0.
void SelectMode(const DeviceArgs& args) {
  const uint8_t mode = static_cast<uint8_t>(args.a & 0xFF);
  if ((args.b & 0xFF) == 1) return;  // keep-screen variant: not offered on this platform
  platform::Platform* host = platform::CurrentOrNull();
  if (mode == 0 || mode > 2) {
    S().mode = 0;
    if (host) host->LeaveGraphicsMode();
    return;
  }
  // Must come before ResetState, which derives height and aspect from the mode.
  S().mode = mode;
  ResetState(S());
  detail::UseRomFont();
  detail::FillScreen(0);
  if (host) {
    host->AttachSurface(&TheDevice().surface);
    host->EnterGraphicsMode();
  }
}

// Corners may come in either order and are signed, so 0xFFF6 is -10. After the cut to the screen a
// window wholly outside is empty, its minimum above its maximum: x from 700 to 800 becomes
// 700..639, and the clip tests then let nothing through.
void SetClipWindow(const DeviceArgs& args) {
  const auto a = static_cast<int16_t>(args.a), b = static_cast<int16_t>(args.b);
  const auto c = static_cast<int16_t>(args.c), d = static_cast<int16_t>(args.d);
  const int16_t x1 = std::min(a, c), x2 = std::max(a, c), y1 = std::min(b, d), y2 = std::max(b, d);
  DeviceState& s = S();
  s.clipXmin = std::max<int16_t>(x1, 0);
  s.clipYmin = std::max<int16_t>(y1, 0);
  s.clipXmax = std::min<int16_t>(x2, static_cast<int16_t>(s.width - 1));
  s.clipYmax = std::min<int16_t>(y2, static_cast<int16_t>(s.height - 1));
}

// Arguments count from the clip window's corner, but the pen is stored in screen coordinates, so a
// later change of the window leaves it where it is. With clipXmin 100, an argument of 5 puts it at
// 105.
void SetPenPosition(const DeviceArgs& args) {
  S().penX = static_cast<int16_t>(S().clipXmin + static_cast<int16_t>(args.a));
  S().penY = static_cast<int16_t>(S().clipYmin + static_cast<int16_t>(args.b));
}

void SetFillAttributes(const DeviceArgs& args) {
  DeviceState& s = S();
  if (args.a != kLeaveOut) s.fillColour = LowNibble(args.a);
  if (args.p == nullptr) return;
  std::memcpy(s.fillPattern, args.p, sizeof s.fillPattern);
  // A pattern of all ones is the same as solid, and marking it so lets filling take the paths
  // without a pattern.
  s.patternedFill = std::any_of(std::begin(s.fillPattern), std::end(s.fillPattern),
                                [](uint8_t b) { return b != 0xFF; });
}

// Bit 0 of B selects the visual page and bit 1 the active one. The numbers are just recorded;
// drawing goes to the one surface whichever page is active.
void SelectPages(const DeviceArgs& args) {
  const uint8_t page = args.a & 1;
  if (args.b & 1) S().visualPage = page;
  if (args.b & 2) S().activePage = page;
}

void WaitVerticalRetrace() {
  if (platform::Platform* host = platform::CurrentOrNull()) host->WaitFrame();
}

// Runs a state or drawing function; true when it may have changed the surface.
bool Dispatch(uint8_t function, DeviceArgs& args) {
  const auto i16 = [](uint16_t v) { return static_cast<int16_t>(v); };
  switch (function) {
    case fn::SelectMode:
      SelectMode(args);
      return S().mode != 0;
    case fn::FillScreen:
      detail::FillScreen(args.a);
      return true;
    case fn::SetClipWindow:
      SetClipWindow(args);
      return false;
    case fn::ClearClipWindow:
      detail::ClearClipWindow(args.a, args.b);
      return true;
    case fn::SetDrawColor:
      S().drawColour = LowNibble(args.a);
      return false;
    case fn::SetPenPosition:
      SetPenPosition(args);
      return false;
    case fn::DrawLineTo:
      detail::DrawLineTo(i16(args.a), i16(args.b));
      return true;
    case fn::SetFillAttributes:
      SetFillAttributes(args);
      return false;
    case fn::FillBox:
      detail::FillBox(i16(args.a), i16(args.b), i16(args.c), i16(args.d));
      return true;
    case fn::FrameBox:
      detail::FrameBox(i16(args.a), i16(args.b), i16(args.c), i16(args.d));
      return true;
    case fn::DrawCircleOutline:
      detail::DrawCircleOutline(i16(args.a), i16(args.b), args.c);
      return true;
    case fn::DrawDisc:
      detail::DrawDisc(i16(args.a), i16(args.b), args.c);
      return true;
    case fn::UseRomFont:
      detail::UseRomFont();
      return false;
    case fn::UseBitmapFont:
      detail::UseBitmapFont(args.a, static_cast<const uint8_t*>(args.p));
      return false;
    case fn::SetTextStyle:
      detail::SetTextStyle(args);
      return false;
    case fn::DrawString:
      detail::DrawString(static_cast<const uint8_t*>(args.p));
      return true;
    case fn::SetRasterOp:
      // Two bits cover the four RasterOp values, so any argument gives a valid operation.
      S().rasterOp = args.a & 3;
      return false;
    case fn::SetTextOpaque:
      S().textOpaque = args.a & 1;
      return false;
    case fn::DrawPicture:
      detail::DrawPicture(static_cast<const uint8_t*>(args.p));
      return true;
    case fn::SelectPages:
      SelectPages(args);
      return false;
    case fn::WaitVerticalRetrace:
      WaitVerticalRetrace();
      return false;
    default:
      return false;  // functions nothing in the program calls, and numbers above 34
  }
}

// The host hears of a change once per call, after the drawing is done; without a platform the
// surface is still drawn on.
void Device(uint8_t function, DeviceArgs& args) {
  if (!Dispatch(function, args)) return;
  if (platform::Platform* host = platform::CurrentOrNull()) host->SurfaceChanged();
}

}  // namespace

// Attaches the surface for a platform present at start-up; SelectMode attaches it again, which
// covers one installed later.
void BindGraphicsDevice() {
  GraphicsEntry = &Device;
  if (platform::Platform* host = platform::CurrentOrNull())
    host->AttachSurface(&TheDevice().surface);
}

const DeviceState& State() { return TheDevice().state; }

const platform::Surface& Screen() { return TheDevice().surface; }

uint8_t PixelAt(int x, int y) { return Screen().Pixel(x, y); }

}  // namespace kvelan::graphics
