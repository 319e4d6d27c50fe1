// The data builder's conversion of a curator's photograph: a 12-megapixel JPEG decoded, scaled
// into the species picture's box and dithered to the 16 colours; and the dithering alone.
#include <benchmark/benchmark.h>

#include "tests/picture_fixture.h"
#include "toolkit/pictures/convert.h"
#include "toolkit/pictures/dither.h"

namespace kvelan::tools {
namespace {

using testing::VImage;

// 4000 x 3000 of a colour ramp with fine grain, as a camera's JPEG (quality 90) holds it; the
// grain makes it decode as slowly as a detailed photograph.
const std::vector<uint8_t>& TwelveMegapixelJpeg() {
  static const std::vector<uint8_t> jpeg = [] {
    const VImage photo = (testing::Ramp(4000, 3000, {40, 110, 30}, {230, 200, 120}) +
                          VImage::gaussnoise(4000, 3000, VImage::option()->set("sigma", 16)) - 128)
                             .cast(VIPS_FORMAT_UCHAR);
    return testing::Encoded(photo, ".jpg", VImage::option()->set("Q", 90));
  }();
  return jpeg;
}

void BM_ConvertTwelveMegapixelJpeg(benchmark::State& state) {
  const std::vector<uint8_t>& jpeg = TwelveMegapixelJpeg();
  for (auto _ : state) {
    ConvertedPicture converted;
    std::string error;
    if (!ConvertPictureBytes(jpeg, kPictureSize, PictureFit::kInside, converted, error))
      state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(converted.picture.pixels.data());
  }
  state.counters["jpeg_MB"] = static_cast<double>(jpeg.size()) / 1e6;
}
BENCHMARK(BM_ConvertTwelveMegapixelJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DitherSpeciesPicture(benchmark::State& state) {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 320; ++x)
      rgb.insert(rgb.end(), {static_cast<uint8_t>(40 + x / 2), static_cast<uint8_t>(110 + y / 5),
                             static_cast<uint8_t>((x * y) % 97 + 30)});
  for (auto _ : state) benchmark::DoNotOptimize(DitherTo16Colours(rgb, 320, 400).pixels.data());
}
BENCHMARK(BM_DitherSpeciesPicture)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kvelan::tools
