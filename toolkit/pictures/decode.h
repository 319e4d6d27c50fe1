// The picture library's part of converting a curator's picture, in a shared module of its own
// that the toolkit opens only when a picture must be converted: the PNG or JPEG read, its colours
// made sRGB through its own profile and laid on white, scaled into the box and turned upright.
// The library and the hundred libraries it needs are thus loaded by no other run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "toolkit/pictures/convert.h"

namespace kvelan::tools {

struct DecodedPicture {
  std::vector<uint8_t> rgb;               // the scaled picture, three bytes a pixel, rows top first
  PictureSize scaled{0, 0};               // its size
  int sourceWidth = 0, sourceHeight = 0;  // as the picture is shown, upright
  std::string format;                     // "PNG" or "JPEG"
};

// The module's functions; on failure error says what is wrong with the picture in one line.
struct PictureDecoder {
  bool (*decodeFile)(const std::string& path, PictureSize box, PictureFit fit,
                     const PictureLimits& limits, DecodedPicture& decoded, std::string& error);
  bool (*decodeBytes)(std::span<const uint8_t> bytes, PictureSize box, PictureFit fit,
                      const PictureLimits& limits, DecodedPicture& decoded, std::string& error);
  bool (*shownSize)(const std::string& path, PictureSize& size, std::string& error);
};

// The module's file, its folder beside the program (or beside the program's folder), and the
// function that hands out its functions.
inline constexpr const char* kPictureModule = "kvelan-pictures.so";
inline constexpr const char* kPictureModuleFolder = "lib/kvelan/modules";
inline constexpr const char* kPictureDecoderEntry = "kvelan_picture_decoder";
using PictureDecoderEntry = const PictureDecoder* (*)();

}  // namespace kvelan::tools
