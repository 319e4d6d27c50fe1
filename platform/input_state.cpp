/*
 * Events from the platform change the pointer, key queue or quit flag and are each counted as an
 * arrival, which is how a wait learns of them. The program's reads first call TakeInInput, so they
 * see the latest state without blocking.
 */
#include "platform/input_state.h"

namespace kvelan::platform {

// --- InputState --------------------------------------------------------------------------------

void InputState::PointerMovedTo(int x, int y) {
  pointer_.MoveTo(x, y);
  Arrived();
}

void InputState::ButtonPressed(uint8_t button) {
  pointer_.Press(button);
  Arrived();
}

void InputState::ButtonReleased(uint8_t button) {
  pointer_.Release(button);
  Arrived();
}

void InputState::KeyTyped(const uint8_t* codes, std::size_t n) {
  keys_.Push(codes, n);
  Arrived();
}

void InputState::QuitAsked() {
  quit_ = true;
  Arrived();
}

// Moves and quit requests do not count here, only unread keys and unseen presses.
bool InputState::Pending() const { return !keys_.Empty() || pointer_.PressUnseen(); }

// --- InputPlatform -----------------------------------------------------------------------------

bool InputPlatform::PointerReset() {
  // The reset and the notice to the host happen even when no device is present.
  input_.Pointer().Reset();
  PointerMovedByProgram();
  return PointingDevicePresent();
}

void InputPlatform::PointerPosition(int& x, int& y) {
  TakeInInput();
  x = input_.Pointer().X();
  y = input_.Pointer().Y();
}

uint8_t InputPlatform::PointerButtons() {
  TakeInInput();
  return input_.Pointer().TakeButtons();
}

void InputPlatform::SetPointerPosition(int x, int y) {
  input_.Pointer().MoveTo(x, y);
  PointerMovedByProgram();
}

void InputPlatform::LimitPointerX(int x1, int x2) {
  // The host is told only when LimitX returns true, unlike SetPointerPosition, which tells it each
  // time.
  if (input_.Pointer().LimitX(x1, x2)) PointerMovedByProgram();
}

void InputPlatform::LimitPointerY(int y1, int y2) {
  if (input_.Pointer().LimitY(y1, y2)) PointerMovedByProgram();
}

bool InputPlatform::KeyAvailable() {
  TakeInInput();
  return input_.KeyAvailable();
}

uint8_t InputPlatform::ReadKey() {
  TakeInInput();
  return input_.ReadKey();
}

}  // namespace kvelan::platform
