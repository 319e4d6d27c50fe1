// The article pictures, the logo and the pictograms.
#include <algorithm>
#include <cmath>

#include "pictures.h"
#include "random.h"

namespace kvelan::tools::samplepics {
namespace {

// Many coordinates below are written out for this size, such as 256 and 175, so changing it means
// going through the scenes too.
constexpr int kW = 256, kH = 175;

Path Rect(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Sky with a few clouds above a horizon line.
void Sky(Canvas& c, int horizon, Random& random) {
  // Each cloud takes two numbers from the caller's generator, six in all, so a change here shifts
  // everything the scene draws from it afterwards.
  c.FillRect(0, 0, kW - 1, horizon, kLightCyan);
  for (int i = 0; i < 3; ++i) {
    // Cloud centres stay in the upper half of the sky. The four puffs sit at -12, -4, 4 and 12
    // sideways, the second and fourth being higher and larger, which gives a lumpy top.
    const Pt at{random.Range(20, 236), random.Range(12, horizon * 0.5)};
    for (int k = 0; k < 4; ++k)
      c.Disc(at + Pt{k * 8.0 - 12, (k % 2) * -3.0}, 6 + (k % 2) * 2, kWhite);
  }
}

// A wavy ridge filled down to the bottom.
void Ridge(Canvas& c, double base, double amplitude, double phase, uint8_t fill, uint8_t edge) {
  // The weights 0.6 and 0.4 add up to 1, so the crest stays within amplitude of base. The two
  // bottom corners close the shape under it.
  Path ridge{{0, kH}};
  for (int x = 0; x <= kW; x += 4)
    ridge.push_back(
        {static_cast<double>(x), base - amplitude * (0.6 * std::sin(x * 0.021 + phase) +
                                                     0.4 * std::sin(x * 0.057 + phase * 2))});
  ridge.push_back({kW, kH});
  c.FillPolygon(ridge, fill);
  // Drops the two bottom corners, so the edge colour follows the crest and not the sides of the
  // picture.
  Path top(ridge.begin() + 1, ridge.end() - 1);
  c.Polyline(top, 1, edge);
}

void Tree(Canvas& c, Pt foot, double size) {  // a broadleaf tree
  // The trunk goes up 0.6 of size while the crown starts at 0.5, so the crown, drawn later, hides
  // the trunk's top.
  c.ThickLine(foot, foot + Pt{0, -size * 0.6}, std::max(1.0, size * 0.15), kBrown);
  const Pt crown = foot + Pt{0, -size};
  c.Disc(crown, size * 0.5, kBlack);
  // One pixel smaller than the black disc, which remains as an outline; size must therefore be
  // above 2. The smallest tree in these scenes is about 4.5.
  c.Disc(crown, size * 0.5 - 1, kGreen);
  c.Disc(crown + Pt{-size * 0.15, -size * 0.15}, size * 0.25, kLightGreen);
}

void Pine(Canvas& c, Pt foot, double height, Random& random) {
  const double trunk = std::max(2.0, height * 0.05);
  // The wider black line under the brown one leaves a one-pixel outline on each side.
  c.ThickLine(foot, foot + Pt{0, -height}, trunk + 2, kBlack);
  c.ThickLine(foot, foot + Pt{0, -height}, trunk, kBrown);
  c.Line(foot + Pt{-trunk * 0.25, 0}, foot + Pt{-trunk * 0.25, -height}, kYellow);
  for (int i = 0; i < 5; ++i) {
    // Five tufts climb from 0.62 to 0.98 of the height while their half-width shrinks from 0.22 to
    // 0.12 of it. For a height of 100 the lowest is 44 wide and the top one 24.
    const Pt at =
        foot + Pt{random.Range(-height * 0.15, height * 0.15), -height * (0.62 + 0.09 * i)};
    const double rx = height * (0.22 - 0.025 * i), ry = height * 0.06;
    c.Shape(EllipsePath(at, rx, ry, random.Range(-0.2, 0.2), 16), kGreen, kBlack);
    c.FillPolygon(EllipsePath(at + Pt{-rx * 0.2, -ry * 0.3}, rx * 0.5, ry * 0.4, 0, 10),
                  kLightGreen);
  }
}

// Builds a river as one closed polygon that widens towards the viewer. The half-width grows with t
// squared and the sway with t, so the far end is narrow and straight. For RiverValley the bottom
// centre is 90 + 30 * sin(7), about 109.7, with 36 on each side.
Path RiverBand(double topX, double topY, double bottomX, double width, double wiggle) {
  Path left, right;
  for (int i = 0; i <= 30; ++i) {
    const double t = i / 30.0, y = topY + (kH - topY) * t;
    const double x = topX + (bottomX - topX) * t + wiggle * std::sin(t * 7) * t;
    const double w = 2 + width * t * t;
    left.push_back({x - w, y});
    right.push_back({x + w, y});
  }
  // The right bank is added backwards, from the bottom up, so the polygon goes round the river
  // instead of crossing itself.
  left.insert(left.end(), right.rbegin(), right.rend());
  return left;
}

Canvas RegionLandscape() {  // fields, forests, a winding river and a town seen from above
  Canvas c(kW, kH, kLightGreen);
  Random random(101);
  // The start of x alternates between 0 and -25, so the fields are offset from row to row like
  // bricks.
  for (int y = 0; y < kH; y += 25)
    for (int x = -(y % 50); x < kW; x += 40) {
      // Light green is listed twice and so comes up twice as often as each other fill.
      const uint8_t fills[] = {kLightGreen, kYellow, kGreen, kLightGreen, kBrown};
      const uint8_t fill = fills[random.Below(5)];
      const Path field{{x + random.Range(0, 3), y + random.Range(0, 3.0)},
                       {x + 40 + random.Range(-3, 0), y + random.Range(0, 3.0)},
                       {x + 40.0, y + 25.0},
                       {x + random.Range(-2, 2), y + 25.0}};
      // Brown serves as a mark for ploughed-looking fields: it is replaced, pixel by pixel, with a
      // checker of yellow and brown. The other fills stay plain.
      c.FillPolygonWith(field, [&](int px, int py) {
        return fill == kBrown ? Checker(px, py, kYellow, kBrown) : fill;
      });
      c.OutlinePolygon(field, kDarkGrey);
    }
  for (int i = 0; i < 40; ++i)
    Tree(c, {random.Range(0, 90), random.Range(90, 180)}, random.Range(7, 11));
  // Both ends lie beyond the picture, at x = -5 and 262, so the river runs off the edges with no
  // visible end.
  const Path river = CubicBezier({-5, 20}, {90, 30}, {120, 150}, {262, 120}, 60);
  c.Polyline(river, 7, kBlue);
  c.Polyline(river, 4, kLightBlue);
  c.Shape(EllipsePath({210, 40}, 24, 12, 0.2, 30), kLightBlue, kBlue);
  for (int i = 0; i < 12; ++i) {  // the town: roofs by the river
    // Four columns and three rows: i = 5 gives column 1, row 1, at (161, 105). The roof sticks out
    // one pixel past the wall on each side.
    const Pt at{150 + (i % 4) * 11.0, 95 + (i / 4) * 10.0};
    c.Shape(Rect(at.x, at.y, at.x + 7, at.y + 6), kWhite, kBlack);
    c.Shape({at + Pt{-1, 0}, at + Pt{8, 0}, at + Pt{3.5, -4}}, kRed, kBlack);
  }
  return c;
}

Canvas HerbariumSheet() {
  Canvas c(kW, kH, kLightGrey);
  // The same size as the sheet but moved by 6 and 5, and drawn first, so its uncovered rim looks
  // like a shadow.
  c.FillRect(78, 8, 186, 172, kDarkGrey);
  c.Shape(Rect(72, 3, 180, 167), kWhite, kBlack);
  DrawPlant(c, 12, 0.40, {62, 2}, 0, false);
  // Drawn after the plant so that the strips lie across it and seem to hold it down.
  for (const Pt strip : {Pt{126, 124}, Pt{126, 96}, Pt{126, 64}})
    c.Shape(Rect(strip.x - 6, strip.y - 2, strip.x + 6, strip.y + 2), kWhite, kDarkGrey);
  c.Shape(Rect(128, 136, 176, 163), kWhite, kBlack);
  Random random(102);
  // Each dash stands for a word and is cut off at 172: one starting at 166 with length 8 ends
  // there instead of at 174. A word is at least 3 long, so x keeps advancing and the loop ends.
  for (int line = 0; line < 4; ++line)
    for (double x = 132; x < 172;) {
      const double word = random.Range(3, 9);
      c.Line({x, 141.0 + line * 6}, {std::min(172.0, x + word), 141.0 + line * 6},
             line == 0 ? kBlack : kDarkGrey);
      x += word + 3;
    }
  return c;
}

Canvas RiverValley() {
  Canvas c(kW, kH, kLightCyan);
  Random random(103);
  // The scene is built from back to front: sky, far ridge, near ridge, river, then trees, each
  // covering part of what came before.
  Sky(c, 60, random);
  Ridge(c, 62, 10, 0.3, kGreen, kBlack);
  Ridge(c, 80, 6, 2.0, kLightGreen, kGreen);
  const Path river = RiverBand(140, 72, 90, 34, 30);
  c.Shape(river, kLightBlue, kBlue);
  for (int i = 0; i < 14; ++i) {
    const double y = random.Range(100, 170);
    c.Line({random.Range(70, 110), y}, {random.Range(112, 125), y}, kWhite);
  }
  for (int i = 0; i < 18; ++i) {
    // Trees lower in the picture are nearer and so larger: y = 84 gives a size of about 4.5, y =
    // 165 about 14.2.
    const double y = random.Range(84, 165), size = 4 + (y - 80) * 0.12;
    // Picks a bank first, then a place on it; the feet stay out of the strip from 55 to 175 where
    // the river widens.
    const double x = random.Below(2) ? random.Range(0, 55) : random.Range(175, 256);
    Tree(c, {x, y}, size);
  }
  return c;
}

Canvas PineForest() {
  Canvas c(kW, kH, kLightCyan);
  Random random(104);
  Sky(c, 120, random);
  Ridge(c, 125, 5, 1.0, kLightGreen, kGreen);
  // A grid with one chance in five per cell; the shift of 0 or 1 column breaks up its regularity.
  // The largest x is 254 + 1, still inside.
  for (int x = 0; x < kW; x += 2)  // needle litter
    for (int y = 140; y < kH; y += 3)
      if (random.Below(5) == 0) c.Set(x + random.Below(2), y, kBrown);
  // The distant pines come first, shorter and with their feet higher up; the near row then
  // overlaps them.
  for (int i = 0; i < 9; ++i)
    Pine(c, {random.Range(10, 120), random.Range(124, 132)}, random.Range(70, 90), random);
  // Steps of 30 with a shift of at most 12 spread the near pines over the full width, with
  // neighbours at least 18 apart.
  for (int i = 0; i < 9; ++i)
    Pine(c, {i * 30.0 + random.Range(0, 12), random.Range(150, 172)}, random.Range(120, 150),
         random);
  for (int i = 0; i < 14; ++i) c.Disc({random.Range(0, 256), random.Range(160, 175)}, 3, kGreen);
  return c;
}

Canvas LakeShore() {
  Canvas c(kW, kH, kLightCyan);
  Random random(105);
  Sky(c, 70, random);
  for (int i = 0; i < 30; ++i) Tree(c, {i * 9.0, 72}, random.Range(8, 13));
  // Filled after the trees on the far shore, so the water cuts them off in a straight line at
  // their feet.
  c.FillRect(0, 72, kW - 1, kH - 1, kLightBlue);
  for (int i = 0; i < 40; ++i) {
    const double y = random.Range(76, 150), x = random.Range(0, 240);
    c.Line({x, y}, {x + random.Range(6, 16), y}, random.Below(2) ? kWhite : kBlue);
  }
  Ridge(c, 162, 4, 0.5, kLightGreen, kGreen);
  for (int i = 0; i < 55; ++i) {  // reeds with their brown heads
    const double x = random.Range(0, 256), top = random.Range(85, 125), lean = random.Range(-6, 6);
    // The foot is two pixels below the picture, which hides the cut end of the stem.
    const Pt foot{x, kH + 2.0}, tip{x + lean, top};
    c.Line(foot, tip, random.Below(2) ? kGreen : kBlack);
    if (random.Below(3) == 0) {
      const Pt head = Lerp(foot, tip, 0.85);
      // The angle makes the head follow its stem. With lean 6 and top 100 it is about -175.4
      // degrees, which for an ellipse looks the same as 4.6, since half a turn changes nothing.
      c.Shape(EllipsePath(head, 2.2, 7, std::atan2(lean, top - kH) * -1, 12), kBrown, kBlack);
    } else {
      // Stems without a head get a leaf that leaves the stem at 0.3 of its length and droops to
      // the right.
      c.Polyline(
          CubicBezier(Lerp(foot, tip, 0.3), Lerp(foot, tip, 0.5) + Pt{6, 0},
                      Lerp(foot, tip, 0.6) + Pt{12, 4}, Lerp(foot, tip, 0.55) + Pt{18, 14}, 10),
          1, kGreen);
    }
  }
  return c;
}

// Draws a strapped plant press in the given rectangle. The two boards take 8 pixels each and six
// sheets share the rest, so the height must exceed 16: from 40 to 146 leaves 90, or 15 per sheet.
void Press(Canvas& c, double x0, double y0, double x1, double y1) {
  for (int k = 0; k < 6; ++k) {  // sheets of paper between the boards
    const double y = y0 + 8 + k * (y1 - y0 - 16) / 6;
    c.Shape(Rect(x0 + 4, y, x1 - 4, y + (y1 - y0 - 16) / 6), k % 2 ? kWhite : kLightGrey,
            kDarkGrey);
  }
  c.Shape(Rect(x0, y0, x1, y0 + 8), kBrown, kBlack);
  c.Shape(Rect(x0, y1 - 8, x1, y1), kBrown, kBlack);
  for (double x = x0 + 10; x < x1 - 4; x += 16) c.Line({x, y0 + 2}, {x + 10, y0 + 6}, kYellow);
  // The straps come last because they go round everything, a quarter of the width in from each
  // side: at 36.5 and 85.5 for a press from 12 to 110.
  for (double fraction : {0.25, 0.75}) {  // straps with buckles
    const double x = x0 + (x1 - x0) * fraction;
    c.Shape(Rect(x - 4, y0 - 3, x + 4, y1 + 3), kDarkGrey, kBlack);
    c.Shape(Rect(x - 5, y0 - 5, x + 5, y0 + 3), kYellow, kBlack);
  }
}

Canvas FieldKit() {
  Canvas c(kW, kH, kLightGreen);
  Random random(106);
  for (int i = 0; i < 300; ++i) {
    const double x = random.Range(0, 256), y = random.Range(0, 175);
    c.Line({x, y}, {x + random.Range(-2, 2), y - random.Range(2, 5)}, kGreen);
  }
  Press(c, 12, 70, 110, 150);
  // The vasculum: a green tin drum on its side, with a hinged lid and a shoulder strap.
  c.Polyline(CubicBezier({150, 80}, {160, 20}, {226, 20}, {236, 80}, 30), 3, kBrown);
  // Covers the ends of the strap, which start at y = 80 behind the drum. The end ellipses, centred
  // at 98 with half-height 28, match this body from 70 to 126.
  c.Shape(Rect(150, 70, 236, 126), kGreen, kBlack);
  c.FillRect(151, 74, 235, 80, kLightGreen);
  c.Shape(EllipsePath({236, 98}, 10, 28, 0, 30), kLightGreen, kBlack);
  c.Shape(Rect(170, 82, 216, 112), kGreen, kBlack);
  c.Line({171, 84}, {215, 84}, kLightGreen);
  c.Disc({193, 112}, 2.5, kYellow);
  c.Shape(EllipsePath({150, 98}, 10, 28, 0, 30), kGreen, kBlack);
  // The spade.
  c.ThickLine({60, 20}, {118, 168}, 5, kBlack);
  c.ThickLine({60, 20}, {118, 168}, 3, kBrown);
  // Comes after the handle, whose lower end at (118, 168) lies within the blade and is hidden by
  // it.
  c.Shape({{108, 140}, {128, 132}, {140, 168}, {128, 174}, {118, 174}}, kLightGrey, kBlack);
  c.Line({112, 144}, {126, 170}, kWhite);
  c.Shape(Rect(54, 14, 70, 20), kBrown, kBlack);
  return c;
}

Canvas RarePlant() {
  Canvas c(kW, kH, kWhite);
  Random random(201);
  for (int i = 0; i < 90; ++i) {  // meadow grass at the foot
    const double x = random.Range(0, 256);
    c.Line({x, 174}, {x + random.Range(-5, 5), random.Range(140, 165)},
           random.Below(2) ? kGreen : kLightGreen);
  }
  DrawPlant(c, 14, 0.42, {60, 3}, 0, true);
  c.Shape(EllipsePath({226, 26}, 18, 18, 0, 32), kLightRed, kRed);  // the red-list badge
  // The bar and the dot below it form a white exclamation mark inside the badge.
  c.ThickLine({226, 14}, {226, 28}, 4, kWhite);
  c.Disc({226, 35}, 2.2, kWhite);
  return c;
}

Canvas PlantPress() {
  Canvas c(kW, kH, kLightGrey);
  // The table top begins at 140 and the press ends at 146, so the press overlaps it and appears to
  // stand on it.
  c.FillRect(0, 140, kW - 1, kH - 1, kBrown);
  // Adding 0.0 makes the coordinate a double; braces do not accept a narrowing conversion from an
  // int variable.
  for (int x = 0; x < kW; x += 16) c.Line({x + 0.0, 140}, {x + 8.0, 174}, kBlack);
  Press(c, 30, 40, 226, 146);
  c.FillPolygon({{60, 90}, {90, 84}, {120, 96}, {80, 99}},
                kGreen);  // a leaf showing between sheets
  c.OutlinePolygon({{60, 90}, {90, 84}, {120, 96}, {80, 99}}, kBlack);
  return c;
}

Canvas LabelCard() {
  Canvas c(kW, kH, kLightGrey);
  c.FillRect(28, 22, 238, 166, kDarkGrey);
  c.Shape(Rect(22, 16, 232, 160), kWhite, kBlack);
  c.OutlineRect(26, 20, 228, 156, kBlack);
  Random random(302);
  for (int line = 0; line < 7; ++line) {
    const double y = 36 + line * 16;
    c.Line({34, y + 4}, {220, y + 4}, kLightGrey);
    // The first line is a heading: it starts further in, and no word begins at 176 or beyond. The
    // others run from 36 to 214, where the last word is cut.
    for (double x = line == 0 ? 80 : 36; x < (line == 0 ? 176 : 214);) {
      const double word = random.Range(6, 22);
      c.ThickLine({x, y}, {std::min(214.0, x + word), y}, line == 0 ? 2.5 : 1,
                  line == 0 ? kBlack : kBlue);
      x += word + 5;
    }
  }
  // Outlines without a fill, drawn last, so the writing under the stamp can still be seen through
  // it.
  c.OutlinePolygon(EllipsePath({196, 132}, 18, 18, 0, 32), kRed);  // the herbarium's stamp
  c.OutlinePolygon(EllipsePath({196, 132}, 14, 14, 0, 32), kRed);
  c.Line({186, 132}, {206, 132}, kRed);
  return c;
}

Canvas DugPlant() {
  Canvas c(kW, kH, kLightCyan);
  Random random(303);
  Sky(c, 120, random);
  c.FillRect(0, 120, kW - 1, kH - 1, kBrown);
  // Specks of soil: 120 plus at most 54 gives 174, the last row.
  for (int i = 0; i < 250; ++i)
    c.Set(random.Below(kW), 120 + random.Below(55), random.Below(2) ? kDarkGrey : kYellow);
  c.Shape(EllipsePath({150, 128}, 30, 10, 0, 30), kBlack, kBlack);            // the hole
  c.Shape({{180, 120}, {196, 104}, {222, 100}, {240, 120}}, kBrown, kBlack);  // the heap
  c.ThickLine({205, 40}, {215, 112}, 4, kBlack);
  c.ThickLine({205, 40}, {215, 112}, 2, kBrown);
  // Drawn over the heap and reaching below it, so the spade seems to be stuck in the ground in
  // front.
  c.Shape({{206, 104}, {224, 102}, {226, 124}, {215, 132}, {208, 124}}, kLightGrey, kBlack);
  // Lifted out and laid beside the hole: the whole root shows.
  DrawPlant(c, 1, 0.42, {4, 162}, -1.45, false);
  return c;
}

Canvas FlowerSection() {
  Canvas c(kW, kH, kWhite);
  // Nearly all parts are placed relative to this point, so moving it shifts the flower; the stalk
  // keeps its fixed lower end.
  const Pt base{128, 150};
  c.ThickLine({128, 175}, base, 8, kBlack);
  c.ThickLine({128, 175}, base, 6, kGreen);
  // Multiplying x offsets by side mirrors one half into the other. Petals are drawn before
  // stamens, so the stamens stand in front.
  for (double side : {-1.0, 1.0}) {
    Path petal = CubicBezier(base + Pt{side * 18, -8}, base + Pt{side * 60, -30},
                             base + Pt{side * 100, -80}, base + Pt{side * 96, -132}, 24);
    const Path inner = CubicBezier(base + Pt{side * 96, -132}, base + Pt{side * 78, -84},
                                   base + Pt{side * 40, -44}, base + Pt{side * 10, -12}, 24);
    // The inner edge starts at the tip where the outer edge ended, so its first point is skipped
    // and the tip is not doubled.
    petal.insert(petal.end(), inner.begin() + 1, inner.end());
    c.Shape(petal, kLightRed, kBlack);
    c.Polyline(CubicBezier(base + Pt{side * 16, -12}, base + Pt{side * 52, -40},
                           base + Pt{side * 86, -80}, base + Pt{side * 95, -126}, 20),
               1, kRed);
    for (int k = 0; k < 3; ++k) {  // stamens: filament and anther
      // From the middle outwards the anthers sit at 22, 31 and 40 sideways and at 70, 62 and 54
      // above the base, so the outer stamens are shorter.
      const Pt top = base + Pt{side * (22 + k * 9.0), -70.0 + k * 8};
      c.Line(base + Pt{side * (10 + k * 3.0), -14}, top, kBrown);
      c.Shape(EllipsePath(top, 3, 5, side * 0.3, 12), kYellow, kBlack);
    }
  }
  for (double side : {-1.0, 1.0})  // the sepals
    c.Shape({base + Pt{side * 14, -6}, base + Pt{side * 54, -24}, base + Pt{side * 46, -8},
             base + Pt{side * 14, 4}},
            kGreen, kBlack);
  // Painted over the inner ends of petals and sepals, so that they seem to grow out of it.
  c.Shape(EllipsePath(base + Pt{0, -6}, 26, 9, 0, 30), kLightGreen, kBlack);  // the receptacle
  c.FillPolygon(EllipsePath(base + Pt{0, -3}, 20, 4, 0, 20), kGreen);
  const Path ovary = EllipsePath(base + Pt{0, -26}, 15, 20, 0, 30);  // the pistil cut open
  c.Shape(ovary, kLightGreen, kBlack);
  c.FillPolygon(EllipsePath(base + Pt{0, -26}, 9, 14, 0, 24), kGreen);
  // Three rows of two ovules at 36, 27 and 18 above the base, inside the dark chamber that spans
  // 12 to 40.
  for (int k = 0; k < 3; ++k)
    for (double side : {-1.0, 1.0})
      c.Shape(EllipsePath(base + Pt{side * 4, -36.0 + k * 9}, 3, 2.5, 0, 10), kWhite, kBlack);
  // Starts at 46, exactly the top of the ovary (26 + 20). The yellow cap drawn next covers the
  // upper end.
  c.ThickLine(base + Pt{0, -46}, base + Pt{0, -100}, 4, kBlack);
  c.ThickLine(base + Pt{0, -46}, base + Pt{0, -100}, 2, kLightGreen);
  c.Shape(EllipsePath(base + Pt{0, -104}, 9, 5, 0, 16), kYellow, kBlack);
  return c;
}

void Arrow(Canvas& c, const Path& path) {
  c.Polyline(path, 2, kDarkGrey);
  Pt dir;
  const Pt tip = AlongPath(path, 1, &dir);
  // The direction turned by a quarter turn, used to spread the base of the head. With dir of
  // length 1 the head reaches 3 past the end of the line and is 10 wide, 6 behind it.
  const Pt side{-dir.y, dir.x};
  c.FillPolygon({tip + dir * 3, tip - dir * 6 + side * 5, tip - dir * 6 - side * 5}, kDarkGrey);
}

Canvas SeasonalCycle() {
  Canvas c(kW, kH, kWhite);
  c.FillRect(0, 132, kW - 1, 134, kBrown);
  // A seedling with its two seed leaves.
  const Pt seed{38, 132};
  c.ThickLine(seed, seed + Pt{0, -30}, 3, kGreen);
  for (double side : {-1.0, 1.0})
    c.Shape(EllipsePath(seed + Pt{side * 10, -32}, 10, 5, side * -0.4, 16), kLightGreen, kBlack);
  c.Polyline(CubicBezier(seed, seed + Pt{-3, 10}, seed + Pt{3, 20}, seed + Pt{0, 30}, 8), 1,
             kBrown);
  DrawPlant(c, 7, 0.3, {80, 33}, 0, true);  // in flower
  // The ripe fruit: a split capsule scattering seeds.
  const Pt fruit{214, 86};
  // The stalk runs from 132, the ground line, up to 104, where the opened halves drawn next cover
  // its top.
  c.ThickLine(fruit + Pt{0, 46}, fruit + Pt{0, 18}, 3, kBrown);
  for (double side : {-1.0, 1.0})
    c.Shape({fruit + Pt{0, 20}, fruit + Pt{side * 16, 4}, fruit + Pt{side * 14, -16},
             fruit + Pt{side * 4, -8}},
            kBrown, kBlack);
  c.Shape(EllipsePath(fruit, 6, 14, 0, 20), kYellow, kBlack);
  for (const Pt s : {Pt{-22, 30}, Pt{26, 24}, Pt{-30, 40}, Pt{18, 44}})
    c.Disc(fruit + s, 2, kBlack);
  // The arrows lead from the seedling to the flowering plant, on to the fruit, and below the
  // ground back to the seedling.
  Arrow(c, CubicBezier({56, 70}, {62, 52}, {70, 50}, {82, 56}, 12));
  Arrow(c, CubicBezier({162, 56}, {174, 46}, {184, 48}, {192, 60}, 12));
  Arrow(c, CubicBezier({214, 150}, {180, 172}, {80, 172}, {42, 146}, 24));
  return c;
}

}  // namespace

Canvas ArticlePicture(int article, int picture) {
  // The two numbers form one key: article 3, picture 2 is 32. Picture must stay below 10, or keys
  // collide: article 1, picture 21 would also be 31. Keys not listed give the seasonal cycle.
  switch (article * 10 + picture) {
    case 11:
      return RegionLandscape();
    case 12:
      return HerbariumSheet();
    case 13:
      return RiverValley();
    case 14:
      return PineForest();
    case 15:
      return LakeShore();
    case 16:
      return FieldKit();
    case 21:
      return RarePlant();
    case 31:
      return PlantPress();
    case 32:
      return LabelCard();
    case 33:
      return DugPlant();
    case 41:
      return FlowerSection();
    default:
      return SeasonalCycle();
  }
}

Canvas Logo() {
  Canvas c(200, 180, kLightGrey);
  const Pt centre{100, 90};
  // A round emblem: a double black ring, a white field with a border of small leaves.
  c.OutlinePolygon(EllipsePath(centre, 84, 84, 0, 120), kBlack);
  c.OutlinePolygon(EllipsePath(centre, 76, 76, 0, 120), kBlack);
  // The start point is 80 from the centre, between the circles of 76 and 84, so the green stays in
  // the ring. Both fills need the circles finished and must precede the leaves and the plant,
  // whose lines would stop them.
  c.FloodFill(100, 90 - 80, kGreen);
  c.FloodFill(100, 90, kWhite);
  for (int i = 0; i < 24; ++i) {
    const double a = 2 * M_PI * i / 24;
    const Pt at = centre + Pt{std::cos(a), std::sin(a)} * 78.5;
    // Leaves stand every 15 degrees; the added quarter turn lays each along the ring instead of
    // across it.
    c.Shape(EllipsePath(at, 4, 1.8, a + M_PI / 2, 10), kLightGreen, kBlack);
  }
  // The stylised family plant: a stem, two pairs of leaves and a five-petalled flower.
  c.ThickLine({100, 150}, {100, 58}, 6, kBlack);
  c.ThickLine({100, 150}, {100, 58}, 4, kGreen);
  for (double side : {-1.0, 1.0})
    for (int k = 0; k < 2; ++k) {
      // The upper pair, k = 1, sits 30 higher and is smaller: half-length 22 instead of 27.
      const Pt base{100, 134.0 - k * 30};
      const Path leaf = EllipsePath(base + Pt{side * (26 - k * 5.0), -10}, 27 - k * 5.0,
                                    9 - k * 1.5, side * -0.45, 30);
      c.Shape(leaf, kLightGreen, kBlack);
      c.Line(base, base + Pt{side * (44 - k * 8.0), -20 + k * 2.0}, kGreen);
    }
  const Pt flower{100, 50};
  for (int i = 0; i < 5; ++i) {
    // Since y grows downwards, -90 degrees puts the first petal on top; the others follow every 72
    // degrees.
    const double a = -M_PI / 2 + 2 * M_PI * i / 5;
    const Pt dir{std::cos(a), std::sin(a)};
    c.Shape(EllipsePath(flower + dir * 15, 15, 9, a, 24), kLightRed, kBlack);
    c.FillPolygon(EllipsePath(flower + dir * 8, 6, 4, a, 12), kRed);
  }
  // Each petal reaches inwards to the flower's centre, so this disc goes last to cover where they
  // meet.
  c.Shape(EllipsePath(flower, 6, 6, 0, 16), kYellow, kBlack);
  c.ThickLine({62, 152}, {138, 152}, 3, kBrown);
  return c;
}

Canvas Pictogram(int number) {
  Canvas c(32, 32, kLightGrey);
  switch (number) {
    case 1:  // a bar chart
      c.Line({3, 3}, {3, 28}, kBlack);
      c.Line({3, 28}, {29, 28}, kBlack);
      for (int i = 0; i < 4; ++i) {
        const int heights[] = {10, 18, 13, 22};
        const uint8_t fills[] = {kBlue, kRed, kGreen, kMagenta};
        const int x = 6 + i * 6;
        // Bars stand on y = 27, just above the axis at 28; the tallest, 22, reaches up to y = 5.
        c.FillRect(x, 27 - heights[i], x + 3, 27, fills[i]);
        c.OutlineRect(x, 27 - heights[i], x + 4, 27, kBlack);
      }
      break;
    case 2:  // a printer with a sheet coming out
      c.Shape(Rect(9, 2, 22, 12), kWhite, kBlack);
      // Covers the lower edge of the blank sheet above, so that it seems to be fed in; the printed
      // sheet comes later and lies in front.
      c.Shape(Rect(3, 11, 28, 24), kDarkGrey, kBlack);
      c.Line({4, 12}, {27, 12}, kWhite);
      c.FillRect(22, 15, 24, 16, kLightGreen);
      c.Shape(Rect(7, 20, 24, 29), kWhite, kBlack);
      for (int y = 23; y <= 27; y += 2) c.Line({10, double(y)}, {21, double(y)}, kDarkGrey);
      break;
    // Any number other than 1 and 2 ends up here.
    default:  // the wait sign: an hourglass with running sand
      c.Shape(Rect(6, 2, 25, 5), kBrown, kBlack);
      c.Shape(Rect(6, 26, 25, 29), kBrown, kBlack);
      c.Shape({{9, 6},
               {22, 6},
               {22, 8},
               {17, 15},
               {17, 17},
               {22, 23},
               {22, 25},
               {9, 25},
               {9, 23},
               {14, 17},
               {14, 15},
               {9, 8}},
              kWhite, kBlack);
      // The sand narrows to the neck at y = 15, where the stream starts; the heap drawn last
      // covers the end of the stream.
      c.FillPolygon({{11.5, 10}, {19.5, 10}, {16, 15}, {15, 15}}, kYellow);
      c.Line({15.5, 15}, {15.5, 22}, kYellow);
      c.FillPolygon({{10.5, 24.5}, {15.5, 19.5}, {20.5, 24.5}}, kYellow);
      break;
  }
  return c;
}

}  // namespace kvelan::tools::samplepics
