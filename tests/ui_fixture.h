// A headless screen for toolkit tests: graphics entered, a test font selected in which every
// glyph but 0 and 32 is a full 8 x 16 block, so a text's cells show exactly where it went.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "graphics/device.h"
#include "graphics/unit.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace kvelan::ui::testing {

inline const uint8_t* BlockFont() {
  static const std::array<uint8_t, 4096> glyphs = [] {
    std::array<uint8_t, 4096> g{};
    for (int c = 0; c < 256; ++c)
      if (c != 0 && c != 32)
        for (int row = 0; row < 16; ++row) g[c * 16 + row] = 0xFF;
    return g;
  }();
  return glyphs.data();
}

// Device calls as the toolkit made them, for checks that pixels cannot make (a look drawn and
// erased again before anyone could see it).
struct DeviceCall {
  uint8_t function;
  graphics::DeviceArgs args;
};

class UiScreen : public ::testing::Test {
 protected:
  static constexpr uint8_t kBackground = 2;  // a colour the toolkit never draws with

  void SetUp() override {
    platform::SetCurrent(&platform_);
    graphics::BindGraphicsDevice();
    graphics::EnterGraphics();
    graphics::dev::UseBitmapFont(16, BlockFont());
    graphics::dev::FillScreen(kBackground);
  }
  void TearDown() override {
    StopRecording();
    platform::SetCurrent(nullptr);
  }

  static uint8_t At(int x, int y) { return graphics::PixelAt(x, y); }

  // True when every pixel of (x1, y1)-(x2, y2) has the colour.
  static bool AllOf(int x1, int y1, int x2, int y2, uint8_t colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (At(x, y) != colour) return false;
    return true;
  }

  void StartRecording() {
    calls_.clear();
    inner_ = graphics::GraphicsEntry;
    graphics::GraphicsEntry = &Record;
  }
  void StopRecording() {
    if (inner_) graphics::GraphicsEntry = inner_;
    inner_ = nullptr;
  }
  // True when a line was started at the screen point (x, y) in the given colour.
  static bool PenStartedAt(int16_t x, int16_t y, uint8_t colour) {
    uint8_t drawColour = 255;
    for (const DeviceCall& call : calls_) {
      if (call.function == graphics::fn::SetDrawColor) drawColour = call.args.a & 15;
      if (call.function == graphics::fn::SetPenPosition && call.args.a == uint16_t(x) &&
          call.args.b == uint16_t(y) && drawColour == colour)
        return true;
    }
    return false;
  }

  platform::HeadlessPlatform platform_;

 private:
  static void Record(uint8_t function, graphics::DeviceArgs& args) {
    calls_.push_back({function, args});
    inner_(function, args);
  }
  static inline std::vector<DeviceCall> calls_;
  static inline graphics::DeviceFunction inner_ = nullptr;
};

}  // namespace kvelan::ui::testing
