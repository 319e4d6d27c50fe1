// The data builder's picture converter: the case as a curator's PNG or JPEG, turned upright,
// scaled into a box with margins and into the map's box stretched, and dithered to the 16 colours.
#include <algorithm>

#include "tests/fuzz/fuzz_support.h"
#include "toolkit/pictures/convert.h"

using namespace kvelan;
using namespace kvelan::tools;

namespace {

// Smaller than the builder's own bounds, so that a case decodes within the run's two seconds.
constexpr PictureLimits kLimits{4000, 4'000'000, 4'000'000};

struct Box {
  PictureSize size;
  PictureFit fit;
};
constexpr Box kBoxes[] = {{kIconSize, PictureFit::kInside}, {kMapSize, PictureFit::kStretch}};

bool WhiteOutside(const ConvertedPicture& c) {
  const platform::IndexedPicture& p = c.picture;
  const int left = (p.width - c.scaled.width) / 2, top = (p.height - c.scaled.height) / 2;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      const bool inside =
          x >= left && x < left + c.scaled.width && y >= top && y < top + c.scaled.height;
      if (!inside && p.At(x, y) != 15) return false;
    }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  for (const Box& box : kBoxes) {
    ConvertedPicture c;
    std::string error;
    // A picture may pack into its file or not: a refusal by the predicate must not matter.
    const bool made = ConvertPictureBytes(
        {data, size}, box.size, box.fit, c, error,
        [](const platform::IndexedPicture& p) { return p.pixels[0] % 2 == 0; }, kLimits);
    if (!made) {
      fuzz::Require(!error.empty() && error.find('\n') == std::string::npos,
                    "a refused picture says why in one line");
      continue;
    }
    fuzz::Require(c.format == "PNG" || c.format == "JPEG", "only PNG and JPEG are read");
    fuzz::Require(
        c.picture.width == box.size.width && c.picture.height == box.size.height &&
            c.picture.pixels.size() == static_cast<std::size_t>(box.size.width) * box.size.height,
        "a picture made fills its box");
    fuzz::Require(std::all_of(c.picture.pixels.begin(), c.picture.pixels.end(),
                              [](uint8_t colour) { return colour < 16; }),
                  "a colour is 0..15");
    fuzz::Require(c.scaled.width >= 1 && c.scaled.width <= box.size.width && c.scaled.height >= 1 &&
                      c.scaled.height <= box.size.height,
                  "the picture lies inside its box");
    fuzz::Require(static_cast<int64_t>(c.sourceWidth) * c.sourceHeight <= kLimits.maxPixels,
                  "no picture over the bounds is decoded");
    fuzz::Require(WhiteOutside(c), "the margins are white");
  }
  return 0;
}
