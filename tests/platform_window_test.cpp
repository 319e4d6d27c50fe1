/*
 * Checks the parts of the window platform that work without an open window. The disk and memory
 * probes are compared with figures read from the system by another way, with some tolerance
 * because those change while the test runs. The parser behind the memory figures gets fixed texts
 * and must match exactly. The layout tests cover placing the 640 x 480 screen in a client area and
 * mapping points between the two, where a point sent to the window has to come back to its own
 * pixel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/paced_window.h"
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
  // The slack is added on this side because the values are unsigned: expected - slack would wrap
  // around with less than 64 MiB free.
  EXPECT_GT(probed + slack, expected);
}

// Opens the file anew for each field, since parsing uses up the stream and the next field may
// stand before the last one found.
std::optional<uint64_t> Meminfo(const char* field) {
  std::ifstream meminfo("/proc/meminfo");
  return MeminfoBytes(meminfo, field);
}

// Available memory counts at least the free memory and at most all of it.
TEST(WindowProbes, AvailableMemoryLiesBetweenFreeAndTotal) {
  const std::optional<uint64_t> total = Meminfo("MemTotal"), free = Meminfo("MemFree");
  // Stops here if a field is missing, because both optionals are dereferenced below.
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
    // Empty where the text gives no usable size in kB.
    std::optional<uint64_t> bytes;
  };
  // Active(anon) stands before Active on purpose: a match on the start of the name alone would
  // return 3000000 kB.
  const char* const kLinux =
      "MemTotal:       16318452 kB\n"
      "MemFree:         1203380 kB\n"
      "MemAvailable:   67108864 kB\n"
      "Buffers:          452184 kB\n"
      "Active(anon):    3000000 kB\n"
      "Active:          5000000 kB\n"
      "HugePages_Total:       0\n"
      "Hugepagesize:       2048 kB";
  // Sizes are multiplied by 1024 and need 64 bits: 67108864 kB is 64 GiB. In the case without a
  // number, the 500 of the following line must not be taken instead.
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

// The frame in the client area of a window, and the pointer's way in and out of it.
TEST(WindowLayout, FrameTakesTheLargestWholeScaleCentred) {
  struct Case {
    const char* name;
    int clientWidth, clientHeight;
    FrameArea area;
  };
  // The factor is the smaller of the whole quotients, and the margins are halved: 1300 x 1500
  // gives min(2, 3) = 2, so x = (1300 - 1280) / 2 = 10 and y = (1500 - 960) / 2 = 270. Odd margins
  // round down, as 639 to 319. Below the screen's own size the factor is a fraction: a width of
  // 320 gives 320 x 240.
  const Case cases[] = {
      {"the screen's own size", 640, 480, {0, 0, 640, 480}},
      {"twice the size", 1280, 960, {0, 0, 1280, 960}},
      {"wider than twice: letterboxed left and right", 1400, 960, {60, 0, 1280, 960}},
      {"taller than twice: the smaller factor, letterboxed", 1300, 1500, {10, 270, 1280, 960}},
      {"almost three times", 1919, 1439, {319, 239, 1280, 960}},
      {"smaller: shrunk keeping the shape", 320, 480, {0, 120, 320, 240}},
      {"smaller and wide", 640, 240, {160, 0, 320, 240}},
      {"no area at all: one pixel", 0, 0, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    const FrameArea area = WholeScaleArea(c.clientWidth, c.clientHeight);
    EXPECT_EQ(area.x, c.area.x) << c.name;
    EXPECT_EQ(area.y, c.area.y) << c.name;
    EXPECT_EQ(area.width, c.area.width) << c.name;
    EXPECT_EQ(area.height, c.area.height) << c.name;
  }
}

TEST(WindowLayout, PointerWarpedIntoTheWindowMapsBackToItsPixel) {
  // Factors 1, 2 and 3, the last two with margins. An exact return needs at least one window pixel
  // for each screen pixel, so no shrunk area is among them.
  for (const FrameArea area :
       {WholeScaleArea(640, 480), WholeScaleArea(1400, 1000), WholeScaleArea(2000, 1500)}) {
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 479}, {320, 240}, {17, 401}}) {
      const ScreenPoint window = WindowFromScreen(area, x, y);
      const ScreenPoint back = ScreenFromWindow(area, window.x, window.y);
      EXPECT_EQ(back.x, x) << area.width << " wide, x " << x;
      EXPECT_EQ(back.y, y) << area.height << " high, y " << y;
    }
  }
  // At factor 3 without margins, screen column 1 covers window columns 3 to 5 and column 2 covers
  // 6 to 8.
  const FrameArea triple = WholeScaleArea(1920, 1440);
  EXPECT_EQ(ScreenFromWindow(triple, 5, 2).x, 1);  // the pixel's last window column
  EXPECT_EQ(ScreenFromWindow(triple, 6, 2).x, 2);
  EXPECT_EQ(WindowFromScreen(triple, 2, 0).x, 7);  // the middle of its three
}

}  // namespace
}  // namespace kvelan::platform
