// Tests that run one after another in one process see nothing of the tests before them. The pair
// below runs in this order; the CTest entry test_isolation runs the two in one process.
#include <gtest/gtest.h>

#include "graphics/device.h"
#include "graphics/unit.h"
#include "platform/headless.h"
#include "platform/platform.h"

namespace kvelan {
namespace {

TEST(TestIsolation, ATestLeavesThePlatformOnItsStackCurrent) {
  platform::HeadlessPlatform platform;
  platform::SetCurrent(&platform);
  graphics::BindGraphicsDevice();
  graphics::EnterGraphics();
  EXPECT_EQ(platform::CurrentOrNull(), &platform);
}

TEST(TestIsolation, TheNextTestStartsWithoutAPlatformAndDrawsAlone) {
  EXPECT_EQ(platform::CurrentOrNull(), nullptr) << "the earlier test's platform is gone";
  graphics::BindGraphicsDevice();
  graphics::EnterGraphics();
  graphics::dev::FillScreen(5);
  EXPECT_EQ(graphics::PixelAt(639, 479), 5);
}

}  // namespace
}  // namespace kvelan
