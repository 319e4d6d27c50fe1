// The presentation and pacing of a desktop window, written once for the SDL window (window.cpp)
// and the Win32 window (win32/window.cpp): at most one present per display frame, drawing shown
// by the next wait at the latest, long work that draws without waiting shown about once a frame,
// and the frame at the largest whole scale that fits the client area. A host derives from it and
// gives the few calls below that differ: its event queue, its showing of a frame, its client
// size.
#pragma once

#include <array>
#include <cstdint>

#include "platform/frame.h"
#include "platform/input_state.h"

namespace kvelan::platform {

inline constexpr int kDefaultRefreshHz = 60;

// Where the frame goes in the client area, in the window's pixels.
struct FrameArea {
  int x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
};

// The largest whole scale that fits (at least 1), centred; a smaller client area shrinks the frame
// keeping its shape.
FrameArea WholeScaleArea(int clientWidth, int clientHeight);

struct ScreenPoint {
  int x = 0, y = 0;
};
// The screen pixel under a point of the client area.
ScreenPoint ScreenFromWindow(const FrameArea& area, int wx, int wy);
// The middle of a screen pixel in the client area, which maps back to the same pixel.
ScreenPoint WindowFromScreen(const FrameArea& area, int x, int y);

class PacedWindow : public InputPlatform {
 public:
  void AttachSurface(const Surface* surface) override { surface_ = surface; }
  void SurfaceChanged() override;
  void WaitFrame() override;
  void Pause(int milliseconds) override;
  uint32_t Milliseconds() override { return static_cast<uint32_t>(NowUs() / 1000); }
  void WaitForInputOrFrame() override;

 protected:
  static uint64_t NowUs();

  // --- The host's part ---------------------------------------------------------------------------
  virtual bool WindowOpen() const = 0;
  virtual void DrainEvents() = 0;                     // handles what has arrived, without waiting
  virtual void WaitEvents(uint64_t untilUs) = 0;      // handles events as they come until then
  virtual void WaitOneEvent(uint32_t timeoutMs) = 0;  // the next event, or the time is up
  virtual void ShowFrame() = 0;                       // Frame(), into Area()
  virtual void ClientSize(int& width, int& height) = 0;

  // --- For the host ------------------------------------------------------------------------------
  // The window is up, its display showing this many frames a second: frames count from now.
  void StartFrames(int refreshHz);
  // Shows the surface now; a frame counts as shown even without a window, so that the pacing
  // holds all the same.
  void Present();
  void UpdateLayout();                     // after a change of the client area's size
  void Invalidate() { dirty_ = true; }     // the window lost its picture
  void WindowClosed() { dirty_ = false; }  // nothing is left to show
  const FrameArea& Area() const { return area_; }
  const uint32_t* Frame() const { return frame_.data(); }  // as it was last composed

 private:
  void TakeInInput() override { DrainEvents(); }

  uint64_t FrameIndex(uint64_t us) const { return (us - epochUs_) / frameUs_; }
  uint64_t NextFrameUs() const { return epochUs_ + (FrameIndex(NowUs()) + 1) * frameUs_; }
  bool PresentedThisFrame() const;
  bool NeedsPresent() const { return dirty_ || LookOf(Input().Pointer()) != presentedPointer_; }
  void PresentPaced();

  const Surface* surface_ = nullptr;
  FrameArea area_;
  std::array<uint32_t, kFramePixels> frame_{};

  // Frames are counted from the window's opening; at most one present falls in each.
  uint64_t epochUs_ = 0, frameUs_ = 1000000 / kDefaultRefreshHz;
  uint64_t lastPresentUs_ = 0, lastWaitUs_ = 0;
  bool presented_ = false;
  bool dirty_ = false;            // the window shows an older picture than the surface
  bool drewSinceWait_ = false;    // drawing since the previous wait for input
  PointerLook presentedPointer_;  // the pointer as the window shows it
};

}  // namespace kvelan::platform
