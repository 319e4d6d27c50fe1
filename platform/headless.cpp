#include "platform/headless.h"

#include <algorithm>
#include <utility>

#include "platform/cp866.h"
#include "platform/png.h"

namespace kvelan::platform {

HeadlessPlatform::HeadlessPlatform() = default;

// --- Script
// ----------------------------------------------------------------------------------------

void HeadlessPlatform::Queue(const ScriptStep& step) { script_.push_back(step); }

namespace {
ScriptStep Step(ScriptStep::Kind kind, uint32_t delayMs) {
  ScriptStep step;
  step.kind = kind;
  step.delayMs = delayMs;
  return step;
}
}  // namespace

void HeadlessPlatform::Move(int x, int y, uint32_t delayMs) {
  ScriptStep step = Step(ScriptStep::Kind::Move, delayMs);
  step.x = x;
  step.y = y;
  Queue(step);
}

void HeadlessPlatform::Press(uint8_t button, uint32_t delayMs) {
  ScriptStep step = Step(ScriptStep::Kind::Press, delayMs);
  step.button = button;
  Queue(step);
}

void HeadlessPlatform::Release(uint8_t button, uint32_t delayMs) {
  ScriptStep step = Step(ScriptStep::Kind::Release, delayMs);
  step.button = button;
  Queue(step);
}

void HeadlessPlatform::Click(int x, int y) {
  Move(x, y);
  Press();
  Release();
}

void HeadlessPlatform::Key(uint8_t code, uint32_t delayMs) {
  ScriptStep step = Step(ScriptStep::Kind::Key, delayMs);
  step.codes = {code};
  Queue(step);
}

void HeadlessPlatform::TwoCodeKey(uint8_t scanCode, uint32_t delayMs) {
  ScriptStep step = Step(ScriptStep::Kind::Key, delayMs);
  step.codes = {0, scanCode};
  Queue(step);
}

void HeadlessPlatform::Snapshot(const std::string& pngPath, uint32_t delayMs) {
  ScriptStep step = Step(ScriptStep::Kind::Snapshot, delayMs);
  step.path = pngPath;
  Queue(step);
}

void HeadlessPlatform::RequestQuit(uint32_t delayMs) {
  Queue(Step(ScriptStep::Kind::Quit, delayMs));
}

void HeadlessPlatform::Apply(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Move:
      Input().PointerMovedTo(step.x, step.y);
      break;
    case ScriptStep::Kind::Press:
      Input().ButtonPressed(step.button);
      break;
    case ScriptStep::Kind::Release:
      Input().ButtonReleased(step.button);
      break;
    case ScriptStep::Kind::Key:
      Input().KeyTyped(step.codes.data(), step.codes.size());
      break;
    case ScriptStep::Kind::Snapshot:
      SavePng(step.path);
      break;
    case ScriptStep::Kind::Quit:
      Input().QuitAsked();
      break;
    case ScriptStep::Kind::Wait:
      break;
  }
}

namespace {
bool IsInputEvent(ScriptStep::Kind kind) {
  return kind != ScriptStep::Kind::Snapshot && kind != ScriptStep::Kind::Wait;
}
}  // namespace

// Applies the steps that are due, up to the first input event; true when there was one.
bool HeadlessPlatform::ApplyDueSteps() {
  while (!script_.empty() && NextStepDueUs() <= clockUs_) {
    const ScriptStep step = script_.front();
    script_.pop_front();
    lastStepUs_ = clockUs_;
    Apply(step);
    if (IsInputEvent(step.kind)) return true;
  }
  return false;
}

// One showing per frame: a second one within the same frame waits for the next.
void HeadlessPlatform::ShowFrame() {
  if (framesShown_ && shownFrame_ == FrameIndex()) clockUs_ = (FrameIndex() + 1) * kFrameUs;
  framesShown_ = true;
  shownFrame_ = FrameIndex();
}

// The window blocks on its event queue when nothing is there: here the clock jumps to the next
// step instead, which keeps long scripts fast and their timing exact.
void HeadlessPlatform::WaitForInputOrFrame() {
  ++inputWaits_;
  if (std::exchange(drewSinceWait_, false)) {
    ShowFrame();
    const bool applied = ApplyDueSteps();
    if (!applied && script_.empty() && clockUs_ - lastStepUs_ > kGiveUpUs) Input().QuitAsked();
    return;
  }
  while (!ApplyDueSteps()) {
    if (script_.empty()) return EndOfScript();
    clockUs_ = std::max(clockUs_, NextStepDueUs());
  }
}

void HeadlessPlatform::EndOfScript() {
  clockUs_ += kIdleWaitUs;
  if (!Input().Pending() || clockUs_ - lastStepUs_ > kGiveUpUs) Input().QuitAsked();
}

// --- Display and clock
// -------------------------------------------------------------------------------

void HeadlessPlatform::WaitFrame() {
  clockUs_ += kFrameUs;
  ++framesWaited_;
}

// The screen stays as it is for the whole pause, so snapshots due in it are taken (a splash is
// only ever seen this way); input steps wait for the next wait for input.
void HeadlessPlatform::Pause(int milliseconds) {
  const uint64_t end = clockUs_ + static_cast<uint64_t>(std::max(milliseconds, 0)) * 1000;
  while (!script_.empty() && script_.front().kind == ScriptStep::Kind::Snapshot &&
         NextStepDueUs() <= end) {
    lastStepUs_ = NextStepDueUs();
    Apply(script_.front());
    script_.pop_front();
  }
  clockUs_ = end;
}

uint8_t HeadlessPlatform::Pixel(int x, int y) const { return surface_ ? surface_->Pixel(x, y) : 0; }

bool HeadlessPlatform::SavePng(const std::string& path) const {
  IndexedPicture picture{kScreenWidth, kScreenHeight, {}};
  picture.pixels.resize(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) picture.pixels[y * kScreenWidth + x] = Pixel(x, y);
  std::string error;
  return WritePng(path, picture, error);
}

// --- Console
// ------------------------------------------------------------------------------------------

void HeadlessPlatform::WriteConsoleLine(std::string_view cp866) {
  console_.push_back(Utf8FromCp866(cp866));
}

void HeadlessPlatform::Exit(int code) {
  graphics_ = false;
  throw ProgramExit{code};
}

}  // namespace kvelan::platform
