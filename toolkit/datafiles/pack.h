// Row codes of packed pictures and the four-plane layout they pack.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/resources.h"
#include "platform/png.h"

namespace kvelan::tools {

inline constexpr uint8_t kLiteralBase = graphics::kLiteralCode;
inline constexpr uint8_t kSameRow = graphics::kRepeatRowCode;
inline constexpr uint8_t kMaxRun = kLiteralBase - 1;
inline constexpr uint8_t kMaxLiteral = kSameRow - kLiteralBase - 1;

// The shortest codes for one row; previous is empty for the very first row of a picture.
std::vector<uint8_t> PackRow(std::span<const uint8_t> row, std::span<const uint8_t> previous);

// Packs rowCount rows of bytesPerRow bytes each, every row on its own.
std::vector<uint8_t> PackRows(std::span<const uint8_t> rows, std::size_t bytesPerRow);

// The inverse of PackRows; false when the codes break the rules or do not use up every byte.
bool UnpackRows(std::span<const uint8_t> packed, std::size_t bytesPerRow, std::size_t rowCount,
                std::vector<uint8_t>& rows);

// Pixel data in plane order 3, 2, 1, 0, each plane top row first, leftmost pixel in bit 7.
// The picture goes to columns leftPad.. of a storedWidth-wide plane row; the rest is padColour.
std::vector<uint8_t> PlanesFromPicture(const platform::IndexedPicture& picture, int storedWidth,
                                       int leftPad = 0, uint8_t padColour = 15);

// The bytes the picture takes packed, as the data files hold it.
std::size_t PackedSize(const platform::IndexedPicture& picture, int storedWidth, int leftPad = 0);

// The inverse of PlanesFromPicture for a picture of visibleWidth columns from leftPad on.
platform::IndexedPicture PictureFromPlanes(std::span<const uint8_t> planes, int storedWidth,
                                           int height, int leftPad, int visibleWidth);

}  // namespace kvelan::tools
