// The pointing device and the keyboard as the program sees them, one state for every platform:
// the pointer driver, the keyboard buffer and a quit request. Each platform feeds it from its own
// poll (the window from its event queue, the headless platform from its script); the program
// reads it through InputPlatform, and no read ever waits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/key_queue.h"
#include "platform/platform.h"
#include "platform/pointer_driver.h"

namespace kvelan::platform {

class InputState {
 public:
  // --- Fed by the platform; each call is one arrival ------------------------------------------
  void PointerMovedTo(int x, int y);
  void ButtonPressed(uint8_t button);
  void ButtonReleased(uint8_t button);
  void KeyTyped(const uint8_t* codes, std::size_t n);  // one key: one code, or 0 and a scan code
  void KeyTyped(uint8_t code) { KeyTyped(&code, 1); }
  void QuitAsked();

  // Something arrived since the platform last waited for input; its next wait returns at once.
  bool ArrivedSinceWait() const { return arrivals_ != arrivalsAtWait_; }
  void MarkWaited() { arrivalsAtWait_ = arrivals_; }
  // A key or a press that the program has not taken yet.
  bool Pending() const;

  // --- Read and set by the program --------------------------------------------------------------
  PointerDriver& Pointer() { return pointer_; }
  const PointerDriver& Pointer() const { return pointer_; }
  bool KeyAvailable() const { return !keys_.Empty(); }
  uint8_t ReadKey() { return keys_.Empty() ? 0 : keys_.Pop(); }  // 0 when none is pending
  bool QuitRequested() const { return quit_; }

 private:
  void Arrived() { ++arrivals_; }

  PointerDriver pointer_;
  KeyQueue keys_;
  bool quit_ = false;
  uint32_t arrivals_ = 0, arrivalsAtWait_ = 0;
};

// The pointer driver and keyboard operations of the Platform interface, written once over an
// InputState. A platform derives from it, feeds Input() from its own poll and answers the few
// questions below.
class InputPlatform : public Platform {
 public:
  bool PointerReset() override;
  void ShowPointer() override { input_.Pointer().Show(); }
  void HidePointer() override { input_.Pointer().Hide(); }
  bool PointerVisible() override { return input_.Pointer().Visible(); }
  void PointerPosition(int& x, int& y) override;
  uint8_t PointerButtons() override;
  void SetPointerPosition(int x, int y) override;
  void LimitPointerX(int x1, int x2) override;
  void LimitPointerY(int y1, int y2) override;

  bool KeyAvailable() override;
  uint8_t ReadKey() override;
  bool QuitRequested() override { return input_.QuitRequested(); }

 protected:
  InputState& Input() { return input_; }
  const InputState& Input() const { return input_; }

  // Takes in what has arrived, without waiting; called before every read.
  virtual void TakeInInput() {}
  // The answer of the driver's reset: is a pointing device there?
  virtual bool PointingDevicePresent() = 0;
  // The program moved the pointer (set position, limits, reset); the host cursor may follow.
  virtual void PointerMovedByProgram() {}

 private:
  InputState input_;
};

}  // namespace kvelan::platform
