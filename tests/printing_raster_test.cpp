#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp866.h"
#include "printing/print_buffer.h"
#include "printing/raster.h"
#include "tests/printing_fixture.h"
#include "tests/test_support.h"

namespace kvelan::printing {
namespace {

using kvelan::testing::ScratchDirectory;
using testing::Blanks;
using testing::Bytes;
using testing::Compose;
using testing::operator+;
using testing::operator+=;
using testing::Picture;
using testing::Repeat;
using testing::Text;
using testing::Zeros;

const Bytes kCrLf = {0x0D, 0x0A};
const Bytes kMatrixStart = {0x1B, 0x40,         // ESC @      reset
                            0x1B, 0x33, 0x18};  // ESC 3 24   line spacing 24/216 inch

// One band: the first pass, a 1/216 inch feed, the second pass, both indented.
Bytes MatrixBand(std::size_t indent, const Bytes& first, const Bytes& second) {
  const auto n = first.size();
  const Bytes header = {0x1B, 0x2A, 0x05, static_cast<uint8_t>(n & 0xFF),
                        static_cast<uint8_t>(n >> 8)};  // ESC * 5 nL nH
  return Blanks(indent) + header + first +              //
         Bytes{0x0D, 0x1B, 0x4A, 0x01} +                // CR ESC J 1
         Blanks(indent) + header + second;
}

struct Passes {
  std::vector<Bytes> first, second;  // per band
};
Passes WhitePasses(int bands, std::size_t width) {
  return {std::vector<Bytes>(bands, Zeros(width)), std::vector<Bytes>(bands, Zeros(width))};
}

Bytes PictureMatrixStream(const Passes& p) {
  Bytes e = kMatrixStart;
  for (std::size_t b = 0; b < 50; ++b) e += MatrixBand(17, p.first[b], p.second[b]) + kCrLf;
  return e + kCrLf;
}

// The information line beside each band that has one.
const std::map<int, int> kLineBesideBand = {{4, 0},  {6, 1},  {8, 2}, {10, 3},
                                            {12, 4}, {14, 5}, {16, 6}};

Bytes IconMatrixStream(const Passes& p, const InformationLines& lines) {
  Bytes e = kMatrixStart;
  for (int b = 0; b < 22; ++b) {
    e += MatrixBand(15, p.first[b], p.second[b]);
    if (kLineBesideBand.count(b))
      e += Bytes{0x1B, 0x78, 0x01} +  // ESC x 1   near letter quality
           Text(" ") + Text(lines[kLineBesideBand.at(b)]);
    e += kCrLf;
  }
  return e + kCrLf;
}

struct Rows {
  std::vector<Bytes> upper, lower;  // per picture line
};
Rows WhiteRows(int lines, std::size_t width) {
  return {std::vector<Bytes>(lines, Zeros(width)), std::vector<Bytes>(lines, Zeros(width))};
}
Rows FilledRows(int lines, std::size_t width, uint8_t upper, uint8_t lower) {
  return {std::vector<Bytes>(lines, Repeat(upper, width)),
          std::vector<Bytes>(lines, Repeat(lower, width))};
}

Bytes LaserRaster(const Rows& rows, std::string_view transfer) {
  Bytes e;
  for (std::size_t y = 0; y < rows.upper.size(); ++y)
    e += Text(transfer) + rows.upper[y] + Text(transfer) + rows.lower[y];
  return e;
}

Bytes PictureLaserStream(const Rows& rows) {
  return Text("\x1B*t150R") +                                // raster resolution 150 dots per inch
         Text("\x1B&a24C") +                                 // cursor to column 24
         Text("\x1B*r1A") +                                  // start raster graphics at the cursor
         LaserRaster(rows, "\x1B*b80W") + Text("\x1B*rB") +  // end raster graphics
         kCrLf;
}

Bytes IconLaserStream(const Rows& rows, const InformationLines& lines, bool withPicture) {
  Bytes e = kCrLf + kCrLf + kCrLf;
  for (std::string_view line : lines) e += Blanks(40) + Text(line) + kCrLf;
  e += kCrLf;
  e += Text("\x1B*t150R") + Text("\x1B&a10C");  // 150 dpi, column 10
  if (withPicture) e += Text("\x1B&a33R");      // row 33, below the picture
  e += Text("\x1B*r1A");
  return e + LaserRaster(rows, "\x1B*b36W") + Text("\x1B*rB") + kCrLf;
}

const InformationLines kLines = {
    "\x1B-1Ranunculus\x1B-0", "two", "three", "four", "five", "six", "seven"};

Bytes MatrixPicture(const Picture& p) {
  return Compose([&p] { RasterPictureDotMatrix(p.Block()); });
}
Bytes LaserPicture(const Picture& p) {
  return Compose([&p] { RasterPictureLaser(p.Block()); });
}

class PrintRaster : public ::testing::Test {
  ScratchDirectory dir_;
};

TEST_F(PrintRaster, WhitePictureHasNoDots) {
  const Picture white = Picture::SpeciesPicture();
  EXPECT_EQ(MatrixPicture(white), PictureMatrixStream(WhitePasses(50, 320)));
  EXPECT_EQ(LaserPicture(white), PictureLaserStream(WhiteRows(400, 80)));
}

TEST_F(PrintRaster, PictureModuleSizesDoNotDependOnThePicture) {
  Picture busy = Picture::SpeciesPicture();
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 320; ++x) busy.Set(x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
  for (const Picture& p : {Picture::SpeciesPicture(), busy}) {
    EXPECT_EQ(MatrixPicture(p).size(), 34507u);
    EXPECT_EQ(LaserPicture(p).size(), 68824u);
  }
}

// One pixel of each colour in the top-left corner: bit 7 of the first column of band 0 in each
// pass it has a dot in; bits 7 and 6 of the first byte of line 0's two raster rows.
TEST_F(PrintRaster, EachColoursDots) {
  struct Case {
    uint8_t colour;
    uint8_t first, second;  // dot-matrix column byte
    uint8_t upper, lower;   // laser raster byte
  };
  const Case cases[] = {
      {0, 0x80, 0x80, 0xC0, 0xC0},  {1, 0x80, 0x80, 0xC0, 0xC0},  {2, 0x80, 0x00, 0xC0, 0x80},
      {3, 0x80, 0x00, 0x80, 0x40},  {4, 0x00, 0x80, 0x80, 0x40},  {5, 0x00, 0x80, 0x80, 0x40},
      {6, 0x00, 0x80, 0x80, 0x40},  {7, 0x80, 0x00, 0x40, 0x80},  {8, 0x00, 0x80, 0xC0, 0x80},
      {9, 0x00, 0x80, 0x80, 0x40},  {10, 0x80, 0x00, 0x80, 0x40}, {11, 0x00, 0x00, 0x80, 0x40},
      {12, 0x80, 0x00, 0x40, 0x80}, {13, 0x80, 0x00, 0x80, 0x40}, {14, 0x00, 0x00, 0x80, 0x40},
      {15, 0x00, 0x00, 0x00, 0x00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.colour));
    Picture p = Picture::SpeciesPicture();
    p.Set(0, 0, c.colour);
    Passes passes = WhitePasses(50, 320);
    passes.first[0][0] = c.first;
    passes.second[0][0] = c.second;
    EXPECT_EQ(MatrixPicture(p), PictureMatrixStream(passes));
    Rows rows = WhiteRows(400, 80);
    rows.upper[0][0] = c.upper;
    rows.lower[0][0] = c.lower;
    EXPECT_EQ(LaserPicture(p), PictureLaserStream(rows));
  }
}

TEST_F(PrintRaster, BlackPixelsLandOnTheirBandLineAndColumn) {
  struct Case {
    int x, y;
    int band, column;
    uint8_t columnByte;  // line y - 8 * band of the band
    int rasterByte;
    uint8_t dots;  // pixel x % 4 of the raster byte
  };
  const Case cases[] = {
      {9, 13, 1, 9, 0x04, 2, 0x30},
      {319, 399, 49, 319, 0x01, 79, 0x03},
      {320 - 8, 7, 0, 312, 0x01, 78, 0xC0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << "," << c.y);
    Picture p = Picture::SpeciesPicture();
    p.Set(c.x, c.y, 0);
    Passes passes = WhitePasses(50, 320);
    passes.first[c.band][c.column] = passes.second[c.band][c.column] = c.columnByte;
    EXPECT_EQ(MatrixPicture(p), PictureMatrixStream(passes));
    Rows rows = WhiteRows(400, 80);
    rows.upper[c.y][c.rasterByte] = rows.lower[c.y][c.rasterByte] = c.dots;
    EXPECT_EQ(LaserPicture(p), PictureLaserStream(rows));
  }
}

// Red and yellow print one diagonal of the laser cell, light grey and light red the other;
// on the dot-matrix printer yellow prints nothing and red only in the second pass.
TEST_F(PrintRaster, PlainColourPictures) {
  struct Case {
    uint8_t colour;
    uint8_t first, second;  // every dot-matrix column byte
    uint8_t upper, lower;   // every laser raster byte
  };
  const Case cases[] = {
      {4, 0x00, 0xFF, 0b10101010, 0b01010101},
      {7, 0xFF, 0x00, 0b01010101, 0b10101010},
      {12, 0xFF, 0x00, 0b01010101, 0b10101010},
      {14, 0x00, 0x00, 0b10101010, 0b01010101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.colour));
    Picture p = Picture::SpeciesPicture();
    p.Fill(c.colour);
    const Passes passes{std::vector<Bytes>(50, Repeat(c.first, 320)),
                        std::vector<Bytes>(50, Repeat(c.second, 320))};
    EXPECT_EQ(MatrixPicture(p), PictureMatrixStream(passes));
    EXPECT_EQ(LaserPicture(p), PictureLaserStream(FilledRows(400, 80, c.upper, c.lower)));
  }
}

// The icon prints all 18 bytes of its rows, also the 4 pixels left of what the screen shows;
// its last line is line 6 of band 21, and the band's last line lies below it.
TEST_F(PrintRaster, IconDotMatrixWithTheInformationLines) {
  Picture icon = Picture::SpeciesIcon();
  icon.Set(0, 0, 0);      // black
  icon.Set(143, 174, 9);  // light blue: second pass only
  Passes passes = WhitePasses(22, 144);
  passes.first[0][0] = passes.second[0][0] = 0x80;
  passes.second[21][143] = 0x02;
  EXPECT_EQ(Compose([&] { RasterIconDotMatrix(icon.Block(), kLines); }),
            IconMatrixStream(passes, kLines));
}

TEST_F(PrintRaster, IconLaserBelowThePictureOnlyWithIt) {
  Picture icon = Picture::SpeciesIcon();
  icon.Set(0, 0, 0);
  icon.Set(143, 174, 9);
  Rows rows = WhiteRows(175, 36);
  rows.upper[0][0] = rows.lower[0][0] = 0xC0;
  rows.upper[174][35] = 0x02;
  rows.lower[174][35] = 0x01;
  for (bool withPicture : {false, true}) {
    SCOPED_TRACE(withPicture);
    EXPECT_EQ(Compose([&] { RasterIconLaser(icon.Block(), kLines, withPicture); }),
              IconLaserStream(rows, kLines, withPicture));
  }
}

// The raw printers have 40 columns beside the icon: a longer line, as the card hands the longest
// protection category, prints its first 40 characters on both.
TEST_F(PrintRaster, InformationLinesCutToFortyColumns) {
  const std::string whole("   Биологический контроль (Охр.Раст.Ларм.Обл.)"_cp);
  InformationLines lines = kLines, cut = kLines;
  lines[4] = whole;
  cut[4] = std::string_view(whole).substr(0, 40);
  ASSERT_EQ(cut[4], "   Биологический контроль (Охр.Раст.Ларм"_cp);
  const Picture icon = Picture::SpeciesIcon();
  EXPECT_EQ(Compose([&] { RasterIconDotMatrix(icon.Block(), lines); }),
            IconMatrixStream(WhitePasses(22, 144), cut));
  EXPECT_EQ(Compose([&] { RasterIconLaser(icon.Block(), lines, false); }),
            IconLaserStream(WhiteRows(175, 36), cut, false));
}

// The planes lie as far apart as the block's header says; lines beyond the block, or beyond the
// source's 400 or 175 lines, print white.
TEST_F(PrintRaster, BlocksOfOtherHeights) {
  Picture band = Picture(160, 35, 479, 42);  // 8 lines
  band.Fill(4);                              // red: plane 2 only
  Passes passes = WhitePasses(50, 320);
  passes.second[0] = Repeat(0xFF, 320);
  EXPECT_EQ(MatrixPicture(band), PictureMatrixStream(passes));
  Rows rows = WhiteRows(400, 80);
  for (int y = 0; y < 8; ++y) {
    rows.upper[y] = Repeat(0b10101010, 80);
    rows.lower[y] = Repeat(0b01010101, 80);
  }
  EXPECT_EQ(LaserPicture(band), PictureLaserStream(rows));

  Picture tall = Picture(116, 35, 255, 210);  // 176 lines
  tall.Fill(0);
  Passes iconPasses{std::vector<Bytes>(22, Repeat(0xFF, 144)),
                    std::vector<Bytes>(22, Repeat(0xFF, 144))};
  iconPasses.first[21] = iconPasses.second[21] = Repeat(0xFE, 144);  // lines 168..174 of 168..175
  EXPECT_EQ(Compose([&] { RasterIconDotMatrix(tall.Block(), kLines); }),
            IconMatrixStream(iconPasses, kLines));
  EXPECT_EQ(Compose([&] { RasterIconLaser(tall.Block(), kLines, false); }),
            IconLaserStream(FilledRows(175, 36, 0xFF, 0xFF), kLines, false));
}

}  // namespace
}  // namespace kvelan::printing
