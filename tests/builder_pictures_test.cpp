// Broken source pictures: each is refused with one line naming the file, and nothing is written.
// The pictures are spelt byte by byte here, so that they can be broken anywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/builder_fixture.h"
#include "toolkit/commands/build.h"

namespace kvelan::tools {
namespace {

using testing::SourceFolder;

// The CRC-32 of PNG chunks, with the reflected polynomial. The loop variable is unsigned so that a
// byte above 7F is not sign-extended into the upper bits of crc.
uint32_t Crc32(const std::string& bytes) {
  uint32_t crc = 0xFFFFFFFF;
  for (unsigned char b : bytes) {
    crc ^= b;
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

uint32_t Adler32(const std::string& bytes) {
  uint32_t a = 1, b = 0;
  // The order matters: b adds the a that was just updated. For the single byte 1, a and b both
  // become 2 and the sum is 00020002 in hex.
  for (unsigned char c : bytes) a = (a + c) % 65521, b = (b + a) % 65521;
  return (b << 16) | a;
}

std::string BigEndian(uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
          static_cast<char>(v)};
}

// The length counts the data alone, while the checksum covers the type and the data.
std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(static_cast<uint32_t>(data.size())) + type + data +
         BigEndian(Crc32(type + data));
}

// A zlib stream of one stored (uncompressed) block; raw stays under 64 KiB here.
std::string StoredZlib(const std::string& raw) {
  const auto n = static_cast<uint16_t>(raw.size());
  std::string z = "\x78\x01\x01";
  // The block length goes low byte first and is followed by its complement, unlike the big-endian
  // checksum at the end. The default picture has 32 rows of 33 bytes, 1056 or 0420 in hex, which
  // gives 20 04 DF FB.
  z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
        static_cast<char>((~n >> 8) & 0xFF)};
  return z + raw + BigEndian(Adler32(raw));
}

// An 8-bit palette picture: its header may claim another size than the rows it holds.
struct PalettePng {
  // These two go into the header alone and do not change the stored rows. The cases use designated
  // initialisers, which must follow the order of declaration, so reordering fields can stop them
  // from compiling.
  uint32_t width = 32, height = 32;
  int paletteEntries = 16;
  int rows = 32;             // rows of 32 pixels actually stored
  uint8_t index = 15;        // every pixel's palette entry
  // The default of -1 matches no pixel, so the whole picture has one entry.
  int oddX = -1, oddY = -1;  // one pixel with another entry
  uint8_t oddIndex = 0;

  std::string Bytes() const {
    // 8 bits a pixel, palette colours, no interlace
    const std::string header =
        BigEndian(width) + BigEndian(height) + std::string("\x08\x03\x00\x00\x00", 5);
    std::string palette;
    for (int i = 0; i < paletteEntries; ++i) {
      // The remainder lets a palette longer than 16 entries start over instead of reading past the
      // colours used here.
      const uint32_t rgb = platform::kPalette[i % 16];
      palette +=
          {static_cast<char>(rgb >> 16), static_cast<char>(rgb >> 8), static_cast<char>(rgb)};
    }
    std::string raw;
    for (int y = 0; y < rows; ++y) {
      raw += '\0';  // no filter
      for (int x = 0; x < 32; ++x)
        raw += static_cast<char>(x == oddX && y == oddY ? oddIndex : index);
    }
    return "\x89PNG\r\n\x1A\n" + Chunk("IHDR", header) + Chunk("PLTE", palette) +
           Chunk("IDAT", StoredZlib(raw)) + Chunk("IEND", "");
  }
};

// Counted from the chunk type, 200 bytes leave the 4 of the type and 196 of the 1067 data bytes of
// the default picture.
std::string CutInsidePixelData(std::string png) { return png.substr(0, png.find("IDAT") + 200); }

std::string DamagedPixelData(std::string png) {
  // This is data byte 96, well past the 7 bytes of zlib and block headers, so one pixel turns from
  // 15 to 31 and the lengths stay whole. Both the Adler-32 sum and the chunk's CRC now disagree;
  // the case below expects the Adler-32 mismatch to be the one reported.
  png[png.find("IDAT") + 100] ^= 0x10;
  return png;
}

std::string WrongPixelDataChecksum(std::string png) {
  // The four bytes before "IEND" are that chunk's length, so the fifth one back is the last byte
  // of the IDAT checksum. The pixel data itself stays intact.
  png[png.find("IEND") - 5] ^= 0x01;
  return png;
}

struct PictureCase {
  const char* name;
  std::string png;
  std::string message;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

// SourceFolder already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BrokenPicture : public SourceFolder, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BrokenPicture, IsRefusedWithOneLineAndNothingIsWritten) {
  Write("resources/pictogram-1.png", GetParam().png);
  // Comparing the whole list also fails the test when a second error stands beside the expected
  // one.
  EXPECT_EQ(BuildDataFiles(source, out),
            std::vector<std::string>{"resources/pictogram-1.png: " + GetParam().message});
  EXPECT_FALSE(std::filesystem::exists(out / "KVELAN.DTB"));
}

TEST_F(SourceFolder, TheUnbrokenHandMadePictureBuilds) {
  // The same writer with everything in range has to pass, which ties the refusals of BrokenPicture
  // to what each case changes. Index 3 is the last of the four entries.
  Write("resources/pictogram-1.png", PalettePng{.paletteEntries = 4, .index = 3}.Bytes());
  EXPECT_EQ(BuildDataFiles(source, out), std::vector<std::string>{});
}

// The two header cases still store 32 rows, yet the expected message is about the size, not about
// missing data. In the last case the entries run from 0 to 3, so index 4 is the first one outside.
INSTANTIATE_TEST_SUITE_P(
    Source, BrokenPicture,
    ::testing::Values(
        PictureCase{"NotAPicture", "GIF89a", "not a readable PNG picture (Read Error)"},
        PictureCase{"CutInsideThePixelData", CutInsidePixelData(PalettePng{}.Bytes()),
                    "not a readable PNG picture (Read Error)"},
        PictureCase{"DamagedPixelData", DamagedPixelData(PalettePng{}.Bytes()),
                    "not a readable PNG picture (IDAT: incorrect data check)"},
        PictureCase{"WrongChecksumOfThePixelDataChunk",
                    WrongPixelDataChecksum(PalettePng{}.Bytes()),
                    "not a readable PNG picture (IDAT: CRC error)"},
        PictureCase{"PixelDataEndsEarly", PalettePng{.rows = 20}.Bytes(),
                    "not a readable PNG picture (Not enough image data)"},
        PictureCase{"HeaderClaimsAMillionSquared",
                    PalettePng{.width = 1000000, .height = 1000000}.Bytes(),
                    "picture is 1000000 x 1000000; it must be 32 x 32"},
        PictureCase{"HeaderClaimsThirtyThousandSquared",
                    PalettePng{.width = 30000, .height = 30000}.Bytes(),
                    "picture is 30000 x 30000; it must be 32 x 32"},
        PictureCase{"PixelPastTheEndOfThePalette",
                    PalettePng{.paletteEntries = 4, .index = 3, .oddX = 5, .oddY = 2, .oddIndex = 4}
                        .Bytes(),
                    "pixel (5, 2) has the colour index 4, but the palette holds only 4 colours"}),
    [](const auto& info) { return std::string(info.param.name); });

// Any other picture is converted, but one whose header claims a size beyond what is taken is
// refused before room for its pixels is taken; a broken one is refused with what the reader says.
class BrokenPhotograph : public SourceFolder, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(BrokenPhotograph, IsRefusedWithOneLineAndNothingIsWritten) {
  Write("species/7/icon.png", GetParam().png);
  EXPECT_EQ(BuildDataFiles(source, out),
            std::vector<std::string>{"species/7/icon.png: " + GetParam().message});
  EXPECT_FALSE(std::filesystem::exists(out / "KVELAN.DTB"));
}

const std::string kTooLarge = "; pictures are taken up to 30000 pixels a side and 100 megapixels";

// Each limit is crossed alone: 30001 x 10 is only 300010 pixels but has too long a side, while
// 10001 x 10000 keeps both sides in range and comes to 100010000 pixels.
INSTANTIATE_TEST_SUITE_P(
    Source, BrokenPhotograph,
    ::testing::Values(PictureCase{"NotAPicture", "GIF89a", "not a PNG or JPEG picture"},
                      PictureCase{"SideOverThirtyThousand",
                                  PalettePng{.width = 30001, .height = 10}.Bytes(),
                                  "picture is 30001 x 10" + kTooLarge},
                      PictureCase{"OverAHundredMegapixels",
                                  PalettePng{.width = 10001, .height = 10000}.Bytes(),
                                  "picture is 10001 x 10000" + kTooLarge},
                      PictureCase{"HeaderClaimsAMillionSquared",
                                  PalettePng{.width = 1000000, .height = 1000000}.Bytes(),
                                  "picture is 1000000 x 1000000" + kTooLarge},
                      PictureCase{"CutInsideThePixelData", CutInsidePixelData(PalettePng{}.Bytes()),
                                  "not a readable PNG picture (libpng read error)"},
                      PictureCase{"WrongChecksumOfThePixelDataChunk",
                                  WrongPixelDataChecksum(PalettePng{}.Bytes()),
                                  "not a readable PNG picture (libpng read error)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SourceFolder, AHundredMegapixelsAreTakenFromTheHeader) {
  // 10000 x 10000 is within bounds: the header passes, and only the missing rows fail.
  Write("species/7/icon.png", PalettePng{.width = 10000, .height = 10000}.Bytes());
  const auto errors = BuildDataFiles(source, out);
  // ASSERT ends the test on an empty list, so errors[0] exists below. The 1056 bytes stored do not
  // fill even one row of 10000 pixels.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("species/7/icon.png: not a readable PNG picture")) << errors[0];
}

}  // namespace
}  // namespace kvelan::tools
