/*
 * Checks the free disk space and available memory that the window platform reports against
 * std::filesystem and /proc/meminfo, leaving room for other programs that change both between two
 * readings. The live memory test takes its bounds through MeminfoBytes, and the last test pins
 * that parser down on fixed texts, so its units and name matching don't rest on the machine
 * running the tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/window.h"

namespace kvelan::platform {
namespace {

// The window platform's probes that need no display, against what the OS says by other means.
TEST(WindowProbes, FreeDiskSpaceIsTheCurrentDirectorysAvailableSpace) {
  const auto window = CreateWindowPlatform();
  const uint64_t probed = window->FreeDiskSpace();
  const uint64_t expected = std::filesystem::space(".").available;
  // 64 MiB either way, added on both sides and never subtracted: the values are unsigned, so a
  // difference would wrap on a nearly full disk.
  const uint64_t slack = 64ull << 20;  // other programs write meanwhile
  EXPECT_GT(probed, 0u);
  EXPECT_LT(probed, expected + slack);
  EXPECT_GT(probed + slack, expected);
}

std::optional<uint64_t> Meminfo(const char* field) {
  std::ifstream meminfo("/proc/meminfo");
  return MeminfoBytes(meminfo, field);
}

// Available memory counts at least the free memory and at most all of it.
TEST(WindowProbes, AvailableMemoryLiesBetweenFreeAndTotal) {
  const std::optional<uint64_t> total = Meminfo("MemTotal"), free = Meminfo("MemFree");
  ASSERT_TRUE(total && free);
  const auto window = CreateWindowPlatform();
  const uint64_t available = window->AvailableMemory();
  EXPECT_GE(available, *free / 2);  // halved: others allocate meanwhile
  EXPECT_LE(available, *total);
}

TEST(WindowProbes, MeminfoFieldsAreReadInKilobytes) {
  struct Case {
    const char* name;
    const char* text;
    const char* field;
    std::optional<uint64_t> bytes;
  };
  // Active(anon) stands before Active, so matching by bare prefix would give 3000000 kB for
  // Active. The text stops without a newline so that its last field meets the end of the stream.
  const char* const kLinux =
      "MemTotal:       16318452 kB\n"
      "MemFree:         1203380 kB\n"
      "MemAvailable:   67108864 kB\n"
      "Buffers:          452184 kB\n"
      "Active(anon):    3000000 kB\n"
      "Active:          5000000 kB\n"
      "HugePages_Total:       0\n"
      "Hugepagesize:       2048 kB";
  // 67108864 kB is 2^36 bytes, 64 GiB; the ull suffix keeps the expected product from being cut to
  // 32 bits.
  const Case cases[] = {
      {"a field past the first line, above 4 GiB", kLinux, "MemAvailable", 67108864ull * 1024},
      {"the first line", kLinux, "MemTotal", 16318452ull * 1024},
      {"the last line, without a line end", kLinux, "Hugepagesize", 2048u * 1024},
      {"a name that begins another's", kLinux, "Active", 5000000ull * 1024},
      {"a count, not a size", kLinux, "HugePages_Total", std::nullopt},
      {"a kernel without the field", "MemTotal: 1000 kB\nMemFree: 500 kB\n", "MemAvailable",
       std::nullopt},
      {"a size in other units", "MemAvailable: 2 MB\n", "MemAvailable", std::nullopt},
      {"no number", "MemAvailable: kB\nMemFree: 500 kB\n", "MemAvailable", std::nullopt},
      {"an empty text", "", "MemAvailable", std::nullopt},
  };
  for (const Case& c : cases) {
    std::istringstream text(c.text);
    EXPECT_EQ(MeminfoBytes(text, c.field), c.bytes) << c.name;
  }
}

}  // namespace
}  // namespace kvelan::platform
