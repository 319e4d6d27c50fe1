#include "printing/raster.h"

#include <algorithm>
#include <cstddef>

#include "graphics/unit.h"
#include "printing/block_pixels.h"
#include "printing/print_buffer.h"

namespace kvelan::printing {
namespace {

// Dots of each colour on the dot-matrix printer: first pass, second pass.
struct MatrixDots {
  bool first, second;
};
constexpr MatrixDots kMatrixDots[16] = {
    {true, true},    //  0 black
    {true, true},    //  1 blue
    {true, false},   //  2 green
    {true, false},   //  3 cyan
    {false, true},   //  4 red
    {false, true},   //  5 magenta
    {false, true},   //  6 brown
    {true, false},   //  7 light grey
    {false, true},   //  8 dark grey
    {false, true},   //  9 light blue
    {true, false},   // 10 light green
    {false, false},  // 11 light cyan
    {true, false},   // 12 light red
    {true, false},   // 13 light magenta
    {false, false},  // 14 yellow
    {false, false},  // 15 white
};

// The 2 x 2 dot cell of each colour on the laser printer: upper pair, lower pair, left dot in
// bit 1.
struct LaserCell {
  uint8_t upper, lower;
};
constexpr LaserCell kLaserCells[16] = {
    {0b11, 0b11},  //  0 black
    {0b11, 0b11},  //  1 blue
    {0b11, 0b10},  //  2 green
    {0b10, 0b01},  //  3 cyan
    {0b10, 0b01},  //  4 red
    {0b10, 0b01},  //  5 magenta
    {0b10, 0b01},  //  6 brown
    {0b01, 0b10},  //  7 light grey
    {0b11, 0b10},  //  8 dark grey
    {0b10, 0b01},  //  9 light blue
    {0b10, 0b01},  // 10 light green
    {0b10, 0b01},  // 11 light cyan
    {0b01, 0b10},  // 12 light red
    {0b10, 0b01},  // 13 light magenta
    {0b10, 0b01},  // 14 yellow
    {0b00, 0b00},  // 15 white
};

constexpr int kPictureWidth = 320, kPictureLines = 400, kPictureBands = 50;
constexpr int kIconWidth = 144, kIconLines = 175, kIconBands = 22;
constexpr int kMaxWidth = kPictureWidth;
constexpr int kBandLines = 8;

constexpr std::string_view kForty = "                                        ";
std::string_view Blanks(std::size_t n) { return kForty.substr(0, n); }

// The column bytes of the two passes of the band of 8 lines from `top`, the top line in bit 7.
void MatrixBand(const BlockPixels& pixels, int top, int width, uint8_t* first, uint8_t* second) {
  for (int x = 0; x < width; ++x) first[x] = second[x] = 0;
  for (int line = 0; line < kBandLines; ++line) {
    const auto dot = static_cast<uint8_t>(0x80 >> line);
    for (int bx = 0; bx < width / 8; ++bx) {
      uint8_t colours[8];
      pixels.Colours(bx, top + line, colours);
      for (int k = 0; k < 8; ++k) {
        const MatrixDots dots = kMatrixDots[colours[k]];
        first[8 * bx + k] |= static_cast<uint8_t>(dots.first ? dot : 0);
        second[8 * bx + k] |= static_cast<uint8_t>(dots.second ? dot : 0);
      }
    }
  }
}

// The upper and lower raster rows of line y: pixel x gives dots 2x and 2x + 1.
void LaserLine(const BlockPixels& pixels, int y, int width, uint8_t* upper, uint8_t* lower) {
  for (int bx = 0; bx < width / 8; ++bx) {
    uint8_t colours[8];
    pixels.Colours(bx, y, colours);
    for (int half = 0; half < 2; ++half) {
      uint8_t up = 0, low = 0;
      for (int k = 0; k < 4; ++k) {
        const LaserCell cell = kLaserCells[colours[4 * half + k]];
        up = static_cast<uint8_t>(up << 2 | cell.upper);
        low = static_cast<uint8_t>(low << 2 | cell.lower);
      }
      upper[2 * bx + half] = up;
      lower[2 * bx + half] = low;
    }
  }
}

// The two passes of one dot-matrix band, indented by `indent` blanks.
void EmitMatrixBand(const BlockPixels& pixels, int band, int width, std::size_t indent) {
  uint8_t first[kMaxWidth], second[kMaxWidth];
  MatrixBand(pixels, kBandLines * band, width, first, second);
  const auto count = static_cast<uint16_t>(width);
  EmitText(Blanks(indent));
  EmitBitImageHeader(count);
  EmitBytes(first, count);
  EmitMicroFeed(1);
  EmitText(Blanks(indent));
  EmitBitImageHeader(count);
  EmitBytes(second, count);
}

// The two raster rows of one laser line, each a transfer of width / 4 bytes.
void EmitLaserLine(const BlockPixels& pixels, int y, int width, std::string_view transfer) {
  uint8_t upper[kMaxWidth / 4], lower[kMaxWidth / 4];
  LaserLine(pixels, y, width, upper, lower);
  const std::size_t count = static_cast<std::size_t>(width) / 4;
  EmitText(transfer);
  EmitBytes(upper, count, kLaserBufferFailure);
  EmitText(transfer);
  EmitBytes(lower, count, kLaserBufferFailure);
}

bool InformationBand(int band) { return band >= 4 && band <= 16 && band % 2 == 0; }

}  // namespace

void RasterPictureDotMatrix(const uint8_t* pictureBlock) {
  const BlockPixels pixels(pictureBlock, kPictureLines);
  EmitReset();
  EmitLineSpacing(24);
  for (int band = 0; band < kPictureBands; ++band) {
    EmitMatrixBand(pixels, band, kPictureWidth, 17);
    EmitCrLf();
  }
  EmitCrLf();
}

void RasterIconDotMatrix(const uint8_t* iconBlock, const InformationLines& lines) {
  const BlockPixels pixels(iconBlock, kIconLines);
  EmitReset();
  EmitLineSpacing(24);
  std::size_t t = 0;
  for (int band = 0; band < kIconBands; ++band) {
    EmitMatrixBand(pixels, band, kIconWidth, 15);
    if (InformationBand(band)) {
      EmitNlqOn();
      EmitText(" ");
      EmitText(lines[t++].substr(0, kInformationLineWidth));
    }
    EmitCrLf();
  }
  EmitCrLf();
}

void RasterPictureLaser(const uint8_t* pictureBlock) {
  const BlockPixels pixels(pictureBlock, kPictureLines);
  EmitText("\x1B*t150R");
  EmitText("\x1B&a24C");
  EmitText("\x1B*r1A");
  for (int y = 0; y < kPictureLines; ++y) EmitLaserLine(pixels, y, kPictureWidth, "\x1B*b80W");
  EmitText("\x1B*rB");
  EmitCrLf();
}

void RasterIconLaser(const uint8_t* iconBlock, const InformationLines& lines, bool withPicture) {
  const BlockPixels pixels(iconBlock, kIconLines);
  for (int k = 0; k < 3; ++k) EmitText("\r\n");
  for (std::string_view line : lines) {
    EmitText(Blanks(40));
    EmitText(line.substr(0, kInformationLineWidth));
    EmitText("\r\n");
  }
  EmitCrLf();
  EmitText("\x1B*t150R");
  EmitText("\x1B&a10C");
  if (withPicture) EmitText("\x1B&a33R");
  EmitText("\x1B*r1A");
  for (int y = 0; y < kIconLines; ++y) EmitLaserLine(pixels, y, kIconWidth, "\x1B*b36W");
  EmitText("\x1B*rB");
  EmitCrLf();
}

}  // namespace kvelan::printing
