// The test program's main: every test starts as it would in a process of its own.
#include <gtest/gtest.h>

#include "platform/platform.h"

namespace {

// Tests make the platform of their fixture, or one on their stack, current; once the test is over
// that platform is gone, so it stops being current before the next test begins.
class PlatformReset : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override { kvelan::platform::SetCurrent(nullptr); }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new PlatformReset);
  return RUN_ALL_TESTS();
}
