#include "toolkit/pictures/convert.h"

#include <algorithm>
#include <vector>

#include "platform/module.h"
#include "toolkit/pictures/decode.h"
#include "toolkit/pictures/dither.h"

namespace kvelan::tools {

namespace {

// The picture module's functions, the module opened the first time they are asked for; null
// when it cannot be, with the reason.
const PictureDecoder* Decoder(std::string& error) {
  static std::string failure;
  static const PictureDecoder* const decoder = []() -> const PictureDecoder* {
    const std::vector<std::string> places =
        platform::ModulePlaces(kPictureModuleFolder, kPictureModule);
    void* entry = platform::ModuleSymbol(places, kPictureDecoderEntry, failure);
    if (!entry) {
      failure = "cannot be converted: the picture converter " + std::string(kPictureModule) +
                " is missing or broken (" + failure + ")";
      return nullptr;
    }
    return reinterpret_cast<PictureDecoderEntry>(entry)();
  }();
  if (!decoder) error = failure;
  return decoder;
}

// The dithered picture in the middle of a white box.
platform::IndexedPicture Centred(const platform::IndexedPicture& inner, PictureSize box) {
  platform::IndexedPicture out{
      box.width, box.height,
      std::vector<uint8_t>(static_cast<std::size_t>(box.width) * box.height, 15)};
  const int left = (box.width - inner.width) / 2, top = (box.height - inner.height) / 2;
  for (int y = 0; y < inner.height; ++y)
    std::copy_n(&inner.pixels[static_cast<std::size_t>(y) * inner.width], inner.width,
                &out.pixels[static_cast<std::size_t>(y + top) * box.width + left]);
  return out;
}

// The finest dither that fits; when none does, the last, which the build then refuses.
void Dithered(const DecodedPicture& decoded, PictureSize box, const PictureFits& fits,
              ConvertedPicture& converted) {
  converted.scaled = decoded.scaled;
  converted.sourceWidth = decoded.sourceWidth, converted.sourceHeight = decoded.sourceHeight;
  converted.format = decoded.format;
  for (const float diffusion : {1.0f, 0.85f, 0.7f, 0.5f, 0.25f, 0.0f}) {
    converted.picture = Centred(
        DitherTo16Colours(decoded.rgb, decoded.scaled.width, decoded.scaled.height, diffusion),
        box);
    converted.lessDithered = diffusion < 1.0f;
    if (!fits || fits(converted.picture)) return;
  }
}

}  // namespace

bool ConvertPictureFile(const std::string& path, PictureSize box, PictureFit fit,
                        ConvertedPicture& converted, std::string& error, const PictureFits& fits,
                        const PictureLimits& limits) {
  const PictureDecoder* decoder = Decoder(error);
  DecodedPicture decoded;
  if (!decoder || !decoder->decodeFile(path, box, fit, limits, decoded, error)) return false;
  Dithered(decoded, box, fits, converted);
  return true;
}

bool ConvertPictureBytes(std::span<const uint8_t> bytes, PictureSize box, PictureFit fit,
                         ConvertedPicture& converted, std::string& error, const PictureFits& fits,
                         const PictureLimits& limits) {
  const PictureDecoder* decoder = Decoder(error);
  DecodedPicture decoded;
  if (!decoder || !decoder->decodeBytes(bytes, box, fit, limits, decoded, error)) return false;
  Dithered(decoded, box, fits, converted);
  return true;
}

// A PNG's size is in its header, unless it carries a camera's orientation; any other picture's
// takes the picture library.
bool PictureFileSize(const std::string& path, PictureSize& size, std::string& error) {
  int width = 0, height = 0;
  if (platform::PngHeaderSize(path, width, height)) {
    size = {width, height};
    return true;
  }
  const PictureDecoder* decoder = Decoder(error);
  return decoder && decoder->shownSize(path, size, error);
}

}  // namespace kvelan::tools
