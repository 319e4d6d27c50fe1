// A curator's picture, a PNG or JPEG of any size and colours, made into one of the 16-colour
// pictures of the data files: turned upright, scaled into its box and dithered.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/png.h"
#include "toolkit/datafiles/dataset.h"

namespace kvelan::tools {

enum class PictureFit {
  kInside,   // the largest size that fits the box keeping the proportions, centred on white
  kStretch,  // exactly the box, whatever the proportions
};

// What is decoded at all: larger pictures are refused from their header, before any pixel is read.
struct PictureLimits {
  int maxSide = 30000;
  int64_t maxPixels = 100'000'000;
  // An interlaced PNG or a progressive JPEG is decoded whole before it can be scaled (the others a
  // few rows at a time), which takes 4 to 8 bytes a pixel.
  int64_t maxInterlacedPixels = 40'000'000;
};

struct ConvertedPicture {
  platform::IndexedPicture picture;       // the whole box
  PictureSize scaled{0, 0};               // the part of it the picture covers, centred
  int sourceWidth = 0, sourceHeight = 0;  // as the picture is shown, upright
  std::string format;                     // "PNG" or "JPEG"
  bool lessDithered = false;              // to be small enough for its data file
};

// Whether a picture made can be stored: a picture of fine grain may pack larger than its data file
// takes, and is then dithered less, in larger areas of one colour.
using PictureFits = std::function<bool(const platform::IndexedPicture&)>;

// On failure error says what is wrong with the picture in one line (without its name).
bool ConvertPictureFile(const std::string& path, PictureSize box, PictureFit fit,
                        ConvertedPicture& converted, std::string& error,
                        const PictureFits& fits = {}, const PictureLimits& limits = {});
bool ConvertPictureBytes(std::span<const uint8_t> bytes, PictureSize box, PictureFit fit,
                         ConvertedPicture& converted, std::string& error,
                         const PictureFits& fits = {}, const PictureLimits& limits = {});

// The size of a PNG or JPEG as it is shown (upright), read from its header.
bool PictureFileSize(const std::string& path, PictureSize& size, std::string& error);

}  // namespace kvelan::tools
