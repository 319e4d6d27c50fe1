/*
 * Writes and reads pictures of the 16 colours through libpng. Both forms of ReadPng go through
 * ReadPngFile to a PngReader, which takes the header, compares the size, sets the transforms,
 * reads the rows and turns each pixel into an index 0..15, stopping at the first that has none.
 * PngHeaderSize uses the same reader but stops after the header. A reader goes through one file
 * once and in that order, so each read makes a new one. When libpng fails, its text waits in a
 * PngFailure until the caller builds the error from it.
 */
#include "platform/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "platform/files.h"

namespace kvelan::platform {

namespace {

struct FileCloser {
  // A unique_ptr skips its deleter when it holds null, so a failed open never gets here.
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// The match is exact: 0x00AA00 gives 2, 0x00AA01 gives -1.
int ColourIndex(uint32_t rgb) {
  for (int i = 0; i < 16; ++i)
    if (kPalette[i] == rgb) return i;
  return -1;
}

std::string PixelText(int x, int y) {
  return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// libpng reports a failure by a long jump back to the setjmp of the call that failed. Every call
// that may fail runs in one of the functions below, whose frames hold nothing that needs
// destroying, so that the jump skips no destructor; the buffers belong to their caller.
struct PngFailure {
  char message[160] = "";
};

// libpng requires that an error handler does not return. The text is copied before the jump, cut
// to fit the 160 bytes.
[[noreturn]] void KeepMessage(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

// Without a handler of ours libpng would print its warnings on stderr.
void IgnoreWarning(png_structp, png_const_charp) {}

}  // namespace

bool WritePng(const std::string& path, const IndexedPicture& picture, std::string& error) {
  FilePtr file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + path;
    return false;
  }
  PngFailure failure;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, KeepMessage, IgnoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "out of memory writing " + path;
    return false;
  }
  // png and info got their values before the setjmp and stay unchanged until they are destroyed,
  // so they still hold after a jump back to here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "cannot write " + path + " (" + failure.message + ")";
    return false;
  }
  png_init_io(png, file.get());
  // Four bits a pixel suffice for 16 colours: a row of 640 pixels takes 320 bytes before
  // compression.
  png_set_IHDR(png, info, picture.width, picture.height, 4, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int i = 0; i < 16; ++i) {
    // The casts keep the lowest byte: 0xAA5500 gives 0xAA, 0x55 and 0x00.
    palette[i].red = static_cast<png_byte>(kPalette[i] >> 16);
    palette[i].green = static_cast<png_byte>(kPalette[i] >> 8);
    palette[i].blue = static_cast<png_byte>(kPalette[i]);
  }
  png_set_PLTE(png, info, palette, 16);
  png_write_info(png, info);
  // Our rows hold one index a byte; libpng packs two into each byte of the file, so 1, 2, 3 become
  // 0x12, 0x30. Only the low four bits of an index go out.
  png_set_packing(png);
  for (int y = 0; y < picture.height; ++y) {
    auto row = const_cast<png_bytep>(&picture.pixels[static_cast<std::size_t>(y) * picture.width]);
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // What is still buffered goes out at the close, which may fail as well (a full disk).
  if (std::fclose(file.release()) == 0) return true;
  // release() has already given the file up, so FilePtr does not close it a second time.
  error = "cannot write " + path;
  return false;
}

namespace {

struct Size {
  int width, height;
};

struct Header {
  png_uint_32 width = 0, height = 0;
  bool palette = false;
  bool exif = false;
};

bool ReadHeader(png_structp png, png_infop info, std::FILE* file, Header& header) {
  // After a jump the header may be only partly filled; callers use it only on true.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_read_info(png, info);
  header.width = png_get_image_width(png, info);
  header.height = png_get_image_height(png, info);
  header.palette = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
  png_bytep exif = nullptr;
  png_uint_32 exifSize = 0;
  // Only the presence of Exif data counts; the bytes remain libpng's.
  header.exif = png_get_eXIf_1(png, info, &exifSize, &exif) != 0;
  return true;
}

// Palette pictures are read as one index byte a pixel, the others as 8-bit RGBA, so that one
// loop can check the colours.
bool SetTransforms(png_structp png, png_infop info, bool palette) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (palette) {
    png_set_packing(png);
  } else {
    // Widens grey of fewer than 8 bits and turns a transparent colour into an alpha channel.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds opaque alpha only where the picture has none, so that each pixel takes four bytes.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  // From here png_get_rowbytes counts the transformed row: for 640 pixels, 640 bytes of indices or
  // 2560 of RGBA. The transforms must therefore be set before it.
  png_read_update_info(png, info);
  return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads on to the end of the file, so that one cut off after its pixels is refused too.
  png_read_end(png, nullptr);
  return true;
}

// Owns libpng's read structures. png_ keeps the address of failure_, so a reader must not be
// copied.
class PngReader {
 public:
  PngReader() {
    png_ = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure_, KeepMessage, IgnoreWarning);
    // A null info_ marks a failed creation; ReadSize and Read test it before any other libpng
    // call.
    info_ = png_ ? png_create_info_struct(png_) : nullptr;
  }
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;

  bool ReadSize(std::FILE* file, Header& header) {
    return info_ && ReadHeader(png_, info_, file, header);
  }

  bool Read(std::FILE* file, const Size* required, IndexedPicture& picture, std::string& error) {
    if (!info_) {
      error = "out of memory";
      return false;
    }
    Header header;
    if (!ReadHeader(png_, info_, file, header)) return Unreadable(error);
    if (required && (header.width != static_cast<png_uint_32>(required->width) ||
                     header.height != static_cast<png_uint_32>(required->height))) {
      error = "picture is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
              "; it must be " + std::to_string(required->width) + " x " +
              std::to_string(required->height);
      return false;
    }
    if (!SetTransforms(png_, info_, header.palette)) return Unreadable(error);
    const std::size_t rowBytes = png_get_rowbytes(png_, info_);
    std::vector<png_byte> pixels(rowBytes * header.height);
    std::vector<png_bytep> rows(header.height);
    // The row pointers lead into pixels, which must keep its size until the conversion is done.
    for (png_uint_32 y = 0; y < header.height; ++y) rows[y] = &pixels[y * rowBytes];
    if (!ReadRows(png_, rows.data())) return Unreadable(error);
    // Convert takes the size from picture, so it is set first. The casts fit, as libpng refuses
    // sizes above 2^31 - 1.
    picture.width = static_cast<int>(header.width);
    picture.height = static_cast<int>(header.height);
    return header.palette ? IndexedColours(rows, picture, error)
                          : RgbaColours(rows, picture, error);
  }

 private:
  bool Unreadable(std::string& error) const {
    error = std::string("not a readable PNG picture (") + failure_.message + ")";
    return false;
  }

  // Translates the file's palette once, then looks each pixel up. The entries may stand in any
  // order, and a foreign or transparent one matters only if a pixel uses it.
  bool IndexedColours(const std::vector<png_bytep>& rows, IndexedPicture& picture,
                      std::string& error) const {
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png_, info_, &palette, &entries);
    png_bytep alpha = nullptr;
    int alphas = 0;
    png_get_tRNS(png_, info_, &alpha, &alphas, nullptr);
    int colourOfEntry[256];
    for (int i = 0; i < entries; ++i) {
      const png_color& c = palette[i];
      // The transparency list may be shorter than the palette, and entries beyond it are opaque:
      // with 4 colours and alphas 0xFF, 0x00 only entry 1 is refused.
      const bool opaque = i >= alphas || alpha[i] == 0xFF;
      colourOfEntry[i] = opaque ? ColourIndex((c.red << 16) | (c.green << 8) | c.blue) : -1;
    }
    return Convert(rows, picture, error, [&](const png_byte* row, int x, std::string& problem) {
      const int entry = row[x];
      // A 4-bit picture with 10 palette colours can still hold index 12, for which colourOfEntry
      // was never filled.
      if (entry >= entries) {
        problem = "has the colour index " + std::to_string(entry) +
                  ", but the palette holds only " + std::to_string(entries) + " colours";
        return -1;
      }
      return colourOfEntry[entry];
    });
  }

  static bool RgbaColours(const std::vector<png_bytep>& rows, IndexedPicture& picture,
                          std::string& error) {
    return Convert(rows, picture, error, [](const png_byte* row, int x, std::string&) {
      // Pixel 3 starts at byte 12; its fourth byte is the alpha.
      const png_byte* p = row + 4 * x;
      return p[3] == 0xFF ? ColourIndex((p[0] << 16) | (p[1] << 8) | p[2]) : -1;
    });
  }

  // colourAt gives the colour 0..15 of pixel x of a row, or -1, with problem set if there is
  // more to say than that it is not one of the 16 colours.
  template <typename ColourAt>
  static bool Convert(const std::vector<png_bytep>& rows, IndexedPicture& picture,
                      std::string& error, ColourAt colourAt) {
    picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        std::string problem;
        const int colour = colourAt(rows[y], x, problem);
        if (colour < 0) {
          error =
              PixelText(x, y) + " " + (problem.empty() ? "is not one of the 16 colours" : problem);
          return false;
        }
        picture.pixels[static_cast<std::size_t>(y) * picture.width + x] =
            static_cast<uint8_t>(colour);
      }
    }
    return true;
  }

  PngFailure failure_;
  png_structp png_ = nullptr;
  png_infop info_ = nullptr;
};

bool ReadPngFile(const std::string& path, const Size* required, IndexedPicture& picture,
                 std::string& error) {
  FilePtr file(OpenForReading(path.c_str()));
  if (!file) {
    error = "cannot open " + path;
    return false;
  }
  return PngReader().Read(file.get(), required, picture, error);
}

}  // namespace

bool PngHeaderSize(const std::string& path, int& width, int& height) {
  FilePtr file(OpenForReading(path.c_str()));
  png_byte signature[8];
  if (!file || std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0)
    return false;
  // libpng expects to read the signature itself, so the file goes back to its start.
  std::rewind(file.get());
  Header header;
  // width and height stay untouched unless the answer is true.
  if (!PngReader().ReadSize(file.get(), header) || header.exif) return false;
  width = static_cast<int>(header.width);
  height = static_cast<int>(header.height);
  return true;
}

bool ReadPng(const std::string& path, IndexedPicture& picture, std::string& error) {
  return ReadPngFile(path, nullptr, picture, error);
}

bool ReadPng(const std::string& path, int width, int height, IndexedPicture& picture,
             std::string& error) {
  const Size required{width, height};
  return ReadPngFile(path, &required, picture, error);
}

}  // namespace kvelan::platform
