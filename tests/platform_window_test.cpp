#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/window.h"

namespace kvelan::platform {
namespace {

// The window platform's probes that need no display, against what the OS says by other means.
TEST(WindowProbes, FreeDiskSpaceIsTheCurrentDirectorysAvailableSpace) {
  const auto window = CreateWindowPlatform();
  const uint64_t probed = window->FreeDiskSpace();
  const uint64_t expected = std::filesystem::space(".").available;
  const uint64_t slack = 64ull << 20;  // other programs write meanwhile
  EXPECT_GT(probed, 0u);
  EXPECT_LT(probed, expected + slack);
  EXPECT_GT(probed + slack, expected);
}

// Available memory counts at least the free memory and at most all of it.
TEST(WindowProbes, AvailableMemoryLiesBetweenFreeAndTotal) {
  std::map<std::string, uint64_t> kilobytes;
  std::ifstream meminfo("/proc/meminfo");
  for (std::string line; std::getline(meminfo, line);) {
    std::istringstream fields(line);
    std::string key;
    uint64_t value = 0;
    if (fields >> key >> value) kilobytes[key] = value;
  }
  ASSERT_GT(kilobytes["MemTotal:"], 0u);
  const auto window = CreateWindowPlatform();
  const uint64_t available = window->AvailableMemory();
  EXPECT_GE(available, kilobytes["MemFree:"] * 1024 / 2);  // halved: others allocate meanwhile
  EXPECT_LE(available, kilobytes["MemTotal:"] * 1024);
}

}  // namespace
}  // namespace kvelan::platform
