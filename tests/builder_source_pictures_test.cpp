// The source folder's pictures as curators have them: PNG or JPEG of any size, converted while the
// folder is built, reported one line each, previewed as the screen shows them; 16-colour PNGs of
// their size taken as they are.
#include <gtest/gtest.h>

#include "tests/builder_fixture.h"
#include "tests/picture_fixture.h"
#include "toolkit/commands/build.h"
#include "toolkit/commands/extract.h"
#include "toolkit/commands/preview.h"
#include "toolkit/datafiles/datafiles.h"
#include "toolkit/georef/world_file.h"

namespace kvelan::tools {
namespace {

using testing::ReadBytes;
using testing::SourceFolder;
using testing::Text;
using testing::VImage;
namespace fs = std::filesystem;

// A photograph-like picture: a ramp between two colours with grain.
VImage Photo(int width, int height) {
  // The noise is floating point, so the sum is cast back to 8-bit bands, and the cast clips values
  // outside 0..255 instead of wrapping them.
  return (testing::Ramp(width, height, {30, 80, 20}, {230, 210, 90}) +
          VImage::gaussnoise(width, height, VImage::option()->set("sigma", 12)))
      .cast(VIPS_FORMAT_UCHAR);
}

// Gives each test a source folder and gathers the conversion lines its builds report. The lines
// add up over builds, so a test that builds twice clears them before checking the second build
// alone.
class SourcePictures : public SourceFolder {
 protected:
  // Every picture but the pictograms as a curator's file that needs converting.
  void UsePhotographs() {
    // The old PNG goes first wherever the new file has another extension, as two files for one
    // picture are an error; species/3/picture.png keeps its name and is simply overwritten.
    Remove("species/7/icon.png");
    Write("species/7/icon.jpg", Text(testing::Jpeg(Photo(600, 400))));
    Write("species/3/picture.png", Text(testing::Png(Photo(500, 700))));
    Remove("articles/1/picture-2.png");
    // Orientation 6 marks the stored 1200 x 900 pixels as turned by a quarter, so the build must
    // report and fit the picture as 900 x 1200.
    Write("articles/1/picture-2.jpeg", Text(testing::Jpeg(Photo(1200, 900), 6)));
    Remove("resources/map.png");
    Write("resources/map.jpg", Text(testing::Jpeg(Photo(832, 620))));
  }

  // Returns the errors, empty on success. Warnings are dropped here, so a test that checks them
  // calls BuildDataFiles itself.
  std::vector<std::string> Build(const fs::path& from, const fs::path& to) {
    std::vector<std::string> warnings;
    return BuildDataFiles(from, to, warnings,
                          [&](const PictureConversion& c) { lines.push_back(ConversionLine(c)); });
  }

  void ExpectSameFiles(const fs::path& a, const fs::path& b) const {
    // Compares byte for byte and goes on after a difference, so a failure names each data file
    // that differs.
    for (const char* name : kDataFileNames)
      EXPECT_EQ(ReadBytes(a / name), ReadBytes(b / name)) << name;
  }

  std::vector<std::string> lines;
};

TEST_F(SourcePictures, AreConvertedAndReportedOneLineEach) {
  UsePhotographs();
  ASSERT_EQ(Build(source, out), std::vector<std::string>{});
  // Pictures keep their proportions and are padded with white: 600 x 400 in 140 x 175 is scaled by
  // 140/600 to 140 x 93, 500 x 700 in 320 x 400 by 400/700 to 286 x 400, and 900 x 1200 in 256 x
  // 175 by 175/1200 to 131 x 175. The map halves exactly, so its line mentions no white.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "species/7/icon.jpg: JPEG 600 x 400 converted to 140 x 175 in the 16 colours "
                "(the picture 140 x 93 on white)",
                "species/3/picture.png: PNG 500 x 700 converted to 320 x 400 in the 16 colours "
                "(the picture 286 x 400 on white)",
                "articles/1/picture-2.jpeg: JPEG 900 x 1200 converted to 256 x 175 in the 16 "
                "colours (the picture 131 x 175 on white)",
                "resources/map.jpg: JPEG 832 x 620 converted to 416 x 310 in the 16 colours"}));
  EXPECT_TRUE(fs::exists(out / "KVELAN.RES"));
}

// Stripes 3 pixels wide that shift by 7 colours every 5 rows and use all 16 colours. At x 10, y 12
// the colour is (3 + 2 * 7) % 16 = 1. Being deterministic, it can be made again for the comparison
// after extraction.
platform::IndexedPicture Pattern(int width, int height) {
  platform::IndexedPicture p = testing::SolidPicture(width, height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<uint8_t>((x / 3 + y / 5 * 7) % 16);
  return p;
}

TEST_F(SourcePictures, SixteenColourPngsOfTheirSizeAreTakenAsTheyAre) {
  WritePicture("species/7/picture.png", Pattern(320, 400));
  // The same pixels as 8-bit RGB rather than a palette.
  const platform::IndexedPicture map = Pattern(416, 310);
  VImage rgb = VImage::black(416, 310, VImage::option()->set("bands", 3));
  std::vector<uint8_t> bytes;
  // Palette entries hold red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so the shifts
  // give the bytes in RGB order.
  for (const uint8_t colour : map.pixels)
    for (const int shift : {16, 8, 0})
      bytes.push_back(static_cast<uint8_t>(platform::kPalette[colour] >> shift));
  // The image refers to the vector's memory without copying it, so bytes must be complete by now
  // and must stay alive and unchanged until the PNG is encoded.
  rgb = VImage::new_from_memory(bytes.data(), bytes.size(), 416, 310, 3, VIPS_FORMAT_UCHAR);
  Write("resources/map.png", Text(testing::Png(rgb)));
  ASSERT_EQ(Build(source, out), std::vector<std::string>{});
  EXPECT_EQ(lines, std::vector<std::string>{});
  ASSERT_EQ(ExtractDataFiles(out, root / "extracted"), std::vector<std::string>{});
  platform::IndexedPicture back;
  std::string error;
  ASSERT_TRUE(platform::ReadPng((root / "extracted/species/7/picture.png").string(), back, error));
  // Palette indices are compared, not looks, so a picture that came back with its colours
  // renumbered would fail.
  EXPECT_EQ(back.pixels, Pattern(320, 400).pixels);
  ASSERT_TRUE(platform::ReadPng((root / "extracted/resources/map.png").string(), back, error));
  EXPECT_EQ(back.pixels, map.pixels);
}

TEST_F(SourcePictures, ExtractedAsSixteenColourPngsTheyBuildIntoTheSameFiles) {
  UsePhotographs();
  ASSERT_EQ(Build(source, out), std::vector<std::string>{});
  ASSERT_EQ(ExtractDataFiles(out, root / "extracted"), std::vector<std::string>{});
  EXPECT_TRUE(fs::exists(root / "extracted/species/7/icon.png"));
  // Drops the four lines of the first build, which would otherwise hide whether the second one
  // converted something.
  lines.clear();
  ASSERT_EQ(Build(root / "extracted", root / "rebuilt"), std::vector<std::string>{});
  EXPECT_EQ(lines, std::vector<std::string>{}) << "nothing left to convert";
  ExpectSameFiles(out, root / "rebuilt");
}

TEST_F(SourcePictures, PreviewWritesWhatTheBuildMakesOfEachConvertedPicture) {
  UsePhotographs();
  const fs::path preview = root / "preview";
  std::vector<std::string> warnings, written;
  ASSERT_EQ(PreviewPictures(source, preview, warnings,
                            [&](const PictureConversion& c) { written.push_back(c.screenName); }),
            std::vector<std::string>{});
  // The names reported are those of the PNGs written, whatever the curator's extension: icon.jpg
  // appears as icon.png.
  EXPECT_EQ(written, (std::vector<std::string>{"species/7/icon.png", "species/3/picture.png",
                                               "articles/1/picture-2.png", "resources/map.png"}));
  EXPECT_FALSE(fs::exists(preview / "species/3/icon.png")) << "it needs no converting";
  EXPECT_FALSE(fs::exists(preview / "KVELAN.DTB"));
  // The previews in place of the curator's files build into the very same data files.
  ASSERT_EQ(Build(source, out), std::vector<std::string>{});
  // A JPEG left beside its preview would be a second file for the same picture.
  for (const char* name : {"species/7/icon.jpg", "species/3/picture.png",
                           "articles/1/picture-2.jpeg", "resources/map.jpg"})
    Remove(name);
  // The preview holds just the converted pictures, so it is merged into the source, where the
  // untouched files remain.
  fs::copy(preview, source, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  lines.clear();
  ASSERT_EQ(Build(source, root / "again"), std::vector<std::string>{});
  EXPECT_EQ(lines, std::vector<std::string>{});
  ExpectSameFiles(out, root / "again");
}

TEST_F(SourcePictures, PreviewGoesElsewhereThanTheSourceFolder) {
  std::vector<std::string> warnings;
  // The trailing dot spells the same folder differently, so comparing the two paths as plain text
  // would not catch it.
  EXPECT_EQ(PreviewPictures(source, source / ".", warnings, {}),
            std::vector<std::string>{(source / ".").string() +
                                     ": the preview goes to another folder than the source"});
}

TEST_F(SourcePictures, PreviewListsTheProblemsAndWritesWhatItCan) {
  UsePhotographs();
  Write("species/3/icon.png", "not a picture");
  std::vector<std::string> warnings;
  EXPECT_EQ(PreviewPictures(source, root / "preview", warnings, {}),
            std::vector<std::string>{"species/3/icon.png: not a PNG or JPEG picture"});
  // One unreadable picture is reported without keeping the others from being written.
  EXPECT_TRUE(fs::exists(root / "preview/species/7/icon.png"));
}

TEST_F(SourcePictures, AFineGrainedMapIsDitheredMoreCoarselyToFitItsFile) {
  // A grey between dark and light grey with a little grain: dithered finely, the two colours mix
  // without order in all four planes, which then pack larger than the resource file takes.
  const VImage grey = testing::Flat(416, 310, {120, 120, 120});
  // Subtracting 128, the default mean of gaussnoise, leaves the grain centred on the grey of 120.
  const VImage grain =
      (grey + VImage::gaussnoise(416, 310, VImage::option()->set("sigma", 3)) - 128)
          .cast(VIPS_FORMAT_UCHAR);
  Write("resources/map.png", Text(testing::Png(grain)));
  ASSERT_EQ(Build(source, out), std::vector<std::string>{});
  // The size already fits; the conversion is needed for the colours alone.
  EXPECT_EQ(lines, std::vector<std::string>{
                       "resources/map.png: PNG 416 x 310 converted to 416 x 310 in the 16 colours, "
                       "dithered more coarsely to fit its data file"});
}

TEST_F(SourcePictures, AMapOfOtherProportionsIsStretchedWithAWarning) {
  Write("resources/map.png", Text(testing::Png(Photo(500, 500))));
  std::vector<std::string> warnings;
  // Unlike the other pictures, a map is stretched to fill 416 x 310 rather than padded, and the
  // build still succeeds.
  ASSERT_EQ(BuildDataFiles(source, out, warnings), std::vector<std::string>{});
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "resources/map.png: warning: the picture is 500 x 500 and is stretched "
                          "to 416 x 310, which changes its proportions"});
}

// A map twice the screen's size with 50 m pixels, stored upright or turned: the preview's world
// file describes it at 416 x 310, with 100 m pixels whose corners lie where the picture's did.
TEST_F(SourcePictures, TheWorldFileFollowsTheMapToTheScreensSize) {
  // The last two numbers are the centre of the upper left pixel. Half of 50 m back from 500025,
  // 6120975 puts the corner at 500000, 6121000; half of 100 m in from there gives 500050, 6120950.
  const WorldFile big{50, 0, 0, -50, 500025, 6120975}, screen{100, 0, 0, -100, 500050, 6120950};
  Remove("resources/map.png");
  Write("resources/map.pgw", WorldFileText(big));
  for (const int orientation : {1, 6}) {
    // For orientation 6 the pixels are stored as 620 x 832 and become 832 x 620 once turned, so
    // both passes expect the same size and world file.
    const VImage stored = orientation == 1 ? Photo(832, 620) : Photo(620, 832);
    Write("resources/map.jpg", Text(testing::Jpeg(stored, orientation)));
    PictureDimensions size;
    std::string error;
    ASSERT_TRUE(MapPictureSize(source / "resources", size, error)) << error;
    EXPECT_EQ(size.width, 832);
    EXPECT_EQ(size.height, 620);
    // A folder for each orientation keeps the first pass's world file from satisfying the second.
    const fs::path preview = root / ("preview-" + std::to_string(orientation));
    std::vector<std::string> warnings;
    ASSERT_EQ(PreviewPictures(source, preview, warnings, {}), std::vector<std::string>{});
    WorldFile scaled;
    ASSERT_TRUE(
        ParseWorldFile(testing::ReadText(preview / "resources/map.pgw"), "map.pgw", scaled, error))
        << error;
    EXPECT_EQ(WorldFileText(scaled), WorldFileText(screen));
  }
  // The map.jpg of the last pass is still there, so this PNG makes two files for one map.
  Write("resources/map.png", Text(testing::Png(Photo(416, 310))));
  PictureDimensions size;
  std::string error;
  EXPECT_FALSE(MapPictureSize(source / "resources", size, error));
  EXPECT_EQ(error, (source / "resources/map.png").string() +
                       ": map.jpg is a second file for the same picture; keep one of them");
}

TEST_F(SourcePictures, ArticlePicturesAreNumberedWhateverTheirType) {
  Remove("articles/1/picture-2.png");
  Write("articles/1/picture-2.jpg", Text(testing::Jpeg(Photo(256, 175))));
  Write("articles/1/picture-4.jpeg", Text(testing::Jpeg(Photo(256, 175))));
  EXPECT_EQ(Build(source, out),
            std::vector<std::string>{"articles/1/picture-4.jpeg: picture-3.png is missing; "
                                     "pictures are numbered 1, 2, ... without gaps"});
  Remove("articles/1/picture-4.jpeg");
  EXPECT_EQ(Build(source, out), std::vector<std::string>{});
  // Both files are empty, yet the sole complaint is about the capitals in the extension; the text
  // file is passed over, and number 3 leaves no gap.
  Write("articles/1/picture-3.JPEG", "");
  Write("articles/1/picture-3.txt", "");
  EXPECT_EQ(Build(source, out),
            std::vector<std::string>{"articles/1/picture-3.JPEG: write the extension in small "
                                     "letters, as articles/1/picture-3.jpeg"});
}

}  // namespace
}  // namespace kvelan::tools
