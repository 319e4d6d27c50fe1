#include "platform/headless.h"

#include <algorithm>

#include "platform/cp866.h"
#include "platform/png.h"

namespace kvelan::platform {

HeadlessPlatform::HeadlessPlatform() = default;

// --- Script ----------------------------------------------------------------------------------------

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

void HeadlessPlatform::RequestQuit(uint32_t delayMs) { Queue(Step(ScriptStep::Kind::Quit, delayMs)); }

void HeadlessPlatform::Apply(const ScriptStep& step) {
  switch (step.kind) {
    case ScriptStep::Kind::Move: pointer_.MoveTo(step.x, step.y); break;
    case ScriptStep::Kind::Press: pointer_.Press(step.button); break;
    case ScriptStep::Kind::Release: pointer_.Release(step.button); break;
    case ScriptStep::Kind::Key: keys_.Push(step.codes.data(), step.codes.size()); break;
    case ScriptStep::Kind::Snapshot: SavePng(step.path); break;
    case ScriptStep::Kind::Quit: quit_ = true; break;
    case ScriptStep::Kind::Wait: break;
  }
}

bool HeadlessPlatform::ApplyDueSteps() {
  bool applied = false;
  while (!script_.empty() && NextStepDueUs() <= clockUs_) {
    const ScriptStep step = script_.front();
    script_.pop_front();
    lastStepUs_ = clockUs_;
    Apply(step);
    applied = true;
  }
  return applied;
}

bool HeadlessPlatform::SomethingToReport(PollKind kind) const {
  return platform::SomethingToReport(kind, pointer_, keys_, reportedButtons_, reportedX_, reportedY_);
}

bool HeadlessPlatform::PendingForAnyPoll() const {
  PointerDriver peek = pointer_;
  return !keys_.Empty() || (peek.TakeButtons() & ~reportedButtons_) != 0;
}

// The window blocks on its event queue when a poll has nothing to report: until its next event,
// or for its idle wait at most. Here the clock jumps instead, which keeps long scripts fast and
// their timing exact. While a key or a press waits for a poll of its own kind, the jump is that
// idle wait at most, so the program sees it before later steps, as it would in the window.
void HeadlessPlatform::Poll(PollKind kind) {
  ++polls_;
  const bool idle = !ApplyDueSteps() && !active_ && !SomethingToReport(kind);
  active_ = false;
  if (!idle) return;
  const bool pending = PendingForAnyPoll();
  if (script_.empty()) {
    clockUs_ += kIdleWaitUs;
    if (!pending || clockUs_ - lastStepUs_ > kGiveUpUs) quit_ = true;
    return;
  }
  const uint64_t due = std::max(clockUs_, NextStepDueUs());
  clockUs_ = pending ? std::min(due, clockUs_ + kIdleWaitUs) : due;
  ApplyDueSteps();
}

// --- Display and clock -------------------------------------------------------------------------------

void HeadlessPlatform::WaitFrame() {
  clockUs_ += kFrameUs;
  ++framesWaited_;
  active_ = true;
}

// The screen stays as it is for the whole pause, so snapshots due in it are taken (a splash is
// only ever seen this way); input steps wait for the next poll.
void HeadlessPlatform::Pause(int milliseconds) {
  const uint64_t end = clockUs_ + static_cast<uint64_t>(std::max(milliseconds, 0)) * 1000;
  while (!script_.empty() && script_.front().kind == ScriptStep::Kind::Snapshot &&
         NextStepDueUs() <= end) {
    lastStepUs_ = NextStepDueUs();
    Apply(script_.front());
    script_.pop_front();
  }
  clockUs_ = end;
  active_ = true;
}

uint8_t HeadlessPlatform::Pixel(int x, int y) const {
  return surface_ ? surface_->Pixel(x, y) : 0;
}

bool HeadlessPlatform::SavePng(const std::string& path) const {
  IndexedPicture picture{kScreenWidth, kScreenHeight, {}};
  picture.pixels.resize(kScreenWidth * kScreenHeight);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) picture.pixels[y * kScreenWidth + x] = Pixel(x, y);
  std::string error;
  return WritePng(path, picture, error);
}

// --- Pointer driver ------------------------------------------------------------------------------------

bool HeadlessPlatform::PointerReset() {
  pointer_.Reset();
  return probes_.pointerPresent;
}

void HeadlessPlatform::ShowPointer() { pointer_.Show(); }
void HeadlessPlatform::HidePointer() { pointer_.Hide(); }
bool HeadlessPlatform::PointerVisible() { return pointer_.Visible(); }
int HeadlessPlatform::PointerHideCount() const { return pointer_.HideCount(); }

void HeadlessPlatform::PointerPosition(int& x, int& y) {
  Poll(PollKind::Position);
  x = reportedX_ = pointer_.X();
  y = reportedY_ = pointer_.Y();
}

uint8_t HeadlessPlatform::PointerButtons() {
  Poll(PollKind::Buttons);
  return reportedButtons_ = pointer_.TakeButtons();
}

void HeadlessPlatform::SetPointerPosition(int x, int y) { pointer_.MoveTo(x, y); }
void HeadlessPlatform::LimitPointerX(int x1, int x2) { pointer_.LimitX(x1, x2); }
void HeadlessPlatform::LimitPointerY(int y1, int y2) { pointer_.LimitY(y1, y2); }

// --- Keyboard, quit, console -------------------------------------------------------------------------

bool HeadlessPlatform::KeyAvailable() {
  Poll(PollKind::Keys);
  return !keys_.Empty();
}

uint8_t HeadlessPlatform::ReadKey() {
  while (!KeyAvailable())
    if (quit_) return 0;
  return keys_.Pop();
}

bool HeadlessPlatform::QuitRequested() { return quit_; }

void HeadlessPlatform::WriteConsoleLine(std::string_view cp866) {
  console_.push_back(Utf8FromCp866(cp866));
}

void HeadlessPlatform::Exit(int code) {
  graphics_ = false;
  throw ProgramExit{code};
}

}  // namespace kvelan::platform
