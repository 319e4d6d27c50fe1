// Fixtures for the print tests: byte lists written as annotated expected streams, small
// PictureBlocks, and a buffer composed in a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <vector>

#include "graphics/unit.h"
#include "printing/print_buffer.h"

namespace kvelan::printing::testing {

using Bytes = std::vector<uint8_t>;

inline Bytes& operator+=(Bytes& a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
inline Bytes operator+(Bytes a, const Bytes& b) { return a += b; }

inline Bytes Text(std::string_view s) { return Bytes(s.begin(), s.end()); }
inline Bytes Repeat(uint8_t b, std::size_t n) { return Bytes(n, b); }
inline Bytes Blanks(std::size_t n) { return Repeat(' ', n); }
inline Bytes Zeros(std::size_t n) { return Repeat(0, n); }
inline Bytes AllByteValues() {
  Bytes bytes;
  for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<uint8_t>(b));
  return bytes;
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// The buffer that the writes of `modules` leave in PRNBUFF.$$$.
inline Bytes Compose(const std::function<void()>& modules) {
  CreatePrintBuffer(kBufferFailure);
  modules();
  ClosePrintBuffer(kBufferFailure);
  return ReadFile(kPrintBufferName);
}

// A PictureBlock of the given rectangle, white until pixels are set; pixel x counts from the
// first pixel of a row's first byte, as the printer reads it.
class Picture {
 public:
  Picture(int x1, int y1, int x2, int y2)
      : rows_(y2 - y1 + 1),
        bytesPerRow_(static_cast<int>(graphics::BlockBytesPerRow(x1, x2))),
        block_(graphics::PictureBlockSize(rows_, bytesPerRow_), 0xFF) {
    graphics::SetBlockRect(block_.data(), static_cast<int16_t>(x1), static_cast<int16_t>(y1),
                           static_cast<int16_t>(x2), static_cast<int16_t>(y2));
  }
  // As the card places them: the picture 320 x 400, the icon 140 x 175 in rows of 18 bytes.
  static Picture SpeciesPicture() { return Picture(160, 35, 479, 434); }
  static Picture SpeciesIcon() { return Picture(116, 35, 255, 209); }

  void Set(int x, int y, uint8_t colour) {
    for (int plane = 0; plane < 4; ++plane) {
      uint8_t& byte =
          block_[8 + static_cast<std::size_t>((3 - plane) * rows_ + y) * bytesPerRow_ + x / 8];
      const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
      byte = static_cast<uint8_t>((colour >> plane) & 1 ? byte | bit : byte & ~bit);
    }
  }
  void Fill(uint8_t colour) {
    for (int y = 0; y < rows_; ++y)
      for (int x = 0; x < 8 * bytesPerRow_; ++x) Set(x, y, colour);
  }
  const uint8_t* Block() const { return block_.data(); }

 private:
  int rows_, bytesPerRow_;
  std::vector<uint8_t> block_;
};

}  // namespace kvelan::printing::testing
