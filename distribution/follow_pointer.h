// The one loop of the distribution screens that follows the pointer while a button is held: the
// slider drags and the rubber band of a territory.
#pragma once

#include <cstdint>

#include "input/input.h"

namespace kvelan::distribution {

// Until no button is down, hands each new pointer position to onMove(x, y) and keeps it in
// (x, y), the position at the release included; between passes it waits for the next input or,
// after drawing, the next frame.
template <class OnMove>
void FollowPointer(int16_t& x, int16_t& y, OnMove onMove) {
  for (;;) {
    const bool held = input::ButtonDown();
    int16_t nx = 0, ny = 0;
    input::GetPointerPosition(nx, ny);
    if (nx != x || ny != y) {
      onMove(nx, ny);
      x = nx;
      y = ny;
    }
    if (!held) return;
    input::WaitForInputOrFrame();
  }
}

}  // namespace kvelan::distribution
