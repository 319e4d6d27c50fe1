#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "fontgen.h"

namespace kvelan::tools {

namespace {

constexpr int kFirstCode = 32;
constexpr int kLastCode = 241;
constexpr int kHersheyBaseline = 9;  // Hershey y of the baseline; capitals reach 21 units above

// The ASCII slot of each letter in the Cyrillic .jhf file (its lines run from 32 to 127), for
// А..Я then а..я in code page 866 order, as the glyphs look when rendered. The file's capital Й
// is a second И and its э a second Э: Й is made from И and the breve of й (-1 here), э from Э (0).
constexpr int kCyrillicSlot[64] = {65,  66,  86,  71,  68,  91,  72,  90,  73,  -1,  75,  76,  77,
                                   78,  79,  80,  82,  83,  84,  89,  70,  88,  96,  74,  81,  87,
                                   93,  36,  95,  67,  85,  94,  97,  98,  118, 103, 100, 123, 104,
                                   122, 105, 101, 107, 108, 109, 110, 111, 112, 114, 115, 116, 121,
                                   102, 120, 37,  106, 113, 119, 124, 38,  126, 0,   117, 125};
constexpr int kSlotColon = 58;
constexpr int kHersheyXHeightTop = -5, kHersheyCapitalTop = -12;

// Box-drawing arms of codes 176..223 (left, right, up, down; 1 single, 2 double); shades and
// blocks are marked by negative values.
struct BoxArms {
  int left, right, up, down;
};
constexpr int kLightShade = -1, kMediumShade = -2, kDarkShade = -3, kFullBlock = -4,
              kLowerHalf = -5, kLeftHalf = -6, kRightHalf = -7, kUpperHalf = -8;
constexpr BoxArms kBoxChars[48] = {{kLightShade, 0, 0, 0}, {kMediumShade, 0, 0, 0},
                                   {kDarkShade, 0, 0, 0},  {0, 0, 1, 1},
                                   {1, 0, 1, 1},           {2, 0, 1, 1},
                                   {1, 0, 2, 2},           {1, 0, 0, 2},
                                   {2, 0, 0, 1},           {2, 0, 2, 2},
                                   {0, 0, 2, 2},           {2, 0, 0, 2},
                                   {2, 0, 2, 0},           {1, 0, 2, 0},
                                   {2, 0, 1, 0},           {1, 0, 0, 1},
                                   {0, 1, 1, 0},           {1, 1, 1, 0},
                                   {1, 1, 0, 1},           {0, 1, 1, 1},
                                   {1, 1, 0, 0},           {1, 1, 1, 1},
                                   {0, 2, 1, 1},           {0, 1, 2, 2},
                                   {0, 2, 2, 0},           {0, 2, 0, 2},
                                   {2, 2, 2, 0},           {2, 2, 0, 2},
                                   {0, 2, 2, 2},           {2, 2, 0, 0},
                                   {2, 2, 2, 2},           {2, 2, 1, 0},
                                   {1, 1, 2, 0},           {2, 2, 0, 1},
                                   {1, 1, 0, 2},           {0, 1, 2, 0},
                                   {0, 2, 1, 0},           {0, 2, 0, 1},
                                   {0, 1, 0, 2},           {1, 1, 2, 2},
                                   {2, 2, 1, 1},           {1, 0, 1, 0},
                                   {0, 1, 0, 1},           {kFullBlock, 0, 0, 0},
                                   {kLowerHalf, 0, 0, 0},  {kLeftHalf, 0, 0, 0},
                                   {kRightHalf, 0, 0, 0},  {kUpperHalf, 0, 0, 0}};

// The cell of a font's non-letter characters.
struct Cell {
  int width, bottom, top, doubleGap;
  int CentreX() const { return width / 2; }
  int CentreY() const { return (bottom + top) / 2; }
};

void AddLine(StrokeChar& c, Point a, Point b) { c.strokes.push_back({a, b}); }

// One arm of a box-drawing character: its line (or two lines, for a double arm) from the cell's
// edge to where it meets the crossing arms. along = +1 or -1 is the arm's direction; before and
// after are the kinds of the crossing arms on the negative and the positive side, opposite the
// kind of the arm on the other side of the centre.
struct Arm {
  int kind, along, before, after, opposite;
};

// Where a line at offset o across the arm stops: at the nearer crossing line when the crossing
// arms pass right through, else the outer line turns the corner at the farther one.
int ArmInnerEnd(const Arm& arm, int o, int centre, int gap) {
  const int crossingGap = std::max(arm.before, arm.after) == 2 ? gap : 0;
  const int nearSide = centre + arm.along * crossingGap, farSide = centre - arm.along * crossingGap;
  if (!arm.before && !arm.after) return centre;
  if (arm.kind == 1 && arm.opposite == 1) return centre;  // a single line straight through
  if (arm.before && arm.after) return nearSide;
  const int towards = arm.after ? 1 : -1;
  return o * towards > 0 ? nearSide : farSide;
}

void AddArm(StrokeChar& c, const Cell& cell, const Arm& arm, bool horizontal) {
  if (!arm.kind) return;
  const int cx = cell.CentreX(), cy = cell.CentreY();
  const int edge =
      horizontal ? (arm.along < 0 ? 0 : cell.width) : (arm.along < 0 ? cell.bottom : cell.top);
  for (int o :
       arm.kind == 2 ? std::vector<int>{-cell.doubleGap, cell.doubleGap} : std::vector<int>{0}) {
    if (horizontal) AddLine(c, {ArmInnerEnd(arm, o, cx, cell.doubleGap), cy + o}, {edge, cy + o});
    else AddLine(c, {cx + o, ArmInnerEnd(arm, o, cy, cell.doubleGap)}, {cx + o, edge});
  }
}

void AddShade(StrokeChar& c, const Cell& cell, int spacing) {
  const int w = cell.width - 1;
  for (int k = cell.bottom - w; k <= cell.top; k += spacing) {
    // Diagonal y = x + k, cut to the cell.
    const int x0 = std::max(0, cell.bottom - k), x1 = std::min(w, cell.top - k);
    if (x0 <= x1) AddLine(c, {x0, x0 + k}, {x1, x1 + k});
  }
}

void AddBlock(StrokeChar& c, int x0, int x1, int y0, int y1) {
  for (int y = y0; y <= y1; ++y) AddLine(c, {x0, y}, {x1, y});
}

StrokeChar BoxChar(const Cell& cell, const BoxArms& arms) {
  StrokeChar c;
  c.width = cell.width;
  const int w = cell.width - 1, cy = cell.CentreY();
  switch (arms.left) {
    case kLightShade:
      AddShade(c, cell, 4);
      return c;
    case kMediumShade:
      AddShade(c, cell, 3);
      return c;
    case kDarkShade:
      AddShade(c, cell, 2);
      return c;
    case kFullBlock:
      AddBlock(c, 0, w, cell.bottom, cell.top);
      return c;
    case kLowerHalf:
      AddBlock(c, 0, w, cell.bottom, cy);
      return c;
    case kLeftHalf:
      AddBlock(c, 0, cell.CentreX() - 1, cell.bottom, cell.top);
      return c;
    case kRightHalf:
      AddBlock(c, cell.CentreX(), w, cell.bottom, cell.top);
      return c;
    case kUpperHalf:
      AddBlock(c, 0, w, cy + 1, cell.top);
      return c;
    default:
      break;
  }
  AddArm(c, cell, {arms.left, -1, arms.down, arms.up, arms.right}, true);
  AddArm(c, cell, {arms.right, 1, arms.down, arms.up, arms.left}, true);
  AddArm(c, cell, {arms.up, 1, arms.left, arms.right, arms.down}, false);
  AddArm(c, cell, {arms.down, -1, arms.left, arms.right, arms.up}, false);
  return c;
}

// The ⌂ of code 127.
StrokeChar House(const Cell& cell, int height) {
  const int w = cell.width - 2, mid = w / 2;
  StrokeChar c;
  c.width = cell.width;
  c.strokes.push_back(
      {{0, 0}, {0, height * 3 / 5}, {mid, height}, {w, height * 3 / 5}, {w, 0}, {0, 0}});
  return c;
}

// Removes repeated points and joins a stroke to the one before when it starts where that one
// ends; a stroke that shrinks to one point stays as a dot.
void Simplify(StrokeChar& c) {
  std::vector<Polyline> joined;
  for (Polyline line : c.strokes) {
    line.erase(std::unique(line.begin(), line.end()), line.end());
    if (line.empty()) continue;
    if (!joined.empty() && joined.back().back() == line.front())
      joined.back().insert(joined.back().end(), line.begin() + 1, line.end());
    else joined.push_back(line);
  }
  for (Polyline& line : joined)
    if (line.size() == 1) line.push_back(line.front());
  c.strokes = std::move(joined);
}

// Widens bounds that a glyph's ink oversteps (Hershey's triplex J has both bounds at its left).
HersheyGlyph WithInkBounds(HersheyGlyph g) {
  for (const Polyline& line : g.strokes)
    for (Point p : line) {
      g.left = std::min(g.left, p.x);
      g.right = std::max(g.right, p.x);
    }
  return g;
}

// A small letter made from its capital (Hershey's Cyrillic has only the capital Э), scaled
// about the baseline to the height of the small letters.
HersheyGlyph ScaledToXHeight(const HersheyGlyph& capital) {
  HersheyGlyph g = capital;
  const auto scale = [](int v, int origin) { return origin + (v - origin) * 2 / 3; };
  const int centre = (capital.left + capital.right) / 2;
  g.left = scale(capital.left, centre) - 1;
  g.right = scale(capital.right, centre) + 1;
  for (Polyline& line : g.strokes)
    for (Point& p : line) p = {scale(p.x, centre), scale(p.y, kHersheyBaseline)};
  return g;
}

// Strokes of a glyph lying wholly above y (Hershey y grows downwards).
std::vector<Polyline> StrokesAbove(const HersheyGlyph& g, int y) {
  std::vector<Polyline> out;
  for (const Polyline& line : g.strokes)
    if (std::all_of(line.begin(), line.end(), [y](Point p) { return p.y < y; }))
      out.push_back(line);
  return out;
}

// Adds marks (a breve, a dot) to a glyph, moved so that their centre lands at (cx, cy).
void AddMarks(HersheyGlyph& g, std::vector<Polyline> marks, int cx, int cy) {
  int x0 = 1000, x1 = -1000, y0 = 1000, y1 = -1000;
  for (const Polyline& line : marks)
    for (Point p : line)
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
      y1 = std::max(y1, p.y);
  const int dx = cx - (x0 + x1) / 2, dy = cy - (y0 + y1) / 2;
  for (Polyline& line : marks) {
    for (Point& p : line) p.x += dx, p.y += dy;
    g.strokes.push_back(line);
  }
}

// The Hershey glyph of every code the fonts take from Hershey, indexed by code - 32.
struct Sources {
  std::vector<HersheyGlyph> glyphs;
  std::vector<bool> present;
};

bool LoadSources(const FontSources& sources, const char* latinFile, Sources& out,
                 std::string& error) {
  std::vector<HersheyGlyph> latin, cyrillic;
  if (!ReadJhf(sources.hersheyDir + "/" + latinFile, latin, error) ||
      !ReadJhf(sources.hersheyDir + "/cyrillic.jhf", cyrillic, error))
    return false;
  if (latin.size() < 96 || cyrillic.size() < 96) {
    error = "a Hershey file holds fewer than 96 glyphs";
    return false;
  }
  out.glyphs.assign(kStrokeCharCount, {});
  out.present.assign(kStrokeCharCount, false);
  const auto put = [&](int code, const HersheyGlyph& g) {
    out.glyphs[code - kFirstCode] = WithInkBounds(g);
    out.present[code - kFirstCode] = true;
  };
  for (int code = 32; code < 127; ++code) put(code, latin[code - 32]);
  for (int k = 0; k < 64; ++k)
    if (kCyrillicSlot[k] > 0) put(k < 48 ? 128 + k : 224 + k - 48, cyrillic[kCyrillicSlot[k] - 32]);
  const auto glyphOf = [&](int code) { return out.glyphs[code - kFirstCode]; };
  const auto centre = [](const HersheyGlyph& g) { return (g.left + g.right) / 2; };

  put(0xED, ScaledToXHeight(glyphOf(0x9D)));  // э
  HersheyGlyph shortI = glyphOf(0x88);  // Й: И with the breve of й raised above the capitals
  AddMarks(shortI, StrokesAbove(glyphOf(0xA9), kHersheyXHeightTop), centre(shortI),
           kHersheyCapitalTop - 4);
  put(0x89, shortI);
  const std::vector<Polyline> dot = StrokesAbove(cyrillic[kSlotColon - 32], 0);
  for (auto [code, base, y] :
       {std::tuple{240, 0x85, kHersheyCapitalTop - 4}, {241, 0xA5, kHersheyXHeightTop - 4}}) {
    HersheyGlyph g = glyphOf(base);
    AddMarks(g, dot, centre(g) - 4, y);
    AddMarks(g, dot, centre(g) + 4, y);
    put(code, g);
  }
  return true;
}

using Convert = StrokeChar (*)(const HersheyGlyph&, bool isSpace);

// The large font keeps Hershey's units but not its side bearings, which at 1:1 leave gaps wider
// than the strokes: each glyph's ink starts one unit after its origin and ends two units before
// the next one (capital A advances 21), so that the splash's title lines fit their panel.
StrokeChar LargeFromHershey(const HersheyGlyph& g, bool isSpace) {
  StrokeChar c;
  int inkLeft = 1000, inkRight = -1000;
  for (const Polyline& line : g.strokes)
    for (Point p : line) inkLeft = std::min(inkLeft, p.x), inkRight = std::max(inkRight, p.x);
  if (isSpace || g.strokes.empty()) {
    c.width = g.right - g.left;
    return c;
  }
  c.width = inkRight - inkLeft + 3;
  for (const Polyline& line : g.strokes) {
    Polyline out;
    for (Point p : line) out.push_back({p.x - inkLeft + 1, kHersheyBaseline - p.y});
    c.strokes.push_back(out);
  }
  Simplify(c);
  return c;
}

// The small font: 21 units become 6, each glyph's ink fitted into columns 0..4.
StrokeChar SmallFromHershey(const HersheyGlyph& g, bool) {
  int inkLeft = 1000, inkRight = -1000;
  for (const Polyline& line : g.strokes)
    for (Point p : line) inkLeft = std::min(inkLeft, p.x), inkRight = std::max(inkRight, p.x);
  StrokeChar c;
  c.width = 6;
  if (g.strokes.empty()) return c;
  const int ink = inkRight - inkLeft;
  const double scale = ink > 0 ? std::min(4.0 / ink, 0.5) : 0.0;
  const double shift = (4.0 - ink * scale) / 2;
  for (const Polyline& line : g.strokes) {
    Polyline out;
    for (Point p : line)
      out.push_back({static_cast<int>(std::lround((p.x - inkLeft) * scale + shift)),
                     static_cast<int>(std::lround((kHersheyBaseline - p.y) * 6.0 / 21.0))});
    c.strokes.push_back(out);
  }
  Simplify(c);
  return c;
}

// The small font's own strokes, 5 x 7 for capitals and 5 x 5 for small letters, where scaled
// Hershey glyphs blur at 1:1: the Cyrillic letters (Hershey's Cyrillic has only the serif design),
// the wide Latin letters and the small signs. Polylines of "x,y" points separated by "|".
struct DrawnChar {
  int code;
  const char* strokes;
};
constexpr DrawnChar kSmallDrawn[] = {
    {'!', "2,6 2,2|2,0 2,0"},
    {'"', "1,6 1,5|3,6 3,5"},
    {'#', "1,0 1,6|3,0 3,6|0,2 4,2|0,4 4,4"},
    {'$', "4,5 1,5 0,4 1,3 3,3 4,2 3,1 0,1|2,6 2,0"},
    {'%', "0,6 0,5|0,0 4,6|4,1 4,0"},
    {'&', "4,0 1,4 1,5 2,6 3,5 0,2 0,1 1,0 2,0 4,2"},
    {'\'', "2,6 2,5"},
    {'*', "2,5 2,1|0,4 4,2|0,2 4,4"},
    {',', "2,1 2,0 1,-1"},
    {'.', "2,0 2,0"},
    {':', "2,4 2,4|2,1 2,1"},
    {';', "2,4 2,4|2,1 2,0 1,-1"},
    {'=', "0,2 4,2|0,4 4,4"},
    {'?', "0,5 1,6 3,6 4,5 4,4 2,3 2,2|2,0 2,0"},
    {'@', "3,2 2,2 2,4 3,4 3,1 4,1 4,5 3,6 1,6 0,5 0,1 1,0 4,0"},
    {'8', "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
    {'[', "3,7 1,7 1,-2 3,-2"},
    {']', "1,7 3,7 3,-2 1,-2"},
    {'^', "0,4 2,6 4,4"},
    {'`', "1,6 2,5"},
    {'e', "0,2 4,2 4,3 3,4 1,4 0,3 0,1 1,0 4,0"},
    {'s', "4,4 1,4 0,3 1,2 3,2 4,1 3,0 0,0"},
    {'i', "2,4 2,0|2,6 2,6"},
    {'j', "3,4 3,-1 2,-2 0,-2|3,6 3,6"},
    {'{', "3,7 2,6 2,4 1,3 2,2 2,-1 3,-2"},
    {'|', "2,7 2,-2"},
    {'}', "1,7 2,6 2,4 3,3 2,2 2,-1 1,-2"},
    {'~', "0,3 1,4 3,2 4,3"},
    {'M', "0,0 0,6 2,3 4,6 4,0"},
    {'W', "0,6 0,0 2,3 4,0 4,6"},
    {'m', "0,0 0,4|0,3 1,4 2,3 2,0|2,3 3,4 4,3 4,0"},
    {'w', "0,4 0,0 2,2 4,0 4,4"},
    {0x81, "4,6 0,6 0,0 3,0 4,1 4,2 3,3 0,3"},                      // Б
    {0x83, "4,6 0,6 0,0"},                                          // Г
    {0x84, "0,-1 0,0 4,0 4,-1|1,0 1,6 4,6 4,0"},                    // Д
    {0x86, "2,0 2,6|0,6 2,3 0,0|4,6 2,3 4,0"},                      // Ж
    {0x88, "0,6 0,0 4,6 4,0"},                                      // И
    {0x89, "0,6 0,0 4,6 4,0|1,8 2,7 3,8"},                          // Й
    {0x8B, "0,0 1,2 1,6 4,6 4,0"},                                  // Л
    {0x8F, "0,0 0,6 4,6 4,0"},                                      // П
    {0x93, "0,6 2,3|4,6 1,0"},                                      // У
    {0x94, "2,0 2,6|1,5 0,4 0,2 1,1 3,1 4,2 4,4 3,5 1,5"},          // Ф
    {0x96, "0,6 0,0 4,0 4,-1|3,6 3,0"},                             // Ц
    {0x97, "0,6 0,4 1,3 4,3|4,6 4,0"},                              // Ч
    {0x98, "0,6 0,0 4,0 4,6|2,0 2,6"},                              // Ш
    {0x99, "0,6 0,0 4,0 4,6|2,0 2,6|4,0 4,-1"},                     // Щ
    {0x9A, "0,6 1,6 1,0 3,0 4,1 4,2 3,3 1,3"},                      // Ъ
    {0x9B, "0,6 0,0 1,0 2,1 2,2 1,3 0,3|4,6 4,0"},                  // Ы
    {0x9C, "0,6 0,0 3,0 4,1 4,2 3,3 0,3"},                          // Ь
    {0x9D, "0,6 3,6 4,5 4,1 3,0 0,0|1,3 4,3"},                      // Э
    {0x9E, "0,6 0,0|0,3 1,3|2,6 1,5 1,1 2,0 3,0 4,1 4,5 3,6 2,6"},  // Ю
    {0x9F, "4,0 4,6 1,6 0,5 0,4 1,3 4,3|2,3 0,0"},                  // Я
    {0xA1, "4,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2 3,3 0,3"},              // б
    {0xA2, "0,2 3,2 4,1 3,0 0,0 0,4 3,4 4,3 3,2"},                  // в
    {0xA3, "4,4 0,4 0,0"},                                          // г
    {0xA4, "0,-1 0,0 4,0 4,-1|1,0 1,4 4,4 4,0"},                    // д
    {0xA6, "2,0 2,4|0,4 2,2 0,0|4,4 2,2 4,0"},                      // ж
    {0xA7, "0,4 3,4 4,3 3,2 1,2|3,2 4,1 3,0 0,0"},                  // з
    {0xA8, "0,4 0,0 4,4 4,0"},                                      // и
    {0xA9, "0,4 0,0 4,4 4,0|1,6 2,5 3,6"},                          // й
    {0xAA, "0,4 0,0|4,4 1,2 0,2|1,2 4,0"},                          // к
    {0xAB, "0,0 1,1 1,4 4,4 4,0"},                                  // л
    {0xAC, "0,0 0,4 2,2 4,4 4,0"},                                  // м
    {0xAD, "0,4 0,0|4,4 4,0|0,2 4,2"},                              // н
    {0xAF, "0,0 0,4 4,4 4,0"},                                      // п
    {0xE2, "0,4 4,4|2,4 2,0"},                                      // т
    {0xE4, "2,-2 2,5|1,4 0,3 0,1 1,0 3,0 4,1 4,3 3,4 1,4"},         // ф
    {0xE6, "0,4 0,0 4,0 4,-1|3,4 3,0"},                             // ц
    {0xE7, "0,4 0,3 1,2 4,2|4,4 4,0"},                              // ч
    {0xE8, "0,4 0,0 4,0 4,4|2,0 2,4"},                              // ш
    {0xE9, "0,4 0,0 4,0 4,4|2,0 2,4|4,0 4,-1"},                     // щ
    {0xEA, "0,4 1,4 1,0 3,0 4,1 3,2 1,2"},                          // ъ
    {0xEB, "0,4 0,0 1,0 2,1 1,2 0,2|4,4 4,0"},                      // ы
    {0xEC, "0,4 0,0 3,0 4,1 3,2 0,2"},                              // ь
    {0xED, "0,4 3,4 4,3 4,1 3,0 0,0|2,2 4,2"},                      // э
    {0xEE, "0,4 0,0|0,2 1,2|2,4 1,3 1,1 2,0 3,0 4,1 4,3 3,4 2,4"},  // ю
    {0xEF, "4,0 4,4 1,4 0,3 1,2 4,2|2,2 0,0"},                      // я
};

// Cyrillic letters of the small font drawn like a Latin letter or digit (Cyrillic, Latin).
constexpr std::pair<int, int> kSmallLookAlikes[] = {
    {0x80, 'A'}, {0x82, 'B'}, {0x85, 'E'}, {0x87, '3'}, {0x8A, 'K'}, {0x8C, 'M'}, {0x8D, 'H'},
    {0x8E, 'O'}, {0x90, 'P'}, {0x91, 'C'}, {0x92, 'T'}, {0x95, 'X'}, {0xA0, 'a'}, {0xA5, 'e'},
    {0xAE, 'o'}, {0xE0, 'p'}, {0xE1, 'c'}, {0xE3, 'y'}, {0xE5, 'x'}, {0xF0, 'E'}, {0xF1, 'e'}};

StrokeChar ParseDrawn(const char* text, int width) {
  StrokeChar c;
  c.width = width;
  c.strokes.emplace_back();
  for (const char* at = text; *at;) {
    if (*at == '|') {
      c.strokes.emplace_back();
      ++at;
    } else if (*at == ' ') {
      ++at;
    } else {
      char* end = nullptr;
      const int x = static_cast<int>(std::strtol(at, &end, 10));
      const int y = static_cast<int>(std::strtol(end + 1, &end, 10));
      c.strokes.back().push_back({x, y});
      at = end;
    }
  }
  return c;
}

// The small font's own strokes replace the scaled ones; Ё and ё get their dots.
void ApplySmallDesigns(std::vector<StrokeChar>& chars) {
  const auto at = [&](int code) -> StrokeChar& { return chars[code - kFirstCode]; };
  for (const DrawnChar& d : kSmallDrawn) at(d.code) = ParseDrawn(d.strokes, 6);
  for (auto [cyrillic, latin] : kSmallLookAlikes) at(cyrillic) = at(latin);
  at(0xF0).strokes.push_back({{1, 8}, {1, 8}});
  at(0xF0).strokes.push_back({{3, 8}, {3, 8}});
  at(0xF1).strokes.push_back({{1, 6}, {1, 6}});
  at(0xF1).strokes.push_back({{3, 6}, {3, 6}});
}

struct FontPlan {
  Cell cell;
  int capitalHeight, descender;
  Convert convert;
  void (*finish)(std::vector<StrokeChar>&);
};

bool BuildFont(const Sources& s, const FontPlan& plan, std::vector<uint8_t>& block,
               std::string& error) {
  std::vector<StrokeChar> chars;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    if (s.present[code - kFirstCode])
      chars.push_back(plan.convert(s.glyphs[code - kFirstCode], code == 32));
    else if (code == 127) chars.push_back(House(plan.cell, plan.capitalHeight * 2 / 3));
    else chars.push_back(BoxChar(plan.cell, kBoxChars[code - 176]));
  }
  if (plan.finish) plan.finish(chars);
  return EncodeStrokeBlock({kFirstCode, plan.capitalHeight, plan.descender}, chars, block, error);
}

}  // namespace

bool BuildLargeStrokeFont(const FontSources& sources, std::vector<uint8_t>& block,
                          std::string& error) {
  Sources s;
  if (!LoadSources(sources, "rowmant.jhf", s, error)) return false;
  const FontPlan plan{{16, -7, 21, 2}, 21, -7, LargeFromHershey, nullptr};
  return BuildFont(s, plan, block, error);
}

bool BuildSmallStrokeFont(const FontSources& sources, std::vector<uint8_t>& block,
                          std::string& error) {
  Sources s;
  if (!LoadSources(sources, "rowmans.jhf", s, error)) return false;
  const FontPlan plan{{6, -2, 6, 1}, 6, -2, SmallFromHershey, ApplySmallDesigns};
  return BuildFont(s, plan, block, error);
}

}  // namespace kvelan::tools
