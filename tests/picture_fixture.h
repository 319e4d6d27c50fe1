// Source pictures as cameras, scanners and editors write them, made with libvips: flat colours,
// gradients, transparency, grey, 16-bit and palette PNGs, JPEGs with an orientation tag.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <vips/vips8>

namespace kvelan::tools::testing {

using vips::VImage;

inline void StartPictureLibrary() {
  static const bool started = VIPS_INIT("kvelan-tests") == 0;
  (void)started;
}

// width x height of one pixel value: 1 band is grey, 2 grey and alpha, 3 RGB, 4 RGBA.
inline VImage Flat(int width, int height, const std::vector<double>& pixel,
                   VipsBandFormat format = VIPS_FORMAT_UCHAR) {
  StartPictureLibrary();
  VImage image = VImage::black(width, height).cast(format).new_from_image(pixel);
  const bool wide = format == VIPS_FORMAT_USHORT;
  const bool grey = pixel.size() < 3;
  const VipsInterpretation interpretation =
      grey ? (wide ? VIPS_INTERPRETATION_GREY16 : VIPS_INTERPRETATION_B_W)
           : (wide ? VIPS_INTERPRETATION_RGB16 : VIPS_INTERPRETATION_sRGB);
  return image.copy(VImage::option()->set("interpretation", interpretation));
}

// A left-to-right ramp from one sRGB colour to another.
inline VImage Ramp(int width, int height, const std::vector<double>& from,
                   const std::vector<double>& to) {
  StartPictureLibrary();
  const VImage t = VImage::xyz(width, height)[0] / std::max(1, width - 1);
  std::vector<double> step;
  for (std::size_t i = 0; i < from.size(); ++i) step.push_back(to[i] - from[i]);
  const VImage ramp = (VImage::bandjoin({t, t, t}) * step + from).cast(VIPS_FORMAT_UCHAR);
  return ramp.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

inline std::vector<uint8_t> Encoded(const VImage& image, const char* suffix,
                                    vips::VOption* options) {
  void* buffer = nullptr;
  std::size_t size = 0;
  image.write_to_buffer(suffix, &buffer, &size, options);
  std::unique_ptr<void, decltype(&g_free)> owned(buffer, g_free);
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  return {bytes, bytes + size};
}

// 8 bits a channel for UCHAR pictures, 16 for USHORT ones.
inline std::vector<uint8_t> Png(const VImage& image) {
  return Encoded(image, ".png", VImage::option()->set("compression", 1));
}
// Up to 256 colours in a palette.
inline std::vector<uint8_t> PalettePng(const VImage& image) {
  return Encoded(image, ".png", VImage::option()->set("palette", true));
}

// orientation is the EXIF tag: 6 shows the picture turned a quarter clockwise.
inline std::vector<uint8_t> Jpeg(const VImage& image, int orientation = 1) {
  VImage tagged = image.copy();
  if (orientation != 1) tagged.set(VIPS_META_ORIENTATION, orientation);
  return Encoded(tagged, ".jpg", VImage::option()->set("Q", 95));
}

inline std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace kvelan::tools::testing
