// Reusable parts of the font generator: readers of Debian's console (PSF) and Hershey (.jhf)
// fonts, and the builders of the program's screen font and stroke font blocks.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kvelan::tools {

// --- console fonts ------------------------------------------------------------------------------

struct PsfFont {
  int width = 0, height = 0, glyphCount = 0;
  int bytesPerRow = 0;
  std::vector<uint8_t> glyphs;           // glyphCount * height * bytesPerRow
  std::map<char32_t, int> unicodeTable;  // code point -> glyph index (single code points only)

  // The glyph index of a code point, or -1 when the font has none.
  int GlyphOf(char32_t codePoint) const;
  // Bit x of row y of a glyph (x = 0 is the leftmost pixel).
  bool Pixel(int glyph, int x, int y) const;
};

// Reads a PSF1 or PSF2 font, gzip-compressed or plain, with its Unicode table.
bool ReadPsf(const std::string& path, PsfFont& font, std::string& error);

// --- Hershey fonts -------------------------------------------------------------------------------

struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
using Polyline = std::vector<Point>;

// One Hershey glyph in its own units: x to the right, y downwards, baseline at y = 9 for the
// Roman and Cyrillic sets, capitals reaching y = -12.
struct HersheyGlyph {
  int left = 0, right = 0;
  std::vector<Polyline> strokes;
};

// Reads a .jhf file: one glyph per line (or continued over lines), in file order.
bool ReadJhf(const std::string& path, std::vector<HersheyGlyph>& glyphs, std::string& error);

// --- stroke font blocks --------------------------------------------------------------------------

// A character in stroke-font units, y upwards from the baseline.
struct StrokeChar {
  int width = 0;
  std::vector<Polyline> strokes;
};

struct StrokeMetrics {
  int firstCode = 32;
  int capitalHeight = 0;
  int descender = 0;  // negative below the baseline
};

inline constexpr int kStrokeCharCount = 210;  // codes 32..241
inline constexpr int kStrokeDataOffset = 16 + 3 * kStrokeCharCount;

// Encodes the block: header, offset and width tables, and each character's command list ending
// with a move to (width, 0). Returns false (with error) when a coordinate leaves -64..63 or the
// stroke data outgrows the 16-bit offsets.
bool EncodeStrokeBlock(const StrokeMetrics& metrics, const std::vector<StrokeChar>& chars,
                       std::vector<uint8_t>& block, std::string& error);

// One decoded command of a stroke list.
struct StrokeCommand {
  int x = 0, y = 0;
  bool draw = false;
};

// The commands of character index i up to, not including, the end command; false when the
// block is malformed (list running past the end).
bool DecodeStrokeChar(const std::vector<uint8_t>& block, int i, std::vector<StrokeCommand>& out);

// --- the program's fonts -----------------------------------------------------------------------

struct FontSources {
  std::string consoleFont = "/usr/share/consolefonts/FullCyrSlav-VGA16.psf.gz";
  std::string consoleFontLarge = "/usr/share/consolefonts/FullCyrSlav-VGA32x16.psf.gz";
  std::string hersheyDir = "/usr/share/hershey-fonts";
};

bool BuildScreenFont(const PsfFont& font, std::array<uint8_t, 4096>& screenFont,
                     std::string& error);

bool BuildLargeStrokeFont(const FontSources& sources, std::vector<uint8_t>& block,
                          std::string& error);
bool BuildSmallStrokeFont(const FontSources& sources, std::vector<uint8_t>& block,
                          std::string& error);

// The C++ source that defines the tables of graphics/fonts.h.
std::string FontsSource(const std::array<uint8_t, 4096>& screenFont,
                        const std::vector<uint8_t>& large, const std::vector<uint8_t>& small);

}  // namespace kvelan::tools
