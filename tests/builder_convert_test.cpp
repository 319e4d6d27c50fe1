// Curator's pictures of any size and colour type made into the 16 colours: fitted into their box
// on white, turned upright, and dithered so that tones between the colours survive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "tests/picture_fixture.h"
#include "tests/test_support.h"
#include "toolkit/pictures/convert.h"
#include "toolkit/pictures/dither.h"

namespace kvelan::tools {
namespace {

using testing::Flat;
using testing::Jpeg;
using testing::Png;
using testing::VImage;

struct Area {
  int x, y, width, height;
  bool Holds(int px, int py) const {
    // The right and bottom edges are outside: an area at x = 10 with width 180 holds columns 10 to
    // 189.
    return px >= x && px < x + width && py >= y && py < y + height;
  }
};

Area CentredIn(PictureSize box, int width, int height) {
  // Halves are rounded down, so an odd remainder goes to the right or the bottom: a picture 175
  // wide in a box 256 wide starts at column 40 and leaves 41 after it. The converter has to round
  // the same way, or the margin check fails.
  return {(box.width - width) / 2, (box.height - height) / 2, width, height};
}

std::set<int> ColoursIn(const platform::IndexedPicture& p, const Area& area, bool inside) {
  std::set<int> colours;
  // One function serves both halves of the check: with inside true it gathers the colours of the
  // area, with false those of everything around it.
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (area.Holds(x, y) == inside) colours.insert(p.At(x, y));
  return colours;
}

// A flat picture as a camera or an editor writes it, made when the test runs.
struct Source {
  // The coding chooses the encoder in Bytes. The number of values in pixel sets the bands, so {85}
  // makes a grey picture and four values one with alpha.
  enum Coding { kJpeg, kPng, kPalettePng } coding;
  int width, height;
  std::vector<double> pixel;  // grey, grey and alpha, RGB or RGBA
  VipsBandFormat format = VIPS_FORMAT_UCHAR;
  // 1 is the upright orientation. Bytes passes the value on for JPEG only.
  int orientation = 1;

  std::vector<uint8_t> Bytes() const {
    const VImage image = Flat(width, height, pixel, format);
    if (coding == kJpeg) return Jpeg(image, orientation);
    return coding == kPng ? Png(image) : testing::PalettePng(image);
  }
};

// One picture with the result expected of it. scaled is the size after fitting and before the
// white margins are added.
struct ConversionCase {
  const char* name;
  Source source;
  PictureSize box;
  PictureFit fit;
  PictureSize scaled;     // the picture's part of the box
  std::set<int> colours;  // that it is drawn in
};
// GoogleTest finds this by the type of its argument and prints the case's name on failure instead
// of the raw bytes of the struct.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, FitsTheBoxOnWhiteInTheColoursOfThePicture) {
  const ConversionCase& c = GetParam();
  ConvertedPicture converted;
  std::string error;
  ASSERT_TRUE(ConvertPictureBytes(c.source.Bytes(), c.box, c.fit, converted, error)) << error;
  const platform::IndexedPicture& p = converted.picture;
  ASSERT_EQ(p.width, c.box.width);
  ASSERT_EQ(p.height, c.box.height);
  EXPECT_EQ(converted.scaled.width, c.scaled.width);
  EXPECT_EQ(converted.scaled.height, c.scaled.height);
  const Area picture = CentredIn(c.box, c.scaled.width, c.scaled.height);
  // The sets must be equal, so a stray pixel of another colour fails the test, and so does an
  // expected colour that never appears.
  EXPECT_EQ(ColoursIn(p, picture, true), c.colours);
  // A picture that fills its box has no margins; the set of colours outside it would be empty and
  // would not equal {15}.
  if (c.scaled.width < c.box.width || c.scaled.height < c.box.height) {
    EXPECT_EQ(ColoursIn(p, picture, false), std::set<int>{15}) << "the margins";
  }
}

constexpr auto kInside = PictureFit::kInside;
constexpr auto kJpeg = Source::kJpeg, kPng = Source::kPng;

// The sizes follow from the smaller of the two scales: 1600 x 1000 shrinks by 5 to 320 x 200,
// while 700 x 1000 is held by its height and becomes 280 x 400. Black with alpha 128 over white
// gives about 127, between the greys 85 and 170, hence colours 7 and 8. The 16-bit 5555, 5555,
// FFFF is 85, 85, 255 in 8 bits, colour 9. The JPEG with orientation 6 is 100 x 200 once turned,
// and doubles. Only the map is stretched, with a separate scale for each side.
INSTANTIATE_TEST_SUITE_P(
    SourcePictures, Conversion,
    ::testing::Values(
        ConversionCase{"JpegLandscapeLargerThanTheBox",
                       {kJpeg, 1600, 1000, {0, 0, 0}},
                       kPictureSize,
                       kInside,
                       {320, 200},
                       {0}},
        ConversionCase{"PngPortraitLargerThanTheBox",
                       {kPng, 700, 1000, {170, 85, 0}},
                       kPictureSize,
                       kInside,
                       {280, 400},
                       {6}},
        ConversionCase{"SmallerThanTheBoxIsEnlarged",
                       {kPng, 20, 10, {0, 170, 0}},
                       kIconSize,
                       kInside,
                       {140, 70},
                       {2}},
        ConversionCase{"TransparentIsWhite",
                       {kPng, 300, 200, {0, 0, 170, 0}},
                       kArticlePictureSize,
                       kInside,
                       {256, 171},
                       {15}},
        ConversionCase{"HalfTransparentBlackIsGreyOnWhite",
                       {kPng, 300, 200, {0, 0, 0, 128}},
                       kArticlePictureSize,
                       kInside,
                       {256, 171},
                       {7, 8}},
        ConversionCase{"GreyPng", {kPng, 300, 300, {85}}, kLogoSize, kInside, {180, 180}, {8}},
        ConversionCase{
            "GreyPngWithAlpha", {kPng, 300, 300, {0, 255}}, kLogoSize, kInside, {180, 180}, {0}},
        ConversionCase{"SixteenBitPng",
                       {kPng, 300, 300, {0x5555, 0x5555, 0xFFFF}, VIPS_FORMAT_USHORT},
                       kArticlePictureSize,
                       kInside,
                       {175, 175},
                       {9}},
        ConversionCase{"PaletteOfOtherColours",
                       {Source::kPalettePng, 64, 64, {64, 64, 64}},
                       kLogoSize,
                       kInside,
                       {180, 180},
                       {0, 8}},
        ConversionCase{"JpegTurnedUpright",
                       {kJpeg, 200, 100, {0, 0, 0}, VIPS_FORMAT_UCHAR, 6},
                       kPictureSize,
                       kInside,
                       {200, 400},
                       {0}},
        ConversionCase{"MapOfAnotherProportionIsStretched",
                       {kPng, 500, 500, {0, 0, 170}},
                       kMapSize,
                       PictureFit::kStretch,
                       {416, 310},
                       {1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, TurnsTheJpegAsItsOrientationTagSays) {
  // Stored 200 x 100 with a black left half; shown turned a quarter clockwise, the black half is
  // at the top.
  const VImage stored =
      Flat(100, 100, {0, 0, 0}).join(Flat(100, 100, {255, 255, 255}), VIPS_DIRECTION_HORIZONTAL);
  ConvertedPicture converted;
  std::string error;
  ASSERT_TRUE(
      ConvertPictureBytes(Jpeg(stored, 6), kPictureSize, PictureFit::kInside, converted, error))
      << error;
  // The source size is given as the picture is shown, after turning, and not as it is stored.
  EXPECT_EQ(converted.sourceWidth, 100);
  EXPECT_EQ(converted.sourceHeight, 200);
  // The turned picture is enlarged to 200 x 400, so its halves meet at row 200. Rows 60 and 340
  // lie far from that seam, where scaling and dithering may mix the two colours.
  EXPECT_EQ(converted.picture.At(160, 60), 0);
  EXPECT_EQ(converted.picture.At(160, 340), 15);
}

// The size of a picture as shown, from the file: a PNG's from its header, a PNG whose Exif turns
// it and a JPEG as the picture library shows them; anything else is refused in one line.
TEST(Conversion, PictureFileSizeAsShown) {
  const kvelan::testing::ScratchDirectory dir;
  const std::vector<uint8_t> turnedJpeg = Jpeg(Flat(30, 20, {0, 0, 0}), 6);
  const std::vector<uint8_t> turnedPng =  // the JPEG's Exif kept
      Png(VImage::new_from_buffer(turnedJpeg.data(), turnedJpeg.size(), ""));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    bool read;
    PictureSize size;
  };
  const Case cases[] = {
      {"a PNG", Png(Flat(30, 20, {0, 0, 0})), true, {30, 20}},
      {"a PNG turned by its Exif", turnedPng, true, {20, 30}},
      {"a JPEG turned by its tag", turnedJpeg, true, {20, 30}},
      {"a PNG cut in its header",
       std::vector<uint8_t>(turnedPng.begin(), turnedPng.begin() + 20),
       false,
       {0, 0}},
      {"a text", {'a', 'b', 'c'}, false, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kvelan::testing::ScratchDirectory::Write("picture", c.bytes);
    PictureSize size{0, 0};
    std::string error;
    ASSERT_EQ(PictureFileSize("picture", size, error), c.read) << error;
    if (c.read) {
      EXPECT_EQ(size.width, c.size.width);
      EXPECT_EQ(size.height, c.size.height);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_EQ(error.find('\n'), std::string::npos);
    }
  }
}

// Green (00AA00) stored in the Display P3 colours, with its profile: read through the profile it is
// that green again; the same numbers taken as sRGB are another colour, mixed from several.
TEST(Conversion, ReadsColoursThroughThePicturesProfile) {
  // The transform changes the numbers so that they mean the same green in P3, and leaves the P3
  // profile attached to the image.
  const VImage p3 =
      Flat(64, 64, {0, 170, 0}).icc_transform("p3", VImage::option()->set("input_profile", "srgb"));
  // A copy is taken because removing the profile from p3 itself would leave no tagged picture to
  // compare with. The pixel values of the two are the same.
  VImage untagged = p3.copy();
  untagged.remove(VIPS_META_ICC_NAME);
  auto greenShare = [](const VImage& image) {
    ConvertedPicture converted;
    std::string error;
    EXPECT_TRUE(ConvertPictureBytes(Png(image), kLogoSize, PictureFit::kInside, converted, error))
        << error;
    const auto& pixels = converted.picture.pixels;
    // The 64 x 64 picture is enlarged to 180 x 180, and the share is taken of that part. The
    // margins are white and so never counted as colour 2.
    return static_cast<double>(std::count(pixels.begin(), pixels.end(), 2)) / (180 * 180);
  };
  // The limits are not 1 and 0: rounding in the two colour conversions may cost a few pixels, and
  // the untagged picture still has green in its mix.
  EXPECT_GT(greenShare(p3), 0.98);
  EXPECT_LT(greenShare(untagged), 0.9);
}

// Damaged or foreign bytes with the exact message they must give. The bytes come from a function,
// so the picture library is not called while the cases are being listed.
struct FailureCase {
  const char* name;
  std::vector<uint8_t> (*bytes)();  // made when the test runs
  std::string message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RefusedPicture : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RefusedPicture, SaysWhyInOneLine) {
  ConvertedPicture converted;
  std::string error;
  EXPECT_FALSE(
      ConvertPictureBytes(GetParam().bytes(), kIconSize, PictureFit::kInside, converted, error));
  // The whole text is compared, so a second message from the decoder or a trailing newline would
  // fail.
  EXPECT_EQ(error, GetParam().message);
}

// The reader's failure may fall to any of the library's threads: it must come back every time.
TEST_P(RefusedPicture, IsRefusedEveryTime) {
  const std::vector<uint8_t> bytes = GetParam().bytes();
  int accepted = 0;
  for (int i = 0; i < 100; ++i) {
    ConvertedPicture converted;
    std::string error;
    accepted += ConvertPictureBytes(bytes, kIconSize, PictureFit::kInside, converted, error);
  }
  EXPECT_EQ(accepted, 0);
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

const VImage& Photo() {
  // The noise makes the picture compress badly, so the files are long and a cut or a changed byte
  // in the middle falls in the picture data and not in the header. The cast brings the sum back to
  // 8 bits, clipping at 0 and 255. The image is made once and shared by the damaged files.
  static const VImage photo =
      (testing::Ramp(600, 400, {20, 90, 10}, {240, 220, 60}) + VImage::gaussnoise(600, 400))
          .cast(VIPS_FORMAT_UCHAR);
  return photo;
}

std::vector<uint8_t> Text() { return Bytes("species,x,y\n"); }
std::vector<uint8_t> Gif() { return Bytes(std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 13)); }
std::vector<uint8_t> CutJpeg() {
  std::vector<uint8_t> bytes = Jpeg(Photo());
  bytes.resize(bytes.size() * 2 / 3);
  return bytes;
}
std::vector<uint8_t> CutPng() {
  std::vector<uint8_t> bytes = Png(Photo());
  bytes.resize(bytes.size() * 2 / 3);
  return bytes;
}
// The checksum of the last chunk of pixel data, checked once its rows are read; a small picture,
// whose last rows are read by whichever of the library's threads comes first.
std::vector<uint8_t> WrongChecksumPng() {
  std::vector<uint8_t> bytes = Png(Photo().crop(0, 0, 32, 32));
  const std::string end = "IEND";
  bytes[std::search(bytes.begin(), bytes.end(), end.begin(), end.end()) - bytes.begin() - 5] ^= 1;
  return bytes;
}
// A marker in the middle of the compressed data, where a byte was lost or changed.
std::vector<uint8_t> DamagedJpeg() {
  std::vector<uint8_t> bytes = Jpeg(Photo());
  bytes[bytes.size() / 2] = 0xFF;
  bytes[bytes.size() / 2 + 1] = 0xD9;
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    SourcePictures, RefusedPicture,
    ::testing::Values(
        FailureCase{"Text", Text, "not a PNG or JPEG picture"},
        FailureCase{"Gif", Gif, "not a PNG or JPEG picture"},
        FailureCase{"CutJpeg", CutJpeg,
                    "not a readable JPEG picture (Premature end of input file)"},
        FailureCase{"DamagedJpeg", DamagedJpeg,
                    "not a readable JPEG picture (Corrupt JPEG data: premature end of data "
                    "segment)"},
        FailureCase{"CutPng", CutPng, "not a readable PNG picture (libpng read error)"},
        FailureCase{"WrongChecksumPng", WrongChecksumPng,
                    "not a readable PNG picture (libpng read error)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Interlaced pictures are decoded whole, and so taken only up to a smaller size.
TEST(RefusedPicture, InterlacedOverItsBoundIsRefusedFromTheHeader) {
  // 1500 x 1500 is 2,250,000 pixels, just over the third limit of 2,000,000 and well within the
  // others, so only that limit can refuse it.
  const VImage ramp = testing::Ramp(1500, 1500, {0, 0, 0}, {255, 255, 255});
  const PictureLimits limits{30000, 100'000'000, 2'000'000};
  auto convert = [&](const std::vector<uint8_t>& bytes, std::string& error) {
    ConvertedPicture converted;
    return ConvertPictureBytes(bytes, kIconSize, PictureFit::kInside, converted, error, {}, limits);
  };
  // The same picture is tried plain and interlaced in each format. The plain one has to pass,
  // which shows that the refusal comes from the interlacing and not from the size alone.
  for (const char* suffix : {".jpg", ".png"}) {
    std::string error;
    EXPECT_TRUE(convert(testing::Encoded(ramp, suffix, nullptr), error)) << error;
    EXPECT_FALSE(
        convert(testing::Encoded(ramp, suffix, VImage::option()->set("interlace", true)), error));
    EXPECT_EQ(error,
              "picture is 1500 x 1500 and interlaced (progressive), which is decoded whole; such "
              "pictures are taken up to 2 megapixels: save it without interlacing");
  }
}

// --- dithering ----------------------------------------------------------------------------------

std::vector<uint8_t> FlatRgb(int width, int height, uint32_t rgb) {
  std::vector<uint8_t> pixels;
  // Each pixel is three bytes in the order red, green, blue. The casts drop the higher bits:
  // 0x2BD52B gives 2B, D5, 2B.
  for (int i = 0; i < width * height; ++i)
    pixels.insert(pixels.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                 static_cast<uint8_t>(rgb)});
  return pixels;
}

struct BetweenCase {
  uint32_t rgb;
  std::set<int> colours;
};
void PrintTo(const BetweenCase& c, std::ostream* os) { *os << std::hex << c.rgb; }

class FlatColourBetweenTwo : public ::testing::TestWithParam<BetweenCase> {};

TEST_P(FlatColourBetweenTwo, IsDitheredOfThoseTwoAlone) {
  // A flat picture shows the dithering by itself: with one input colour, the choice of output
  // colours depends only on that colour and the position.
  const platform::IndexedPicture p = DitherTo16Colours(FlatRgb(64, 64, GetParam().rgb), 64, 64);
  EXPECT_EQ(ColoursIn(p, {0, 0, 64, 64}, true), GetParam().colours);
  // A tenth of the 4096 pixels is 409, so each of the two colours needs at least 410. One or two
  // stray pixels would satisfy the set check alone.
  for (const int colour : GetParam().colours)
    EXPECT_GT(std::count(p.pixels.begin(), p.pixels.end(), colour), 64 * 64 / 10)
        << "colour " << colour << " makes up a fair share";
}

// Each colour lies between two neighbours in the palette. 0x404040 is grey 64, between 0 and 85;
// 0x2BD52B is about halfway between 00AA00 and 55FF55, the dark and the bright green.
INSTANTIATE_TEST_SUITE_P(
    Dither, FlatColourBetweenTwo,
    ::testing::Values(BetweenCase{0x404040, {0, 8}}, BetweenCase{0x808080, {7, 8}},
                      BetweenCase{0xD8D8D8, {7, 15}}, BetweenCase{0x000060, {0, 1}},
                      BetweenCase{0x2BD52B, {2, 10}}, BetweenCase{0xD52B2B, {4, 12}},
                      BetweenCase{0x2B2BD5, {1, 9}}, BetweenCase{0xD52BD5, {5, 13}}));

TEST(Dither, KeepsThe16ColoursAsTheyAre) {
  std::vector<uint8_t> rgb;
  std::vector<uint8_t> colours;
  for (int i = 0; i < 97 * 61; ++i) {
    // Steps of 7 visit the colours in a scattered order, and i / 13 shifts the pattern, so
    // neighbours differ and all sixteen occur.
    const auto colour = static_cast<uint8_t>((i * 7 + i / 13) % 16);
    const uint32_t c = platform::kPalette[colour];
    colours.push_back(colour);
    rgb.insert(rgb.end(), {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                           static_cast<uint8_t>(c)});
  }
  // An exact palette colour has no error to pass on or round away, so each pixel must come back
  // unchanged whatever stands beside it.
  EXPECT_EQ(DitherTo16Colours(rgb, 97, 61).pixels, colours);
}

// A grey ramp away from the four greys (0, 85, 170 and 255) shows as a fine mix of the two nearest,
// never as a band of one: every 8 x 8 square there holds two colours or more. Colouring each pixel
// with its nearest colour would leave bands 80 pixels wide.
TEST(Dither, ARampHasNoBands) {
  constexpr int kWidth = 320, kHeight = 64, kSquare = 8;
  std::vector<uint8_t> rgb;
  std::vector<int> level(kWidth);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The level depends on x alone and runs from 0 at column 0 to 255 at column 319. Each row
      // writes the same values again.
      level[x] = x * 255 / (kWidth - 1);
      rgb.insert(rgb.end(), 3, static_cast<uint8_t>(level[x]));
    }
  const platform::IndexedPicture p = DitherTo16Colours(rgb, kWidth, kHeight);
  // Levels within 8 of one of the four greys are left out, as a single colour is right there: 90
  // is 5 above 85 and is skipped, while 125 is 40 above it and counts.
  auto betweenGreys = [&](int x) { return level[x] % 85 >= 8 && level[x] % 85 <= 77; };
  int squares = 0;
  // Squares advance by half their size and so overlap, which catches a band lying across the
  // border of two squares.
  for (int top = 0; top + kSquare <= kHeight; top += kSquare / 2)
    for (int left = 0; left + kSquare <= kWidth; left += kSquare / 2) {
      // Testing the two ends is enough. Eight columns span at most 6 levels, while the stretch
      // left out around a grey is 15 levels wide, so a square cannot reach across it.
      if (!betweenGreys(left) || !betweenGreys(left + kSquare - 1)) continue;
      ++squares;
      EXPECT_GT(ColoursIn(p, {left, top, kSquare, kSquare}, true).size(), 1u)
          << "a band at (" << left << ", " << top << "), grey " << level[left];
    }
  // Guards against a test that checks nothing. There are 15 rows of squares, so more than 500
  // means that at least 34 positions along the ramp were tested.
  EXPECT_GT(squares, 500);
}

TEST(Dither, KeepsTheToneOfAFlatColour) {
  // 777777 lies 41 % of the way from dark grey to light grey in lightness (the cube root of the
  // luminance, as the eye sees it): so many of its pixels are light grey.
  const platform::IndexedPicture p = DitherTo16Colours(FlatRgb(64, 64, 0x777777), 64, 64);
  // Colour 7 is the light grey. Its share of the pixels is the tone that the eye sees from a
  // distance.
  const auto light = std::count(p.pixels.begin(), p.pixels.end(), 7);
  // The tolerance allows 38 to 44 %. Mixing by plain luminance would make only about 30 % of the
  // pixels light, so a change to that measure fails here.
  EXPECT_NEAR(static_cast<double>(light) / (64 * 64), 0.41, 0.03);
}

}  // namespace
}  // namespace kvelan::tools
