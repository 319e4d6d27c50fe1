// The presented frame: the four-plane surface turned into 32-bit pixels (0xAARRGGBB) in the
// 16 standard colours, with the pointer drawn over it. The surface itself is never touched.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace kvelan::platform {

inline constexpr int kFramePixels = kScreenWidth * kScreenHeight;

// 0xFFRRGGBB of colour index 0..15.
uint32_t FrameColour(int index);

// Writes 640 x 480 pixels, rows top first, 640 pixels apart.
void ConvertSurface(const Surface& surface, uint32_t* frame);

// The pointer: a 16 x 16 arrow, white with a black outline, its tip at (x, y); clipped.
inline constexpr int kPointerSize = 16;
void DrawPointer(uint32_t* frame, int x, int y);

}  // namespace kvelan::platform
