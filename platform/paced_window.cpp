#include "platform/paced_window.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace kvelan::platform {

namespace {

// A wait for input blocks this long at most when no frame is due; a signal is noticed after at
// most this time.
constexpr uint32_t kIdleWaitMs = 100;

}  // namespace

FrameArea WholeScaleArea(int clientWidth, int clientHeight) {
  const int w = clientWidth, h = clientHeight;
  const int factor = std::min(w / kScreenWidth, h / kScreenHeight);
  int dw = kScreenWidth * factor, dh = kScreenHeight * factor;
  if (factor < 1) {  // smaller than the screen: shrink, keeping the shape
    dw = std::min(w, h * kScreenWidth / kScreenHeight);
    dh = std::min(h, w * kScreenHeight / kScreenWidth);
  }
  dw = std::max(dw, 1);
  dh = std::max(dh, 1);
  return {(w - dw) / 2, (h - dh) / 2, dw, dh};
}

ScreenPoint ScreenFromWindow(const FrameArea& area, int wx, int wy) {
  return {(wx - area.x) * kScreenWidth / area.width, (wy - area.y) * kScreenHeight / area.height};
}

ScreenPoint WindowFromScreen(const FrameArea& area, int x, int y) {
  return {area.x + (x * area.width + area.width / 2) / kScreenWidth,
          area.y + (y * area.height + area.height / 2) / kScreenHeight};
}

uint64_t PacedWindow::NowUs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

void PacedWindow::StartFrames(int refreshHz) {
  frameUs_ = 1000000 / static_cast<uint64_t>(refreshHz);
  epochUs_ = NowUs();
  presented_ = false;
}

void PacedWindow::Present() {
  lastPresentUs_ = NowUs();
  presented_ = true;
  dirty_ = false;
  presentedPointer_ = LookOf(Input().Pointer());
  if (!WindowOpen()) return;
  ComposeFrame(surface_, presentedPointer_, frame_.data());
  ShowFrame();
}

void PacedWindow::UpdateLayout() {
  int w = kScreenWidth, h = kScreenHeight;
  ClientSize(w, h);
  area_ = WholeScaleArea(w, h);
  dirty_ = true;
}

bool PacedWindow::PresentedThisFrame() const {
  return presented_ && FrameIndex(lastPresentUs_) == FrameIndex(NowUs());
}

// One present per display frame: a second one within the same frame waits for the next.
void PacedWindow::PresentPaced() {
  if (PresentedThisFrame()) WaitEvents(NextFrameUs());
  Present();
}

// Long work that draws without waiting still shows, about once a frame.
void PacedWindow::SurfaceChanged() {
  dirty_ = true;
  drewSinceWait_ = true;
  if (!WindowOpen()) return;
  const uint64_t now = NowUs();
  if (now - lastWaitUs_ >= frameUs_ && now - lastPresentUs_ >= frameUs_) Present();
}

void PacedWindow::WaitFrame() {
  if (!WindowOpen()) return;
  WaitEvents(NextFrameUs());
  if (NeedsPresent()) Present();
  lastWaitUs_ = NowUs();
}

void PacedWindow::Pause(int milliseconds) {
  const uint64_t until = NowUs() + static_cast<uint64_t>(std::max(milliseconds, 0)) * 1000;
  if (WindowOpen() && NeedsPresent()) PresentPaced();
  while (NowUs() < until) {
    WaitEvents(WindowOpen() && NeedsPresent() ? std::min(until, NextFrameUs()) : until);
    if (WindowOpen() && NeedsPresent()) Present();
  }
  lastWaitUs_ = NowUs();
}

// After drawing: show it, one frame per pass. Otherwise: block on the event queue until the next
// event, unless one came since the previous wait; a moved pointer is shown once its frame is due.
void PacedWindow::WaitForInputOrFrame() {
  DrainEvents();
  if (std::exchange(drewSinceWait_, false) || NeedsPresent()) {
    PresentPaced();
  } else if (!Input().ArrivedSinceWait()) {
    WaitOneEvent(kIdleWaitMs);
    if (NeedsPresent() && !PresentedThisFrame()) Present();
  }
  Input().MarkWaited();
  lastWaitUs_ = NowUs();
}

}  // namespace kvelan::platform
