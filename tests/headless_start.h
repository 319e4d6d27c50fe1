// The graphics start-up of the program without its splash, for the tests and benchmarks that open
// screens on the headless platform.
#pragma once

#include "graphics/device.h"
#include "graphics/device_core.h"
#include "graphics/fonts.h"
#include "graphics/resources.h"
#include "graphics/unit.h"

namespace kvelan::testing {

// The graphics device bound and in graphics mode, the screen font chosen.
inline void StartGraphics() {
  graphics::BindGraphicsDevice();
  graphics::EnterGraphics();
  graphics::dev::UseBitmapFont(16, graphics::ScreenFont);
}

// The same, then the resource index and the pictograms read from the current directory.
inline void StartGraphicsWithPictograms() {
  StartGraphics();
  graphics::ReadResourceIndex();
  graphics::LoadPictograms();
}

}  // namespace kvelan::testing
