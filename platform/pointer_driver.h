// The pointing-device driver's state, shared by the window and the headless platform so that
// both behave alike: a virtual pointer in 640 x 480 coordinates with a visibility counter,
// limits and button state.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kvelan::platform {

class PointerDriver {
 public:
  // Hidden, centred, full range, no buttons.
  void Reset();

  void Show();  // one step towards visibility, never beyond visible
  void Hide();
  bool Visible() const { return counter_ == 0; }
  int HideCount() const { return -counter_; }

  int X() const { return x_; }
  int Y() const { return y_; }
  // Moves the pointer, kept inside the limits; true when the position changed.
  bool MoveTo(int x, int y);
  // Limits the range, moving the pointer inside; true when that moved it.
  bool LimitX(int x1, int x2);
  bool LimitY(int y1, int y2);

  void Press(uint8_t button);
  void Release(uint8_t button);
  // The buttons down now, plus any pressed since the previous call: a press released before
  // the program looked is still seen once.
  uint8_t TakeButtons();
  bool PressUnseen() const { return latched_ != 0; }

 private:
  static constexpr int kCentreX = kScreenWidth / 2;
  static constexpr int kCentreY = kScreenHeight / 2;

  int counter_ = -1;
  int x_ = kCentreX, y_ = kCentreY;
  int xMin_ = 0, xMax_ = kScreenWidth - 1, yMin_ = 0, yMax_ = kScreenHeight - 1;
  uint8_t down_ = 0, latched_ = 0;
};

}  // namespace kvelan::platform
