/*
 * Loads a console font in PSF1 or PSF2 form, gzip-compressed or plain, and answers lookups on it.
 * ReadPsf takes the whole file into memory, works out the layout from the header, copies the
 * bitmaps, and then hands the bytes after them to one of two table readers, which fill
 * unicodeTable. GlyphOf and Pixel use only what ReadPsf stored, so the font must be loaded first.
 */
#include <zlib.h>

#include "../../platform/bytes.h"
#include "fontgen.h"

namespace kvelan::tools {

namespace {

// gzread also passes plain files through unchanged.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return false;
  uint8_t chunk[16384];
  int got = 0;
  while ((got = gzread(file, chunk, sizeof chunk)) > 0)
    bytes.insert(bytes.end(), chunk, chunk + got);
  // gzread returns 0 at the end of the data and a negative value on an error, so bytes gathered
  // before an error do not count as success.
  const bool ok = got == 0;
  gzclose(file);
  return ok;
}

uint32_t Le32(const std::vector<uint8_t>& b, std::size_t at) { return ReadLe<uint32_t>(&b[at]); }

// PSF1 table: per glyph, UCS-2 little-endian values; FFFE starts a combining sequence, FFFF ends.
void ReadPsf1Table(const std::vector<uint8_t>& b, std::size_t at, PsfFont& font) {
  for (int glyph = 0; glyph < font.glyphCount && at + 1 < b.size(); ++glyph) {
    bool inSequence = false;
    while (at + 1 < b.size()) {
      const unsigned value = ReadLe<uint16_t>(&b[at]);
      at += 2;
      if (value == 0xFFFF) break;
      if (value == 0xFFFE) inSequence = true;
      else if (!inSequence) font.unicodeTable.emplace(value, glyph);
    }
  }
}

// PSF2 table: per glyph, UTF-8 code points; FE starts a combining sequence, FF ends.
void ReadPsf2Table(const std::vector<uint8_t>& b, std::size_t at, PsfFont& font) {
  for (int glyph = 0; glyph < font.glyphCount && at < b.size(); ++glyph) {
    bool inSequence = false;
    while (at < b.size()) {
      const uint8_t lead = b[at];
      if (lead == 0xFF) {
        ++at;
        break;
      }
      if (lead == 0xFE) {
        inSequence = true;
        ++at;
        continue;
      }
      // The lead byte tells how many bytes follow, and the mask drops its length bits. For D0 90,
      // extra is 1, D0 & 3F gives 10 hex, and adding six bits from 90 gives 0x410.
      const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
      char32_t cp = lead & (0x7F >> extra);
      // A sequence cut off by the end of the file stops here; at then moves past the end and the
      // loop above finishes.
      for (int k = 1; k <= extra && at + k < b.size(); ++k) cp = (cp << 6) | (b[at + k] & 0x3F);
      at += 1 + extra;
      if (!inSequence) font.unicodeTable.emplace(cp, glyph);
    }
  }
}

bool Fail(std::string& error, const std::string& path, const char* what) {
  error = path + ": " + what;
  return false;
}

}  // namespace

int PsfFont::GlyphOf(char32_t codePoint) const {
  const auto it = unicodeTable.find(codePoint);
  return it == unicodeTable.end() ? -1 : it->second;
}

bool PsfFont::Pixel(int glyph, int x, int y) const {
  // Neither the glyph nor the coordinates are checked, so the -1 of GlyphOf must be filtered out
  // first. Bit 7 is the leftmost pixel: x = 9 is bit 6 of the row's second byte.
  const std::size_t row = (static_cast<std::size_t>(glyph) * height + y) * bytesPerRow;
  return (glyphs[row + x / 8] >> (7 - x % 8)) & 1;
}

bool ReadPsf(const std::string& path, PsfFont& font, std::string& error) {
  std::vector<uint8_t> b;
  if (!ReadWholeFile(path, b)) return Fail(error, path, "cannot be read");
  font = PsfFont{};
  std::size_t dataStart = 0;
  bool hasTable = false;
  if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
    font.glyphCount = (b[2] & 1) ? 512 : 256;
    hasTable = (b[2] & 6) != 0;
    font.width = 8;
    font.height = b[3];
    dataStart = 4;
  } else if (b.size() >= 32 && Le32(b, 0) == 0x864AB572) {
    dataStart = Le32(b, 8);
    hasTable = Le32(b, 12) & 1;
    font.glyphCount = static_cast<int>(Le32(b, 16));
    font.height = static_cast<int>(Le32(b, 24));
    font.width = static_cast<int>(Le32(b, 28));
    if (Le32(b, 20) != static_cast<uint32_t>(font.height * ((font.width + 7) / 8)))
      return Fail(error, path, "glyph size does not match its width and height");
  } else {
    return Fail(error, path, "is not a PSF font");
  }
  font.bytesPerRow = (font.width + 7) / 8;
  const std::size_t size =
      static_cast<std::size_t>(font.glyphCount) * font.height * font.bytesPerRow;
  // A PSF1 height byte can be 0, which the size comparison alone would let through.
  if (font.height <= 0 || dataStart + size > b.size()) return Fail(error, path, "is truncated");
  font.glyphs.assign(b.begin() + dataStart, b.begin() + dataStart + size);
  if (!hasTable) return Fail(error, path, "has no Unicode table");
  // The first byte is enough to tell the formats apart here, as the PSF2 magic is little-endian
  // and starts with 0x72.
  if (b[0] == 0x36) ReadPsf1Table(b, dataStart + size, font);
  else ReadPsf2Table(b, dataStart + size, font);
  return true;
}

}  // namespace kvelan::tools
