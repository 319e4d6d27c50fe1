/*
 * Checks the byte and text helpers against small literal tables: integers read and written lowest
 * byte first, eight flags packed into one byte, and blanks cut from the end of a string.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/text.h"

namespace kvelan {
namespace {

TEST(ByteHelpers, LittleEndianReadsAndWritesLowestByteFirst) {
  struct Case {
    std::vector<uint8_t> bytes;
    // Wider than the values under test; each row fits int32_t, so the cast before WriteLe loses
    // nothing.
    int64_t value;
  };
  // Four-byte values as signed offsets, two-byte values both ways.
  const Case offsets[] = {{{0x01, 0xFF, 0xFF, 0xFF}, -255},
                          {{0x78, 0x56, 0x34, 0x12}, 0x12345678},
                          {{0xFF, 0xFF, 0xFF, 0x7F}, 0x7FFFFFFF},
                          {{0x00, 0x00, 0x00, 0x80}, INT32_MIN}};
  for (const Case& c : offsets) {
    EXPECT_EQ(ReadLe<int32_t>(c.bytes.data()), c.value) << c.value;
    uint8_t written[4];
    WriteLe(written, static_cast<int32_t>(c.value));
    EXPECT_EQ(std::vector<uint8_t>(written, written + 4), c.bytes) << c.value;
  }
  // The type argument alone decides the sign: 0xFFFE is 65534 unsigned, and 65534 - 65536 = -2
  // signed.
  const uint8_t word[] = {0xFE, 0xFF};
  EXPECT_EQ(ReadLe<int16_t>(word), -2);
  EXPECT_EQ(ReadLe<uint16_t>(word), 0xFFFE);
  uint8_t written[2];
  WriteLe(written, uint16_t{0x1234});
  EXPECT_EQ(written[0], 0x34);
  EXPECT_EQ(written[1], 0x12);
}

TEST(TextHelpers, StripTrailingBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"Carex  ", "Carex"}, {"  a b ", "  a b"}, {"     ", ""}, {"", ""}, {"x", "x"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(StripTrailingBlanks(in), out) << "'" << in << "'";
}

TEST(ByteHelpers, PackFlagsPutsTheFirstInBitSeven) {
  EXPECT_EQ(PackFlags(true, false, false, false, false, false, false, false), 0x80);
  EXPECT_EQ(PackFlags(false, false, false, false, false, false, false, true), 0x01);
  // Bits 7, 6, 4 and 1: 0x80 + 0x40 + 0x10 + 0x02 = 0xD2. The reverse order would give 0x4B.
  EXPECT_EQ(PackFlags(true, true, false, true, false, false, true, false), 0xD2);
}

}  // namespace
}  // namespace kvelan
