// The laser printer's soft font. Byte layouts follow the HP PCL 5 Printer Language Technical
// Reference Manual, chapter 11 "Soft Font Creation": the font header for bitmap fonts (format 0,
// 64 bytes, big-endian fields) and the bitmap character descriptor (format 4, class 1: 14-byte
// descriptor, then the rows top first, each padded to whole bytes); the commands Font ID
// (ESC * c # D), Font Header (ESC ) s # W), Character Code (ESC * c # E), Character Descriptor
// (ESC ( s # W), Font Control "make permanent" (ESC * c 5 F) and primary font selection by ID
// (ESC ( # X). Symbol set value = number * 32 + (letter - 64); PC Cyrillic (code page 866) is 3R.
#include "tools/lsf/lsf.h"

#include <stdexcept>
#include <string>

#include "platform/cp866.h"
#include "tools/lsf/soft_font.h"
#include "tools/make-fonts/fontgen.h"

namespace kvelan::lsf {

namespace {

constexpr int kFontId = 866;
constexpr uint8_t kSub = 0x1A, kSubReplacement = 0x1E;  // what the copy to the printer makes of 1Ah
constexpr int kFirstCode = 32, kLastCode = 255;
constexpr int kSymbolSetPcCyrillic = 3 * 32 + ('R' - 64);

void Put16(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

void PutText(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
}

// ESC followed by a parameterised command: prefix, decimal value, final letter.
void PutCommand(std::vector<uint8_t>& out, const char* prefix, int value, char final) {
  out.push_back(0x1B);
  PutText(out, prefix + std::to_string(value) + final);
}

// A header metric moved by a dot where one of its bytes would be 1Ah.
int AvoidSub(int value) {
  while ((value & 0xFF) == kSub || ((value >> 8) & 0xFF) == kSub) ++value;
  return value;
}

struct Metrics {
  int width, height, baseline, xHeight, capHeight;
};

int FirstInkRow(const tools::PsfFont& font, int glyph, bool fromBottom) {
  for (int k = 0; k < font.height; ++k) {
    const int row = fromBottom ? font.height - 1 - k : k;
    for (int x = 0; x < font.width; ++x)
      if (font.Pixel(glyph, x, row)) return row;
  }
  return -1;
}

Metrics MeasureFont(const tools::PsfFont& font) {
  const int h = font.GlyphOf('H'), x = font.GlyphOf('x');
  if (h < 0 || x < 0) throw std::runtime_error("console font lacks H or x");
  const int baseline = FirstInkRow(font, h, true);
  const int capHeight = baseline - FirstInkRow(font, h, false) + 1;
  const int xHeight = baseline - FirstInkRow(font, x, false) + 1;
  return {font.width, font.height, AvoidSub(baseline), xHeight, capHeight};
}

std::vector<uint8_t> FontHeader(const Metrics& m) {
  std::vector<uint8_t> h;
  Put16(h, 64);          // font descriptor size
  h.push_back(0);        // header format: PCL bitmap
  h.push_back(2);        // font type: 8-bit, codes 0..255 (Cyrillic capitals lie in 128..159)
  h.push_back(0);        // style MSB
  h.push_back(0);        // reserved
  Put16(h, m.baseline);  // dots from the top of the cell to the baseline
  Put16(h, m.width);     // cell width
  Put16(h, m.height);    // cell height
  h.push_back(0);        // orientation: portrait
  h.push_back(0);        // spacing: fixed
  Put16(h, kSymbolSetPcCyrillic);         // symbol set 3R
  Put16(h, m.width * 4);                  // pitch (default HMI) in quarter dots
  Put16(h, m.height * 4);                 // height in quarter dots
  Put16(h, AvoidSub(m.xHeight * 4));      // x-height in quarter dots
  h.push_back(0);                         // width type: normal
  h.push_back(0);                         // style LSB: upright
  h.push_back(0);                         // stroke weight: medium
  h.push_back(0);                         // typeface LSB
  h.push_back(0);                         // typeface MSB
  h.push_back(0);                         // serif style
  h.push_back(2);                         // quality: letter
  h.push_back(0);                         // placement
  h.push_back(static_cast<uint8_t>(-3));  // underline distance below the baseline, in dots
  h.push_back(2);                         // underline height in dots
  Put16(h, m.height * 4);                 // text height in quarter dots
  Put16(h, m.width * 4);                  // text width in quarter dots
  Put16(h, kFirstCode);
  Put16(h, kLastCode);
  h.push_back(0);                                      // pitch extended
  h.push_back(0);                                      // height extended
  Put16(h, AvoidSub(m.capHeight * 10000 / m.height));  // cap height, 1/100 % of the em
  Put16(h, 0);                                         // font number
  Put16(h, 0);
  std::string name = "KVELAN CP866";
  name.resize(16, ' ');
  PutText(h, name);
  return h;
}

// Rows of the glyph from the first to the last inked row, widened by a blank row where the top
// offset or the height would be 1Ah.
struct Crop {
  int top, bottom;  // inclusive rows of the cell
};

Crop CropRows(const tools::PsfFont& font, int glyph, int baseline) {
  Crop crop{FirstInkRow(font, glyph, false), FirstInkRow(font, glyph, true)};
  if (crop.top < 0) crop = {baseline, baseline};  // a blank character: one empty row
  while (baseline - crop.top == kSub && crop.top > 0) --crop.top;
  while (crop.bottom - crop.top + 1 == kSub)
    crop.bottom < font.height - 1 ? ++crop.bottom : --crop.top;
  return crop;
}

std::vector<uint8_t> CharacterDescriptor(const tools::PsfFont& font, int glyph, const Metrics& m) {
  const Crop crop = CropRows(font, glyph, m.baseline);
  std::vector<uint8_t> d;
  d.push_back(4);                        // format: PCL bitmap
  d.push_back(0);                        // continuation: a new character
  d.push_back(14);                       // descriptor size
  d.push_back(1);                        // class: uncompressed bitmap
  d.push_back(0);                        // orientation: portrait
  d.push_back(0);                        // reserved
  Put16(d, 0);                           // left offset
  Put16(d, m.baseline - crop.top);       // top offset: dots from the baseline up to the first row
  Put16(d, font.width);                  // character width
  Put16(d, crop.bottom - crop.top + 1);  // character height
  Put16(d, font.width * 4);              // delta X in quarter dots
  for (int row = crop.top; row <= crop.bottom; ++row)
    for (int b = 0; b < font.bytesPerRow; ++b) {
      const uint8_t byte =
          font.glyphs[(static_cast<std::size_t>(glyph) * font.height + row) * font.bytesPerRow + b];
      d.push_back(byte == kSub ? kSubReplacement : byte);
    }
  return d;
}

// The printer's code 127 is the PC's house sign, not a control character.
char32_t CodePointOf(int code) {
  return code == 127 ? 0x2302 : CodePointFromCp866(static_cast<uint8_t>(code));
}

}  // namespace

std::vector<uint8_t> BuildLaserSoftFont() {
  tools::PsfFont font;
  std::string error;
  if (!tools::ReadPsf(tools::FontSources{}.consoleFontLarge, font, error))
    throw std::runtime_error(error);
  return BuildLaserSoftFont(font);
}

std::vector<uint8_t> BuildLaserSoftFont(const tools::PsfFont& font) {
  const Metrics metrics = MeasureFont(font);
  std::vector<uint8_t> out;
  PutCommand(out, "*c", kFontId, 'D');
  const std::vector<uint8_t> header = FontHeader(metrics);
  PutCommand(out, ")s", static_cast<int>(header.size()), 'W');
  out.insert(out.end(), header.begin(), header.end());
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    const int glyph = font.GlyphOf(CodePointOf(code));
    if (glyph < 0) continue;
    const std::vector<uint8_t> descriptor = CharacterDescriptor(font, glyph, metrics);
    PutCommand(out, "*c", code, 'E');
    PutCommand(out, "(s", static_cast<int>(descriptor.size()), 'W');
    out.insert(out.end(), descriptor.begin(), descriptor.end());
  }
  PutCommand(out, "*c", kFontId, 'D');
  PutCommand(out, "*c", 5, 'F');       // make the font permanent: it survives the job's reset
  PutCommand(out, "(", kFontId, 'X');  // and select it as the primary font
  return out;
}

}  // namespace kvelan::lsf
