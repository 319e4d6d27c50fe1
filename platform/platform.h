// What the PC gave the program: display, pointing device, keyboard, console, probes and clock.
// The rest of the program reaches the host only through this interface; the SDL window, the Win32
// window and the headless test platform implement it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kvelan::platform {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kBytesPerRow = 80;
inline constexpr int kPlaneBytes = kBytesPerRow * kScreenHeight;  // 38400

// Display memory: plane k holds bit k of every pixel (0 blue, 1 green, 2 red, 3 intensity);
// row y starts at byte 80*y, pixel x is bit 7 - x%8 of byte x/8.
struct Surface {
  uint8_t planes[4][kPlaneBytes];

  // The colour 0..15 of the pixel at (x, y).
  uint8_t Pixel(int x, int y) const {
    const int offset = y * kBytesPerRow + x / 8;
    const int bit = 7 - x % 8;
    uint8_t colour = 0;
    for (int plane = 0; plane < 4; ++plane)
      colour |= static_cast<uint8_t>(((planes[plane][offset] >> bit) & 1) << plane);
    return colour;
  }
};

// What a print job holds: printer bytes passed on unchanged, or a PDF document that the print
// queue converts for its printer.
enum class PrinterFormat : uint8_t { Raw, Pdf };

// Button bits of PointerButtons(); the program treats all three alike.
enum PointerButton : uint8_t { kLeftButton = 1, kRightButton = 2, kMiddleButton = 4 };

class Platform {
 public:
  virtual ~Platform() = default;

  // --- Display -------------------------------------------------------------------------------
  // The graphics device owns the surface and attaches it once; it calls SurfaceChanged() after
  // every drawing call, and the platform shows the surface at the latest at the next wait (for
  // input, for a frame or a pause).
  virtual void AttachSurface(const Surface* surface) = 0;
  virtual void SurfaceChanged() = 0;
  virtual void EnterGraphicsMode() = 0;  // the window appears
  virtual void LeaveGraphicsMode() = 0;  // the window goes; console lines may follow
  virtual void WaitFrame() = 0;          // returns at the start of the next display frame
  virtual void Pause(int milliseconds) = 0;
  virtual uint32_t Milliseconds() = 0;  // monotonic clock

  // The one place where a polling loop gives up the processor. After drawing, it shows the
  // picture and returns at the start of the next display frame (at once when the current frame
  // has not been shown yet), which paces loops that draw on every pass. Otherwise it returns
  // with the next input, at once when some arrived since the previous wait. (The window gives
  // up after a tenth of a second, so that a signal is noticed.)
  virtual void WaitForInputOrFrame() = 0;

  // --- Pointer driver (640 x 480 coordinates) --------------------------------------------------
  // Reset: hidden, centred, full range. True when a pointing device is present.
  virtual bool PointerReset() = 0;
  virtual void ShowPointer() = 0;  // nests with HidePointer like the PC driver's counter
  virtual void HidePointer() = 0;
  virtual bool PointerVisible() = 0;
  // Reads never wait: they give the state as of the latest input taken in.
  virtual void PointerPosition(int& x, int& y) = 0;
  virtual uint8_t PointerButtons() = 0;               // a press is seen at least once
  virtual void SetPointerPosition(int x, int y) = 0;  // moves the host cursor too
  virtual void LimitPointerX(int x1, int x2) = 0;
  virtual void LimitPointerY(int y1, int y2) = 0;

  // --- Keyboard queue ----------------------------------------------------------------------------
  // CP866 code of a typed character, Esc 27, Enter 13; 0 then the PC scan code for a key
  // without a character.
  virtual bool KeyAvailable() = 0;
  virtual uint8_t ReadKey() = 0;  // the next code; 0 when none is pending

  // A window close, SIGINT or SIGTERM asked the program to end.
  virtual bool QuitRequested() = 0;

  // --- Console and process -----------------------------------------------------------------------
  // A CP866 line, written as UTF-8 once the window is gone.
  virtual void WriteConsoleLine(std::string_view cp866) = 0;
  [[noreturn]] virtual void Exit(int code) = 0;

  // --- Start-up probes ---------------------------------------------------------------------------
  virtual bool DisplaySuitable() = 0;      // a real display of at least 640 x 480
  virtual uint64_t AvailableMemory() = 0;  // bytes
  virtual uint64_t FreeDiskSpace() = 0;    // of the current directory; 0 when unknown

  // --- Printer "PRN" -----------------------------------------------------------------------------
  // A byte sink that passes every byte on unchanged, one job from open to close. Unless a platform
  // overrides them they reach the system's default print queue as a job of the given format
  // (printer_cups.cpp; win32/printer.cpp takes raw jobs only); the headless platform records the
  // jobs instead. False reports a failure: the job is given up.
  virtual bool OpenPrinter(std::string_view jobTitle, PrinterFormat format = PrinterFormat::Raw);
  virtual bool WritePrinter(const uint8_t* bytes, std::size_t count);
  virtual bool ClosePrinter();    // true once the queue has taken the job
  virtual void AbandonPrinter();  // gives up an open job
  // False when there is no print queue to send to at all: no print server, or no default queue
  // and none named by PRINTER or LPDEST.
  virtual bool PrinterQueueExists();
};

// The platform the program runs on; set once by the main before anything else.
Platform& Current();
Platform* CurrentOrNull();  // null until a main or a test has set one
void SetCurrent(Platform* platform);

// Ends the program through the current platform's Exit.
[[noreturn]] void ExitProgram(int code);

}  // namespace kvelan::platform
