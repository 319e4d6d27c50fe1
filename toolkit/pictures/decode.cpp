#include "toolkit/pictures/decode.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vips/vips8>

namespace kvelan::tools {

namespace {

using vips::VError;
using vips::VImage;
using vips::VSource;

void Unheard(const gchar*, GLogLevelFlags, const gchar*, gpointer) {}

// Once a process: only the PNG and JPEG readers may run, nothing is kept between pictures, and
// what the library would say on the terminal is left out (a failure comes back as one message).
void StartVips() {
  static const bool started = [] {
    if (VIPS_INIT("kvelan-build") != 0) return false;
    g_log_set_handler("VIPS",
                      static_cast<GLogLevelFlags>(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_MESSAGE |
                                                  G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG),
                      Unheard, nullptr);
    vips_cache_set_max(0);
    vips_cache_set_max_mem(0);
    vips_cache_set_max_files(0);
    vips_block_untrusted_set(TRUE);
    vips_operation_block_set("VipsForeignLoad", TRUE);
    vips_operation_block_set("VipsForeignLoadPng", FALSE);
    vips_operation_block_set("VipsForeignLoadJpeg", FALSE);
    return true;
  }();
  if (!started) throw VError("the picture library cannot start");
}

// The first line of what the library says, without the name of its reader.
std::string Reason(const VError& e) {
  std::string_view text = e.what();
  text = text.substr(0, text.find('\n'));
  if (const std::size_t colon = text.find(": ");
      colon != std::string_view::npos && text.substr(0, colon).find(' ') == std::string_view::npos)
    text.remove_prefix(colon + 2);
  return std::string(text);
}

// The reader the bytes call for: "PNG", "JPEG", or empty for anything else.
std::string FormatOf(VSource& source) {
  const char* loader = vips_foreign_find_load_source(source.get_source());
  vips_error_clear();
  const std::string_view name = loader ? loader : "";
  if (name.starts_with("VipsForeignLoadPng")) return "PNG";
  if (name.starts_with("VipsForeignLoadJpeg")) return "JPEG";
  return {};
}

// " (reason)", or nothing where the library gives none (a file cut inside its signature).
std::string InParentheses(const std::string& reason) {
  return reason.empty() ? std::string() : " (" + reason + ")";
}

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

std::string Megapixels(int64_t pixels) {
  return std::to_string(pixels / 1'000'000) + " megapixels";
}

bool Interlaced(const VImage& header) {
  return vips_image_get_typeof(header.get_image(), "interlaced") != 0 &&
         header.get_int("interlaced") != 0;
}

bool WithinLimits(const VImage& header, const PictureLimits& limits, std::string& error) {
  const int width = header.width(), height = header.height();
  const int64_t pixels = static_cast<int64_t>(width) * height;
  if (width > limits.maxSide || height > limits.maxSide || pixels > limits.maxPixels) {
    error = "picture is " + SizeText(width, height) + "; pictures are taken up to " +
            std::to_string(limits.maxSide) + " pixels a side and " + Megapixels(limits.maxPixels);
    return false;
  }
  if (pixels > limits.maxInterlacedPixels && Interlaced(header)) {
    error =
        "picture is " + SizeText(width, height) +
        " and interlaced (progressive), which is decoded whole; such pictures are taken up to " +
        Megapixels(limits.maxInterlacedPixels) + ": save it without interlacing";
    return false;
  }
  return true;
}

// libjpeg only warns of damaged data, which then shows as grey blocks; libpng's warnings are of
// such things as a colour profile it does not trust, and its errors of damage.
VipsFailOn FailureLevel(const std::string& format) {
  return format == "JPEG" ? VIPS_FAIL_ON_WARNING : VIPS_FAIL_ON_ERROR;
}

// JPEGs are decoded whole: libjpeg's own shrinking on the way misses a file cut short.
VImage Opened(VSource& source, const std::string& format) {
  return VImage::new_from_source(source, "",
                                 VImage::option()
                                     ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                     ->set("fail_on", FailureLevel(format)));
}

// The size of a picture as it is shown: a quarter turn swaps the sides.
PictureSize ShownSize(const VImage& header) {
  if (vips_image_get_orientation_swap(header.get_image())) return {header.height(), header.width()};
  return {header.width(), header.height()};
}

// What the picture becomes in the box: the largest size that keeps its proportions, or the box.
PictureSize FittedSize(PictureSize shown, PictureSize box, PictureFit fit) {
  if (fit == PictureFit::kStretch) return box;
  const double scale = std::min(static_cast<double>(box.width) / shown.width,
                                static_cast<double>(box.height) / shown.height);
  auto side = [&](int length, int limit) {
    return std::clamp(static_cast<int>(std::lround(length * scale)), 1, limit);
  };
  return {side(shown.width, box.width), side(shown.height, box.height)};
}

// The pixels, computed in this thread a strip at a time. The readers' rows are shared between
// the library's worker threads through a cache, and a worker handed a tile that another worker
// failed to read gets it blacked out with no error: a damaged picture passed as sound whenever
// the reader's failure fell to another thread. Here every failure comes back.
VImage ComputedHere(const VImage& image) {
  constexpr int kStrip = 16;
  const int width = image.width(), height = image.height();
  const auto line = static_cast<std::size_t>(VIPS_IMAGE_SIZEOF_LINE(image.get_image()));
  auto* pixels = static_cast<VipsPel*>(g_malloc(line * height));
  VImage computed = VImage::new_from_memory_steal(pixels, line * height, width, height,
                                                  image.bands(), image.format());
  const vips::VRegion region = image.region();
  for (int top = 0; top < height; top += kStrip) {
    const int rows = std::min(kStrip, height - top);
    region.prepare(0, top, width, rows);
    for (int y = top; y < top + rows; ++y)
      std::copy_n(region.addr(0, y), line, pixels + static_cast<std::size_t>(y) * line);
  }
  if (vips_image_get_typeof(image.get_image(), VIPS_META_ORIENTATION) != 0)
    computed.set(VIPS_META_ORIENTATION, image.get_int(VIPS_META_ORIENTATION));
  return computed;
}

// Colours to sRGB through the picture's own profile where it has one, white behind transparency,
// scaled to size (which is as stored, before the turn) and turned upright: three bytes a pixel.
VImage Prepared(VImage image, PictureSize size) {
  if (vips_image_get_typeof(image.get_image(), VIPS_META_ICC_NAME) != 0)
    image = image.icc_transform("srgb", VImage::option()->set("embedded", true));
  image = image.colourspace(VIPS_INTERPRETATION_sRGB);
  if (image.has_alpha()) image = image.flatten(VImage::option()->set("background", 255.0));
  image = image.resize(
      static_cast<double>(size.width) / image.width(),
      VImage::option()->set("vscale", static_cast<double>(size.height) / image.height()));
  image = image.cast(VIPS_FORMAT_UCHAR);
  if (image.bands() > 3) image = image.extract_band(0, VImage::option()->set("n", 3));
  if (image.width() != size.width || image.height() != size.height)
    image = image.embed(0, 0, size.width, size.height,
                        VImage::option()->set("extend", VIPS_EXTEND_COPY));
  return ComputedHere(image).autorot();
}

std::vector<uint8_t> PixelBytes(const VImage& image) {
  std::size_t size = 0;
  std::unique_ptr<void, decltype(&g_free)> memory(image.write_to_memory(&size), g_free);
  const auto* bytes = static_cast<const uint8_t*>(memory.get());
  return {bytes, bytes + size};
}

bool Decode(VSource source, PictureSize box, PictureFit fit, const PictureLimits& limits,
            DecodedPicture& decoded, std::string& error) {
  decoded.format = FormatOf(source);
  if (decoded.format.empty()) {
    error = "not a PNG or JPEG picture";
    return false;
  }
  try {
    const VImage header = Opened(source, decoded.format);
    if (!WithinLimits(header, limits, error)) return false;
    const PictureSize shown = ShownSize(header);
    decoded.sourceWidth = shown.width, decoded.sourceHeight = shown.height;
    decoded.scaled = FittedSize(shown, box, fit);
    const bool turned = shown.width != header.width();
    const PictureSize stored =
        turned ? PictureSize{decoded.scaled.height, decoded.scaled.width} : decoded.scaled;
    decoded.rgb = PixelBytes(Prepared(Opened(source, decoded.format), stored));
  } catch (const VError& e) {
    error = "not a readable " + decoded.format + " picture" + InParentheses(Reason(e));
    vips_error_clear();
    return false;
  }
  return true;
}

bool DecodeFile(const std::string& path, PictureSize box, PictureFit fit,
                const PictureLimits& limits, DecodedPicture& decoded, std::string& error) {
  try {
    StartVips();
    return Decode(VSource::new_from_file(path.c_str()), box, fit, limits, decoded, error);
  } catch (const VError& e) {
    error = "cannot be read (" + Reason(e) + ")";
    vips_error_clear();
    return false;
  }
}

bool DecodeBytes(std::span<const uint8_t> bytes, PictureSize box, PictureFit fit,
                 const PictureLimits& limits, DecodedPicture& decoded, std::string& error) {
  try {
    StartVips();
    return Decode(VSource::new_from_memory(bytes.data(), bytes.size()), box, fit, limits, decoded,
                  error);
  } catch (const VError& e) {
    error = "cannot be read (" + Reason(e) + ")";
    vips_error_clear();
    return false;
  }
}

bool ShownSizeOfFile(const std::string& path, PictureSize& size, std::string& error) {
  try {
    StartVips();
    VSource source = VSource::new_from_file(path.c_str());
    const std::string format = FormatOf(source);
    if (format.empty()) {
      error = "not a PNG or JPEG picture";
      return false;
    }
    size = ShownSize(Opened(source, format));
    return true;
  } catch (const VError& e) {
    error = "not a readable picture" + InParentheses(Reason(e));
    vips_error_clear();
    return false;
  }
}

constexpr PictureDecoder kDecoder = {DecodeFile, DecodeBytes, ShownSizeOfFile};

}  // namespace

}  // namespace kvelan::tools

// The module's one entry, looked up by its name.
extern "C" __attribute__((visibility("default"))) const kvelan::tools::PictureDecoder*
kvelan_picture_decoder() {
  return &kvelan::tools::kDecoder;
}
