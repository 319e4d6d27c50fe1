/*
 * Draws font tables and Hershey files as indexed pictures and saves them as PNG. Each sheet
 * function sizes its Canvas up front, then walks the glyphs in cells, sixteen to a row, with a
 * label above each. Stroke blocks come through DecodeStrokeChar and Hershey glyphs through
 * ReadJhf, and both end as Canvas lines, while bitmap glyphs become blocks. The labels use the
 * screen font passed in, so that font must be built before any sheet is drawn.
 */
#include "preview.h"

#include <cstdlib>

#include "../../platform/png.h"

namespace kvelan::tools {

namespace {

constexpr uint8_t kInk = 0, kPaper = 15, kLabel = 1, kGrid = 7, kBaseline = 12;

class Canvas {
 public:
  Canvas(int width, int height) {
    picture_.width = width;
    picture_.height = height;
    picture_.pixels.assign(static_cast<std::size_t>(width) * height, kPaper);
  }
  void Plot(int x, int y, uint8_t colour) {
    // Every drawing method ends here, so whatever falls outside the picture is clipped instead of
    // written past the pixel array.
    if (x >= 0 && y >= 0 && x < picture_.width && y < picture_.height)
      picture_.pixels[static_cast<std::size_t>(y) * picture_.width + x] = colour;
  }
  void Block(int x, int y, int size, uint8_t colour) {
    for (int dy = 0; dy < size; ++dy)
      for (int dx = 0; dx < size; ++dx) Plot(x + dx, y + dy, colour);
  }
  // The device's line: major axis, error term 2*dmin - dmaj, both ends plotted.
  void Line(int x0, int y0, int x1, int y1, int scale, uint8_t colour) {
    // Coordinates are grid units, and each step paints a block of scale by scale pixels. From
    // (0,0) to (4,2) the error starts at 0 and the steps are (0,0), (1,1), (2,1), (3,2), (4,2). A
    // line of zero length still paints one block.
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 >= x0 ? 1 : -1, sy = y1 >= y0 ? 1 : -1;
    const bool xMajor = dx >= dy;
    const int dmaj = xMajor ? dx : dy, dmin = xMajor ? dy : dx;
    int e = 2 * dmin - dmaj, x = x0, y = y0;
    for (int i = 0; i <= dmaj; ++i) {
      Block(x * scale, y * scale, scale, colour);
      if (e < 0) {
        (xMajor ? x : y) += xMajor ? sx : sy;
        e += 2 * dmin;
      } else {
        x += sx;
        y += sy;
        e += 2 * dmin - 2 * dmaj;
      }
    }
  }
  void Text(const std::array<uint8_t, 4096>& font, int x, int y, const std::string& text,
            uint8_t colour) {
    // The unsigned type keeps codes above 127 from becoming negative indexes into the font.
    for (unsigned char c : text) {
      for (int r = 0; r < 16; ++r)
        for (int b = 0; b < 8; ++b)
          if ((font[c * 16u + r] >> (7 - b)) & 1) Plot(x + b, y + r, colour);
      x += 8;
    }
  }
  bool Save(const std::string& path, std::string& error) const {
    return platform::WritePng(path, picture_, error);
  }

 private:
  platform::IndexedPicture picture_;
};

// Two digits cover codes 0 to 255; a larger code would index past the digit table.
std::string Hex(int code) {
  static const char* digits = "0123456789ABCDEF";
  return std::string{digits[code >> 4], digits[code & 15]};
}

void DrawBitmapGlyph(Canvas& canvas, const std::array<uint8_t, 4096>& font, int code, int x, int y,
                     int scale) {
  // Clear bits are painted too: grey 7 when enlarged, so the cell shows, but 7 + 8 = 15, the paper
  // colour, at scale 1.
  for (int r = 0; r < 16; ++r)
    for (int b = 0; b < 8; ++b)
      canvas.Block(x + b * scale, y + r * scale, scale,
                   ((font[code * 16u + r] >> (7 - b)) & 1) ? kInk : kGrid + 8 * (scale == 1));
}

// Draws character i of a stroke block with its origin at pixel (ox, oy) of a grid of scale.
void DrawStrokeGlyph(Canvas& canvas, const std::vector<uint8_t>& block, int i, int ox, int oy,
                     int scale) {
  std::vector<StrokeCommand> commands;
  // A malformed command list leaves the cell without strokes.
  if (!DecodeStrokeChar(block, i, commands)) return;
  int px = 0, py = 0;
  for (const StrokeCommand& c : commands) {
    // Stroke y grows upwards and canvas y downwards, hence the subtraction. Moves just update the
    // pen, so the closing move to the width leaves no mark.
    if (c.draw) canvas.Line(ox + px, oy - py, ox + c.x, oy - c.y, scale, kInk);
    px = c.x;
    py = c.y;
  }
}

bool ScreenFontPreview(const std::string& path, const std::array<uint8_t, 4096>& font,
                       std::string& error) {
  constexpr int kScale = 3, kCellW = 8 * kScale + 8, kCellH = 16 * kScale + 20;
  Canvas canvas(16 * kCellW + 16, 16 * kCellH + 16 * 20 + 24);
  for (int code = 0; code < 256; ++code) {
    const int x = 8 + (code % 16) * kCellW, y = 4 + (code / 16) * kCellH;
    canvas.Text(font, x, y, Hex(code), kLabel);
    DrawBitmapGlyph(canvas, font, code, x, y + 18, kScale);
  }
  // 1:1 rows of all 256 glyphs.
  const int y0 = 16 * kCellH + 8;
  for (int code = 0; code < 256; ++code)
    DrawBitmapGlyph(canvas, font, code, 8 + (code % 64) * 8, y0 + (code / 64) * 20, 1);
  return canvas.Save(path, error);
}

bool StrokeFontPreview(const std::string& path, const std::vector<uint8_t>& block,
                       const std::array<uint8_t, 4096>& font, int unit, int scale,
                       std::string& error) {
  // The width table follows the 16-byte header and n two-byte offsets, so with n = 210 it starts
  // at byte 436. The block must hold at least 16 + 3n bytes.
  const int n = block[1], first = block[4];
  const int cellW = (unit + 8) * scale + 8, cellH = (unit * 3 / 2 + 4) * scale + 20;
  const int perRow = 16, rows = (n + perRow - 1) / perRow;
  Canvas canvas(perRow * cellW + 16, rows * cellH + 12 * (unit * 2 + 8) + 16);
  for (int i = 0; i < n; ++i) {
    const int x = 8 + (i % perRow) * cellW, y = 4 + (i / perRow) * cellH;
    canvas.Text(font, x, y, Hex(first + i), kLabel);
    // The origin is in grid units, because Line multiplies by scale. For the first cell at unit 21
    // and scale 2, oy = 22 / 2 + 23 = 34, which is pixel row 68.
    const int oy = (y + 18) / scale + unit + 2, ox = (x + 4) / scale + 2;
    // The grey run shows the advance width along the baseline. The origin mark and then the
    // strokes are painted over it, so this order matters.
    for (int gx = ox - 1; gx <= ox + block[16 + 2 * n + i]; ++gx)
      canvas.Block(gx * scale, oy * scale, scale, kGrid);
    canvas.Block(ox * scale, oy * scale, scale, kBaseline);
    DrawStrokeGlyph(canvas, block, i, ox, oy, scale);
  }
  // 1:1 lines: every character in order, advancing by its width.
  int x = 8, y = rows * cellH + 8 + unit * 2;
  for (int i = 0; i < n; ++i) {
    const int width = block[16 + 2 * n + i];
    // Wraps before drawing, so a character's advance never crosses the right limit.
    if (x + width > perRow * cellW) {
      x = 8;
      y += unit * 2 + 4;
    }
    DrawStrokeGlyph(canvas, block, i, x, y, 1);
    x += width;
  }
  return canvas.Save(path, error);
}

}  // namespace

bool WritePreviews(const std::string& dir, const std::array<uint8_t, 4096>& screenFont,
                   const std::vector<uint8_t>& large, const std::vector<uint8_t>& small,
                   std::string& error) {
  // The first failure stops the chain with its error set; pictures already saved stay.
  return ScreenFontPreview(dir + "/screen-font.png", screenFont, error) &&
         StrokeFontPreview(dir + "/large-stroke-font.png", large, screenFont, 21, 2, error) &&
         StrokeFontPreview(dir + "/small-stroke-font.png", small, screenFont, 6, 6, error);
}

bool WriteHersheySheet(const std::string& jhfPath, const std::string& pngPath,
                       const std::array<uint8_t, 4096>& screenFont, std::string& error) {
  std::vector<HersheyGlyph> glyphs;
  if (!ReadJhf(jhfPath, glyphs, error)) return false;
  constexpr int kScale = 2, kCellW = 40 * kScale, kCellH = 40 * kScale + 18;
  const int count = static_cast<int>(glyphs.size());
  // The division rounds up before the multiplication: 17 glyphs give 2 rows, 2 * 98 + 16 = 212
  // pixels high.
  Canvas canvas(16 * kCellW + 16, (count + 15) / 16 * kCellH + 16);
  for (int i = 0; i < count; ++i) {
    const int x = 8 + (i % 16) * kCellW, y = 4 + (i / 16) * kCellH;
    // The label is the position in the file plus 32, not the number in the line's first columns,
    // which ReadJhf skips.
    canvas.Text(screenFont, x, y, std::to_string(i + 32), kLabel);
    // Hershey y already grows downwards, so it is added to the origin here, unlike in
    // DrawStrokeGlyph.
    const int ox = x / kScale + 20, oy = (y + 18) / kScale + 16;
    for (const Polyline& line : glyphs[i].strokes)
      for (std::size_t k = 1; k < line.size(); ++k)
        canvas.Line(ox + line[k - 1].x, oy + line[k - 1].y, ox + line[k].x, oy + line[k].y, kScale,
                    kInk);
  }
  return canvas.Save(pngPath, error);
}

}  // namespace kvelan::tools
