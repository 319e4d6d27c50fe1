/*
 * Converts pictures between one byte per pixel and four bit planes, and packs plane rows into
 * short codes. PlanesFromPicture produces the rows, PackRows feeds them to PackRow together with
 * the row before, and UnpackRows and PictureFromPlanes lead back. PackedSize runs the first half
 * only to measure the result.
 */
#include "toolkit/datafiles/pack.h"

#include <algorithm>
#include <limits>

#include "graphics/resources.h"

namespace kvelan::tools {

namespace {

// Counts equal bytes from at onwards, stopping at kMaxRun or the row's end. The result is at least
// 1, and at must lie inside the row.
std::size_t RunLength(std::span<const uint8_t> row, std::size_t at) {
  std::size_t n = 1;
  while (at + n < row.size() && n < kMaxRun && row[at + n] == row[at]) ++n;
  return n;
}

}  // namespace

std::vector<uint8_t> PackRow(std::span<const uint8_t> row, std::span<const uint8_t> previous) {
  if (!previous.empty() && std::ranges::equal(row, previous)) return {kSameRow};
  // cost[i]: fewest bytes coding row[i..]; a run is taken over a literal of equal cost.
  const std::size_t n = row.size();
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  std::vector<std::size_t> cost(n + 1, kNone), step(n + 1, 0);
  std::vector<bool> isRun(n + 1, false);
  cost[n] = 0;
  // Working from the end means cost[i + len] is already known and never kNone, to which adding 2
  // would wrap round. For the row 5 5 5 7, the last byte costs 2 either way and stays a run of
  // one, so the codes are 3 5 1 7.
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t len = RunLength(row, i); len >= 1; --len) {
      if (2 + cost[i + len] < cost[i]) cost[i] = 2 + cost[i + len], step[i] = len, isRun[i] = true;
    }
    const std::size_t longest = std::min<std::size_t>(kMaxLiteral, n - i);
    for (std::size_t len = longest; len >= 1; --len) {
      if (1 + len + cost[i + len] < cost[i])
        cost[i] = 1 + len + cost[i + len], step[i] = len, isRun[i] = false;
    }
  }
  std::vector<uint8_t> codes;
  codes.reserve(cost[0]);
  for (std::size_t i = 0; i < n; i += step[i]) {
    if (isRun[i]) {
      codes.push_back(static_cast<uint8_t>(step[i]));
      codes.push_back(row[i]);
    } else {
      // Run codes stay below kLiteralBase and literal codes lie between it and kSameRow, so the
      // first byte alone tells the kinds apart.
      codes.push_back(static_cast<uint8_t>(kLiteralBase + step[i]));
      codes.insert(codes.end(), row.begin() + i, row.begin() + i + step[i]);
    }
  }
  return codes;
}

// The row before may belong to the previous plane, as planes follow each other without a break.
// bytesPerRow must not be 0, or the loop would not advance; a last piece shorter than a row is
// left out.
std::vector<uint8_t> PackRows(std::span<const uint8_t> rows, std::size_t bytesPerRow) {
  std::vector<uint8_t> packed;
  for (std::size_t at = 0; at + bytesPerRow <= rows.size(); at += bytesPerRow) {
    auto previous =
        at == 0 ? std::span<const uint8_t>() : rows.subspan(at - bytesPerRow, bytesPerRow);
    const auto codes = PackRow(rows.subspan(at, bytesPerRow), previous);
    packed.insert(packed.end(), codes.begin(), codes.end());
  }
  return packed;
}

// The program's own decoder, so that what the builder accepts is what the program reads.
bool UnpackRows(std::span<const uint8_t> packed, std::size_t bytesPerRow, std::size_t rowCount,
                std::vector<uint8_t>& rows) {
  // The rows start 8 bytes into the block, and four planes share the row count. With 10 bytes per
  // row and 40 rows, the block has 408 bytes and the picture is 80 by 10.
  std::vector<uint8_t> block(8 + bytesPerRow * rowCount, 0);
  const bool ok = graphics::UnpackRowsInto(
      packed.data(), packed.size(), block.data(), block.size(), static_cast<int>(bytesPerRow),
      static_cast<int>(bytesPerRow * 8), static_cast<int>(rowCount / 4));
  rows.assign(block.begin() + 8, block.end());
  return ok;
}

std::vector<uint8_t> PlanesFromPicture(const platform::IndexedPicture& picture, int storedWidth,
                                       int leftPad, uint8_t padColour) {
  const std::size_t bytesPerRow = storedWidth / 8, height = picture.height;
  std::vector<uint8_t> planes(4 * height * bytesPerRow, 0);
  for (std::size_t y = 0; y < height; ++y) {
    for (int x = 0; x < storedWidth; ++x) {
      const int px = x - leftPad;
      // Columns outside the picture take padColour; the default 15 sets the bit in all four
      // planes.
      const uint8_t colour =
          px >= 0 && px < picture.width ? picture.At(px, static_cast<int>(y)) : padColour;
      for (int k = 0; k < 4; ++k) {
        if (colour & (1 << k))
          planes[((3 - k) * height + y) * bytesPerRow + x / 8] |=
              static_cast<uint8_t>(0x80 >> (x % 8));
      }
    }
  }
  return planes;
}

// leftPad + visibleWidth must not exceed storedWidth, and planes must hold all four planes in
// full.
platform::IndexedPicture PictureFromPlanes(std::span<const uint8_t> planes, int storedWidth,
                                           int height, int leftPad, int visibleWidth) {
  const std::size_t bytesPerRow = storedWidth / 8;
  platform::IndexedPicture picture{
      visibleWidth, height,
      std::vector<uint8_t>(static_cast<std::size_t>(visibleWidth) * height, 0)};
  for (int y = 0; y < height; ++y) {
    for (int px = 0; px < visibleWidth; ++px) {
      const int x = px + leftPad;
      uint8_t colour = 0;
      for (int k = 0; k < 4; ++k) {
        const uint8_t byte = planes[((3 - k) * height + y) * bytesPerRow + x / 8];
        if (byte & (0x80 >> (x % 8))) colour |= static_cast<uint8_t>(1 << k);
      }
      picture.pixels[static_cast<std::size_t>(y) * visibleWidth + px] = colour;
    }
  }
  return picture;
}

// Counts the row codes without picture head and tail, the same amount that the encoder compares
// with its limit.
std::size_t PackedSize(const platform::IndexedPicture& picture, int storedWidth, int leftPad) {
  return PackRows(PlanesFromPicture(picture, storedWidth, leftPad),
                  static_cast<std::size_t>(storedWidth / 8))
      .size();
}

}  // namespace kvelan::tools
