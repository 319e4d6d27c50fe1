// The pixels of a PictureBlock as the printers read them, eight at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "graphics/unit.h"

namespace kvelan::printing {

inline constexpr uint8_t kBlockWhite = 15;  // what a block does not hold prints as

// The pixels of a PictureBlock by their place in its rows: x counts from the first pixel of the
// row's first byte. Planes 3, 2, 1, 0 follow each other, R rows of N bytes each. Only the first
// `lines` lines of the source are printed.
class BlockPixels {
 public:
  BlockPixels(const uint8_t* block, int lines) : data_(block + 8) {
    const graphics::BlockRect r = graphics::GetBlockRect(block);
    rows_ = r.y2 - r.y1 + 1;
    lines_ = std::min(rows_, lines);
    bytesPerRow_ = static_cast<int>(graphics::BlockBytesPerRow(r.x1, r.x2));
  }

  // The colours of the eight pixels of byte bx of line y, leftmost first.
  void Colours(int bx, int y, uint8_t colours[8]) const {
    if (y >= lines_ || bx >= bytesPerRow_) {
      for (int i = 0; i < 8; ++i) colours[i] = kBlockWhite;
      return;
    }
    const std::size_t planeSize = static_cast<std::size_t>(rows_) * bytesPerRow_;
    const uint8_t* at = data_ + static_cast<std::size_t>(y) * bytesPerRow_ + bx;
    const uint8_t i = at[0], r = at[planeSize], g = at[2 * planeSize], b = at[3 * planeSize];
    for (int k = 0; k < 8; ++k) {
      const int bit = 7 - k;
      colours[k] = static_cast<uint8_t>(((i >> bit) & 1) << 3 | ((r >> bit) & 1) << 2 |
                                        ((g >> bit) & 1) << 1 | ((b >> bit) & 1));
    }
  }

 private:
  const uint8_t* data_;
  int rows_ = 0, lines_ = 0, bytesPerRow_ = 0;
};

}  // namespace kvelan::printing
