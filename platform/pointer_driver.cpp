/*
 * Keeps the pointer's state by plain arithmetic: a counter that is 0 when visible and negative
 * when hidden, a position clamped to the limits, and button bits that are down or latched until
 * read.
 */
#include "platform/pointer_driver.h"

#include <algorithm>
#include <utility>

namespace kvelan::platform {

void PointerDriver::Reset() { *this = PointerDriver{}; }

void PointerDriver::Show() {
  // Each Hide needs its own Show: from -2 it takes two to reach 0.
  if (counter_ < 0) ++counter_;
}

void PointerDriver::Hide() { --counter_; }

bool PointerDriver::MoveTo(int x, int y) {
  const int newX = std::clamp(x, xMin_, xMax_);
  const int newY = std::clamp(y, yMin_, yMax_);
  const bool moved = newX != x_ || newY != y_;
  x_ = newX;
  y_ = newY;
  return moved;
}

// Like the PC driver, a reversed range is taken in either order and the pointer is moved inside.
bool PointerDriver::LimitX(int x1, int x2) {
  if (x1 > x2) std::swap(x1, x2);
  // Clamping the ordered ends keeps xMin_ <= xMax_, which std::clamp in MoveTo requires; -5 and
  // 700 give 0 and 639.
  xMin_ = std::clamp(x1, 0, kScreenWidth - 1);
  xMax_ = std::clamp(x2, 0, kScreenWidth - 1);
  return MoveTo(x_, y_);
}

bool PointerDriver::LimitY(int y1, int y2) {
  if (y1 > y2) std::swap(y1, y2);
  yMin_ = std::clamp(y1, 0, kScreenHeight - 1);
  yMax_ = std::clamp(y2, 0, kScreenHeight - 1);
  return MoveTo(x_, y_);
}

void PointerDriver::Press(uint8_t button) {
  down_ |= button;
  latched_ |= button;
}

// latched_ keeps the bit, so TakeButtons still reports the press once.
void PointerDriver::Release(uint8_t button) { down_ &= static_cast<uint8_t>(~button); }

uint8_t PointerDriver::TakeButtons() {
  const uint8_t seen = down_ | latched_;
  latched_ = 0;
  return seen;
}

}  // namespace kvelan::platform
