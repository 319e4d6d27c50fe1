// PNG pictures in the 16 standard colours (libpng), for snapshots, the data builder and the
// sample picture generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kvelan::platform {

// The 16 colours as 0xRRGGBB.
inline constexpr uint32_t kPalette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// An indexed picture: one colour 0..15 per pixel, rows top first.
struct IndexedPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  uint8_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Writes a palette PNG of the 16 colours.
bool WritePng(const std::string& path, const IndexedPicture& picture, std::string& error);

// Reads any PNG whose pixels are all among the 16 colours (palette or RGB/RGBA, fully opaque).
// On failure error names the problem, with the first offending pixel as "pixel (x, y)".
bool ReadPng(const std::string& path, IndexedPicture& picture, std::string& error);

// The same for a picture that must be width x height: any other size is refused from the header,
// before room for the pixels is taken.
bool ReadPng(const std::string& path, int width, int height, IndexedPicture& picture,
             std::string& error);

// The size a PNG's header gives, for a PNG without Exif data (whose orientation may turn it);
// false for any other file.
bool PngHeaderSize(const std::string& path, int& width, int& height);

}  // namespace kvelan::platform
