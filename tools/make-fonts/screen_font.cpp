/*
 * Builds the 4096-byte screen font, 256 characters of 16 one-byte rows, from an 8 x 16 console
 * font. BuildScreenFont turns each code into a Unicode code point and copies the glyph the console
 * font has for it; failing that it uses a drawing from kDrawnGlyphs, and a code with neither ends
 * the build with an error. Both sources are packed into the same row format, leftmost pixel in the
 * highest bit.
 */
#include "../../platform/cp866.h"
#include "fontgen.h"

namespace kvelan::tools {

namespace {

constexpr int kRows = 16;

// The PC's graphic symbols at codes 1..31.
constexpr char32_t kLowSymbols[32] = {
    0,      0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

// Codes 240..254; 255 is the bracket drawn below.
constexpr char32_t kHighSymbols[15] = {0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
                                       0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219,
                                       0x00B7, 0x221A, 0x00A9, 0x00B2, 0x25A0};

// Glyphs drawn here when the console font lacks them: rows as 8-character strings, top first.
struct DrawnGlyph {
  // Position in the screen font, not a Unicode code point.
  int code;
  const char* rows[kRows];
};

constexpr DrawnGlyph kDrawnGlyphs[] = {
    {0x10,
     {
         "........",
         "........",
         "#.......",
         "##......",
         "###.....",
         "####....",
         "#####...",
         "######..",
         "#####...",
         "####....",
         "###.....",
         "##......",
         "#.......",
         "........",
         "........",
         "........",
     }},
    {0x11,
     {
         "........",
         "........",
         "......#.",
         ".....##.",
         "....###.",
         "...####.",
         "..#####.",
         ".######.",
         "..#####.",
         "...####.",
         "....###.",
         ".....##.",
         "......#.",
         "........",
         "........",
         "........",
     }},
    {0x18,
     {
         "........",
         "........",
         "...##...",
         "..####..",
         ".######.",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         "........",
         "........",
         "........",
         "........",
     }},
    {0x19,
     {
         "........",
         "........",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         "...##...",
         ".######.",
         "..####..",
         "...##...",
         "........",
         "........",
         "........",
         "........",
     }},
    {0xFF,
     {
         "........",
         "........",
         "........",
         "........",
         "........",
         "........",
         "........",
         "........",
         "........",
         "........",
         "........",
         "........",
         ".#....#.",
         ".#....#.",
         ".######.",
         "........",
     }},
};

// Code page 866 covers only the middle of the range; the control codes, 127 and the codes from 240
// up are chosen here. So 240 gives 0x2261 instead of the code page's Ё, and 243 gives
// kHighSymbols[3], 0x2264.
char32_t CodePointOf(int code) {
  if (code < 32) return kLowSymbols[code];
  if (code == 127) return 0x2302;
  if (code < 240) return CodePointFromCp866(static_cast<uint8_t>(code));
  return code < 255 ? kHighSymbols[code - 240] : 0;
}

const DrawnGlyph* DrawnGlyphFor(int code) {
  for (const DrawnGlyph& g : kDrawnGlyphs)
    if (g.code == code) return &g;
  return nullptr;
}

// Packs each string into one byte, first character in bit 7: ".######." becomes 0x7E and
// ".#....#." becomes 0x42.
void PutDrawn(const DrawnGlyph& g, uint8_t* rows) {
  for (int r = 0; r < kRows; ++r) {
    uint8_t byte = 0;
    for (int x = 0; x < 8; ++x)
      if (g.rows[r][x] == '#') byte |= static_cast<uint8_t>(0x80 >> x);
    rows[r] = byte;
  }
}

// Reads 8 columns and 16 rows whatever the font's size, and Pixel checks no bounds, so it relies
// on the size test at the start of BuildScreenFont.
void PutPsfGlyph(const PsfFont& font, int glyph, uint8_t* rows) {
  for (int r = 0; r < kRows; ++r) {
    uint8_t byte = 0;
    for (int x = 0; x < 8; ++x)
      if (font.Pixel(glyph, x, r)) byte |= static_cast<uint8_t>(0x80 >> x);
    rows[r] = byte;
  }
}

}  // namespace

bool BuildScreenFont(const PsfFont& font, std::array<uint8_t, 4096>& screenFont,
                     std::string& error) {
  if (font.width != 8 || font.height != kRows) {
    error = "the screen font needs an 8 x 16 console font";
    return false;
  }
  // Codes 0 and 32 are never written below, so this is what makes them blank. After a failure the
  // array holds the characters done so far.
  screenFont.fill(0);
  for (int code = 1; code < 256; ++code) {
    // Character 65, for example, starts at byte 65 * 16 = 1040.
    uint8_t* rows = &screenFont[static_cast<std::size_t>(code) * kRows];
    // The space skips the lookup, so whatever the console font draws there is ignored; having no
    // drawing either, it passes through the branches below without an error.
    const int glyph = code == 32 ? -1 : font.GlyphOf(CodePointOf(code));
    if (glyph >= 0) {
      PutPsfGlyph(font, glyph, rows);
    } else if (const DrawnGlyph* drawn = DrawnGlyphFor(code)) {
      PutDrawn(*drawn, rows);
    } else if (code != 32) {
      error = "the console font has no glyph for code " + std::to_string(code);
      return false;
    }
  }
  return true;
}

}  // namespace kvelan::tools
