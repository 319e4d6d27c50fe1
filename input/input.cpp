/*
 * Passes pointer and keyboard requests to the current platform and adds the waiting that screen
 * loops need. Reading the position, the buttons or the key state, and waiting for a frame, are
 * each followed by CheckQuit, so a loop built on them, such as WaitForAction or ReadKey, can end
 * the program from inside.
 */
#include "input/input.h"

#include "platform/platform.h"

namespace kvelan::input {

namespace {

QuitHandler quitHandler = nullptr;

platform::Platform& Host() { return platform::Current(); }

// Every poll may have seen a window close or a signal; the program then ends normally.
void CheckQuit() {
  if (!Host().QuitRequested()) return;
  // With no handler set, or if it returns, the program still exits with code 0.
  if (quitHandler) quitHandler();
  platform::ExitProgram(0);
}

}  // namespace

void SetQuitHandler(QuitHandler handler) { quitHandler = handler; }

bool MousePresent() { return Host().PointerReset(); }
void ResetMouse() { Host().PointerReset(); }
void ShowPointer() { Host().ShowPointer(); }
void HidePointer() { Host().HidePointer(); }

void GetPointerPosition(int16_t& x, int16_t& y) {
  int px = 0, py = 0;
  Host().PointerPosition(px, py);
  CheckQuit();
  x = static_cast<int16_t>(px);
  y = static_cast<int16_t>(py);
}

void SetPointerPosition(int16_t x, int16_t y) { Host().SetPointerPosition(x, y); }

bool ButtonDown() {
  const uint8_t buttons = Host().PointerButtons();
  CheckQuit();
  return (buttons & (platform::kLeftButton | platform::kRightButton | platform::kMiddleButton)) !=
         0;
}

bool NoButtonDown() { return !ButtonDown(); }

void LimitPointer(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  Host().LimitPointerX(x1, x2);
  Host().LimitPointerY(y1, y2);
}

bool KeyAvailable() {
  const bool available = Host().KeyAvailable();
  CheckQuit();
  return available;
}

void WaitForInputOrFrame() {
  Host().WaitForInputOrFrame();
  CheckQuit();
}

uint8_t ReadKey() {
  while (!KeyAvailable()) WaitForInputOrFrame();
  return Host().ReadKey();
}

namespace {
// Both callers have just seen a key pending, so ReadKey returns it without waiting.
Action KeyAction() { return ReadKey() == kEscape ? Action::Escape : Action::Click; }
}  // namespace

Action WaitForAction() {
  if (KeyAvailable()) return KeyAction();
  for (;;) {
    WaitForInputOrFrame();
    if (KeyAvailable()) return KeyAction();
    if (ButtonDown()) return Action::Click;
  }
}

// Returns at once when no button is down. Keys pressed meanwhile are not read here.
void WaitForRelease() {
  while (ButtonDown()) WaitForInputOrFrame();
}

}  // namespace kvelan::input
