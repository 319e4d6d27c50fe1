// The program's fonts, generated at build time from Debian's public-domain console fonts and the
// Hershey fonts (tools/make-fonts).
#pragma once

#include <cstddef>
#include <cstdint>

namespace kvelan::graphics {

// 256 glyphs of 16 rows, one byte per row, leftmost pixel in bit 7; code page 866 layout with
// the symbols of codes 240..255.
extern const uint8_t ScreenFont[4096];

// Stroke font blocks: "+" signature, counts, offset and width tables, stroke lists.
extern const uint8_t LargeStrokeFont[];
extern const std::size_t LargeStrokeFontSize;
extern const uint8_t SmallStrokeFont[];
extern const std::size_t SmallStrokeFontSize;

}  // namespace kvelan::graphics
