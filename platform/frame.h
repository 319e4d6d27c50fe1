// The presented frame: the four-plane surface turned into 32-bit pixels (0xAARRGGBB) in the
// 16 standard colours, with the pointer drawn over it. The surface itself is never touched.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "platform/pointer_driver.h"

namespace kvelan::platform {

inline constexpr int kFramePixels = kScreenWidth * kScreenHeight;

// 0xFFRRGGBB of colour index 0..15.
uint32_t FrameColour(int index);

// Writes 640 x 480 pixels, rows top first, 640 pixels apart.
void ConvertSurface(const Surface& surface, uint32_t* frame);

// The pointer: a 16 x 16 arrow, white with a black outline, its tip at (x, y); clipped.
inline constexpr int kPointerSize = 16;
void DrawPointer(uint32_t* frame, int x, int y);

// What a presented frame shows of the pointer.
struct PointerLook {
  bool visible = false;
  int x = 0, y = 0;
  bool operator==(const PointerLook&) const = default;
};
PointerLook LookOf(const PointerDriver& pointer);

// The whole frame: the surface (black without one) with the pointer as it looks over it.
void ComposeFrame(const Surface* surface, const PointerLook& pointer, uint32_t* frame);

}  // namespace kvelan::platform
