#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "graphics/device.h"
#include "platform/cp866.h"
#include "printing/print_buffer.h"
#include "printing/raster.h"
#include "tests/printing_fixture.h"
#include "tests/test_support.h"

namespace kvelan::printing {
namespace {

using kvelan::testing::ErrorLine;
using kvelan::testing::RunToEnd;
using kvelan::testing::ScratchDirectory;
using testing::Bytes;
using testing::Compose;
using testing::Picture;
using testing::ReadFile;
using testing::Text;

TEST(PrintBuffer, WriterOperations) {
  ScratchDirectory dir;
  struct Case {
    const char* name;
    std::function<void()> write;
    Bytes expected;
  };
  const uint8_t raster[] = {0x00, 0x1A, 0xFF};
  const Case cases[] = {
      {"line spacing 24/216", [] { EmitLineSpacing(24); }, {0x1B, 0x33, 0x18}},  // ESC 3 24
      {"near letter quality", [] { EmitNlqOn(); }, {0x1B, 0x78, 0x01}},          // ESC x 1
      {"bit image of 320 columns",
       [] { EmitBitImageHeader(320); },
       {0x1B, 0x2A, 0x05, 0x40, 0x01}},  // ESC * 5 nL nH
      {"bit image of 144 columns",
       [] { EmitBitImageHeader(144); },
       {0x1B, 0x2A, 0x05, 0x90, 0x00}},  // ESC * 5 nL nH
      {"carriage return, line feed", [] { EmitCrLf(); }, {0x0D, 0x0A}},
      {"reset", [] { EmitReset(); }, {0x1B, 0x40}},                              // ESC @
      {"micro feed 1/216", [] { EmitMicroFeed(1); }, {0x0D, 0x1B, 0x4A, 0x01}},  // CR ESC J 1
      {"one byte", [] { EmitByte(0x0A); }, {0x0A}},
      {"text without its length", [] { EmitText("Дата: "_cp); }, Text("Дата: "_cp)},
      {"raster bytes as they are", [&raster] { EmitBytes(raster, 3); }, {0x00, 0x1A, 0xFF}},
      {"soft font again",
       [] { EmitSoftFontSelect(); },
       {0x1B, '(', '8', '6', '6', 'X'}},  // ESC ( 866 X
  };
  for (const Case& c : cases) EXPECT_EQ(Compose(c.write), c.expected) << c.name;
}

TEST(PrintBuffer, IsOverwrittenInTheCurrentDirectoryAndKept) {
  ScratchDirectory dir;
  Compose([] { EmitText("a longer first buffer"); });
  const Bytes second = Compose([] { EmitText("short"); });
  EXPECT_EQ(second, Text("short"));
  EXPECT_EQ(ReadFile(dir.Path() / "PRNBUFF.$$$"), Text("short"));
}

// The soft font that the data builder makes ends by selecting itself by its ID; after a reset
// the buffer selects it again by the same ID.
TEST(PrintBuffer, SoftFontSelectionMatchesTheFontsOwn) {
  ScratchDirectory dir;
  const Bytes select = Compose([] { EmitSoftFontSelect(); });
  const Bytes font = ReadFile(std::filesystem::path(KVELAN_BINARY_DIR) / "data" / "KVELAN.LSF");
  ASSERT_GT(font.size(), select.size());
  EXPECT_EQ(Bytes(font.end() - static_cast<std::ptrdiff_t>(select.size()), font.end()), select);
  EXPECT_NE(std::search(font.begin(), font.end(), select.begin(), select.end()), font.end());
}

// The size of the stdio buffer in front of /dev/full: the write that overflows it is the first
// to fail.
std::size_t DevFullBufferSize() {
  std::FILE* f = std::fopen("/dev/full", "wb");
  std::size_t n = 0;
  while (std::fwrite("x", 1, 1, f) == 1) ++n;
  std::fclose(f);
  return n;
}

// The buffer's writes fail once its stdio buffer overflows.
void BufferOnDevFull() { std::filesystem::create_symlink("/dev/full", kPrintBufferName); }

// The two messages that differ in one letter, each where it belongs.
TEST(PrintBuffer, FailuresEndTheProgramWithTheirMessage) {
  const std::size_t full = DevFullBufferSize();
  ASSERT_GT(full, 1000u);
  const Picture picture = Picture::SpeciesPicture();
  const Picture icon = Picture::SpeciesIcon();
  const InformationLines noLines{};
  // Writes the buffer up to `at` bytes before the overflow, so that the next write of the
  // module under test is the one that cannot be taken.
  auto fillUpTo = [full](std::size_t at) { EmitText(std::string(full - at, '.')); };
  struct Case {
    const char* name;
    bool directory;  // PRNBUFF.$$$ a directory, else a way to /dev/full
    std::function<void()> run;
    std::string_view message;
  };
  const Case cases[] = {
      {"creating, as the dot-matrix species run", true, [] { CreatePrintBuffer(kBufferFailure); },
       kBufferFailure},
      {"creating, as the laser and article runs", true,
       [] { CreatePrintBuffer(kLaserBufferFailure); }, kLaserBufferFailure},
      {"a writer operation", false,
       [full] {
         CreatePrintBuffer(kLaserBufferFailure);
         EmitText(std::string(full + 1, ' '));
       },
       kBufferFailure},
      // Reset and spacing (5), 17 blanks and the header (22): the first graphics row follows.
      {"a graphics row of the dot-matrix picture", false,
       [&] {
         CreatePrintBuffer(kLaserBufferFailure);
         fillUpTo(5 + 22 + 100);
         RasterPictureDotMatrix(picture.Block());
       },
       kBufferFailure},
      // Three commands (18) and a transfer command (6): the first raster row follows.
      {"a raster row of the laser picture", false,
       [&] {
         CreatePrintBuffer(kBufferFailure);
         fillUpTo(18 + 6 + 40);
         RasterPictureLaser(picture.Block());
       },
       kLaserBufferFailure},
      // Three CR LF (6), seven empty lines (7 x 42), CR LF (2), three commands (18), transfer (6).
      {"a raster row of the laser icon", false,
       [&] {
         CreatePrintBuffer(kBufferFailure);
         fillUpTo(6 + 7 * 42 + 2 + 18 + 6 + 20);
         RasterIconLaser(icon.Block(), noLines, false);
       },
       kLaserBufferFailure},
      {"closing, as the laser and article runs", false,
       [] {
         CreatePrintBuffer(kBufferFailure);
         EmitByte(0x0A);
         ClosePrintBuffer(kLaserBufferFailure);
       },
       kLaserBufferFailure},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDirectory dir;
    if (c.directory) std::filesystem::create_directory(kPrintBufferName);
    else BufferOnDevFull();
    const auto ending = RunToEnd([&c] {
      graphics::BindGraphicsDevice();
      c.run();
    });
    EXPECT_EQ(ending.code, 1);
    EXPECT_EQ(ending.LastLine(), ErrorLine(Utf8FromCp866(c.message)));
  }
}

}  // namespace
}  // namespace kvelan::printing
