// The browser's window: the frame in the page's canvas, the page's pointer, touch and keyboard
// events into the input state, and the program's waits as sleeps of the page's one thread
// (Asyncify), woken by input. The page's side (page.js) lays out the canvas, turns events into
// 640 x 480 coordinates and key codes, and shows the console once graphics is left.
#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp866.h"
#include "platform/frame.h"
#include "platform/input_state.h"
#include "platform/window.h"

namespace kvelan::platform {

namespace {

// clang-format off
EM_JS(void, PageShowFrame, (const uint8_t* rgba), { Module.kvelan.showFrame(rgba); });
EM_JS(void, PageEnterGraphics, (), { Module.kvelan.enterGraphics(); });
EM_JS(void, PageLeaveGraphics, (), { Module.kvelan.leaveGraphics(); });
EM_JS(void, PageConsoleLine, (const char* utf8), { Module.kvelan.consoleLine(UTF8ToString(utf8)); });
EM_JS(void, PageExited, (int code), { Module.kvelan.exited(code); });
// Sleeps for at most `ms` (without end when negative); with `wake`, the next input ends it.
EM_ASYNC_JS(void, PageSleep, (double ms, int wake), { await Module.kvelan.sleep(ms, wake); });
// clang-format on

// Nothing in the program watches the clock between inputs, and the page has no signals to notice:
// a wait for input with nothing to show lasts until the input comes.
constexpr double kUntilInput = -1;
constexpr double kFrameMs = 1000.0 / 60;

class WebPlatform;
WebPlatform* page = nullptr;  // the one window of the page, for the page's event handlers

class WebPlatform final : public InputPlatform {
 public:
  WebPlatform() { page = this; }
  ~WebPlatform() override { page = nullptr; }

  void AttachSurface(const Surface* surface) override { surface_ = surface; }
  void SurfaceChanged() override;
  void EnterGraphicsMode() override;
  void LeaveGraphicsMode() override;
  void WaitFrame() override;
  void Pause(int milliseconds) override;
  uint32_t Milliseconds() override { return static_cast<uint32_t>(emscripten_get_now()); }
  void WaitForInputOrFrame() override;

  void WriteConsoleLine(std::string_view cp866) override;
  [[noreturn]] void Exit(int code) override;

  // The page scales the canvas to any size; the browser manages memory and storage itself.
  bool DisplaySuitable() override { return true; }
  uint64_t AvailableMemory() override { return uint64_t{1} << 30; }
  uint64_t FreeDiskSpace() override { return uint64_t{1} << 30; }

  // --- From the page's event handlers ----------------------------------------------------------
  InputState& PageInput() { return Input(); }

 private:
  bool PointingDevicePresent() override { return true; }  // a mouse, a touch screen or a pen

  double Now() const { return emscripten_get_now(); }
  // Frames are counted from the screen's appearance; at most one present falls in each.
  int64_t FrameIndex(double ms) const { return static_cast<int64_t>((ms - epochMs_) / kFrameMs); }
  double NextFrameMs() const {
    return epochMs_ + static_cast<double>(FrameIndex(Now()) + 1) * kFrameMs;
  }
  bool PresentedThisFrame() const {
    return presented_ && FrameIndex(lastPresentMs_) == FrameIndex(Now());
  }
  bool NeedsPresent() const { return dirty_ || LookOf(Input().Pointer()) != presentedPointer_; }
  void SleepUntil(double untilMs, bool wakeOnInput);
  void PresentPaced();
  void Present();

  const Surface* surface_ = nullptr;
  bool graphics_ = false;
  std::array<uint32_t, kFramePixels> frame_{};
  double epochMs_ = 0, lastPresentMs_ = 0, lastWaitMs_ = 0;
  bool presented_ = false;
  bool dirty_ = false;
  bool drewSinceWait_ = false;
  PointerLook presentedPointer_;
  std::vector<std::string> heldLines_;  // console lines written while graphics is up
};

void WebPlatform::EnterGraphicsMode() {
  if (graphics_) return;
  graphics_ = true;
  epochMs_ = Now();
  presented_ = false;
  PageEnterGraphics();
  Present();
}

void WebPlatform::LeaveGraphicsMode() {
  if (graphics_) PageLeaveGraphics();
  graphics_ = false;
  dirty_ = false;
  for (const std::string& line : heldLines_) PageConsoleLine(line.c_str());
  heldLines_.clear();
}

void WebPlatform::WriteConsoleLine(std::string_view cp866) {
  heldLines_.push_back(Utf8FromCp866(cp866));
  if (!graphics_) LeaveGraphicsMode();
}

void WebPlatform::Exit(int code) {
  LeaveGraphicsMode();
  PageExited(code);
  emscripten_force_exit(code);
  __builtin_unreachable();
}

// The canvas takes the frame as bytes R, G, B, A: the frame's 0xAARRGGBB with red and blue
// swapped, as a little-endian word.
void WebPlatform::Present() {
  lastPresentMs_ = Now();
  presented_ = true;
  dirty_ = false;
  presentedPointer_ = LookOf(Input().Pointer());
  if (!graphics_) return;
  ComposeFrame(surface_, presentedPointer_, frame_.data());
  for (uint32_t& pixel : frame_)
    pixel = (pixel & 0xFF00FF00u) | (pixel & 0xFFu) << 16 | (pixel >> 16 & 0xFFu);
  PageShowFrame(reinterpret_cast<const uint8_t*>(frame_.data()));
}

void WebPlatform::SleepUntil(double untilMs, bool wakeOnInput) {
  const double now = Now();
  if (untilMs > now) PageSleep(untilMs - now, wakeOnInput ? 1 : 0);
}

void WebPlatform::PresentPaced() {
  if (PresentedThisFrame()) SleepUntil(NextFrameMs(), false);
  Present();
}

// Long work that draws without waiting still shows, about once a frame: the page is given a
// moment to paint it.
void WebPlatform::SurfaceChanged() {
  dirty_ = true;
  drewSinceWait_ = true;
  if (!graphics_) return;
  const double now = Now();
  if (now - lastWaitMs_ < kFrameMs || now - lastPresentMs_ < kFrameMs) return;
  Present();
  PageSleep(0, 0);
}

void WebPlatform::WaitFrame() {
  if (!graphics_) return;
  SleepUntil(NextFrameMs(), false);
  if (NeedsPresent()) Present();
  lastWaitMs_ = Now();
}

void WebPlatform::Pause(int milliseconds) {
  const double until = Now() + std::max(milliseconds, 0);
  if (graphics_ && NeedsPresent()) PresentPaced();
  while (Now() < until) {
    SleepUntil(graphics_ && NeedsPresent() ? std::min(until, NextFrameMs()) : until, true);
    if (graphics_ && NeedsPresent() && !PresentedThisFrame()) Present();
  }
  lastWaitMs_ = Now();
}

// After drawing: show it, one frame per pass. Otherwise: sleep until the next input, unless some
// came since the previous wait; a moved pointer is shown once its frame is due.
void WebPlatform::WaitForInputOrFrame() {
  if (std::exchange(drewSinceWait_, false) || NeedsPresent()) {
    PresentPaced();
  } else if (!Input().ArrivedSinceWait()) {
    PageSleep(kUntilInput, 1);
    if (NeedsPresent() && !PresentedThisFrame()) Present();
  }
  Input().MarkWaited();
  lastWaitMs_ = Now();
}

}  // namespace

std::unique_ptr<Platform> CreateWindowPlatform() { return std::make_unique<WebPlatform>(); }

}  // namespace kvelan::platform

// --- The page's event handlers (page.js) ---------------------------------------------------------

extern "C" {

EMSCRIPTEN_KEEPALIVE void KvelanPointerMoved(int x, int y) {
  if (kvelan::platform::page) kvelan::platform::page->PageInput().PointerMovedTo(x, y);
}

EMSCRIPTEN_KEEPALIVE void KvelanButton(int button, int down) {
  if (!kvelan::platform::page) return;
  auto& input = kvelan::platform::page->PageInput();
  const auto bit = static_cast<uint8_t>(button);
  if (down) input.ButtonPressed(bit);
  else input.ButtonReleased(bit);
}

// One key: a code, or 0 and a scan code (code < 0 gives the scan code alone).
EMSCRIPTEN_KEEPALIVE void KvelanKey(int code, int scan) {
  if (!kvelan::platform::page) return;
  auto& input = kvelan::platform::page->PageInput();
  if (code >= 0) {
    input.KeyTyped(static_cast<uint8_t>(code));
  } else {
    const uint8_t codes[2] = {0, static_cast<uint8_t>(scan)};
    input.KeyTyped(codes, 2);
  }
}

// A typed character; one the code page lacks is not the program's.
EMSCRIPTEN_KEEPALIVE void KvelanCharacter(int codePoint) {
  if (!kvelan::platform::page) return;
  const int code = kvelan::Cp866FromCodePoint(static_cast<char32_t>(codePoint));
  if (code > 0) kvelan::platform::page->PageInput().KeyTyped(static_cast<uint8_t>(code));
}

// The page lost the focus, or the browser took a touch over: a release would never arrive.
EMSCRIPTEN_KEEPALIVE void KvelanButtonsLost() {
  if (kvelan::platform::page)
    kvelan::platform::page->PageInput().ButtonReleased(kvelan::platform::kLeftButton |
                                                       kvelan::platform::kRightButton |
                                                       kvelan::platform::kMiddleButton);
}
}
