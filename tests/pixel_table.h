// Pixel checks as tables of (x, y, colour): a failure names the pixel and why it has that colour.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>

#include "graphics/device.h"

namespace kvelan::testing {

struct Pixel {
  int x, y;
  uint8_t colour;
  const char* why = "";
};

// Each pixel against what at(x, y) reads.
template <typename At>
void ExpectPixels(std::span<const Pixel> pixels, At at) {
  for (const Pixel& p : pixels)
    EXPECT_EQ(at(p.x, p.y), p.colour) << "at " << p.x << "," << p.y << " " << p.why;
}

// Each pixel against the screen.
inline void ExpectPixels(std::span<const Pixel> pixels) {
  ExpectPixels(pixels, [](int x, int y) { return graphics::PixelAt(x, y); });
}

}  // namespace kvelan::testing
