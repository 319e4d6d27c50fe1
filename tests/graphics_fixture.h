// A fresh 640 x 480 screen for device tests, with whole-screen copies to compare against.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"

namespace kvelan::graphics {

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BindGraphicsDevice();
    EnterGraphics();
  }
  static std::vector<uint8_t> Copy() {
    const auto* bytes = &Screen().planes[0][0];
    return {bytes, bytes + sizeof(platform::Surface)};
  }
  static bool Unchanged(const std::vector<uint8_t>& before) {
    return std::memcmp(before.data(), &Screen().planes[0][0], before.size()) == 0;
  }
};

}  // namespace kvelan::graphics
