// The species' botanical drawings: one design per species id, drawn at full size for the picture
// and at 0.4375 (140/320 = 175/400) for the icon, so both show the same plant.
#include <algorithm>
#include <array>
#include <cmath>

#include "pictures.h"
#include "random.h"

namespace kvelan::tools::samplepics {
namespace {

// DesignOf makes these four enums from remainders, so their order decides which species gets what,
// and a new value needs a larger divisor there.
enum class LeafShape { kLanceolate, kOvate, kLinear, kLobed, kCompound };
enum class Arrangement { kAlternate, kOpposite, kRosette, kWhorled };
// A function further down has the same name. Inflorescence:: still finds the enum, since a name
// before :: is looked up among types and namespaces and not functions.
enum class Inflorescence { kSingle, kUmbel, kSpike, kRaceme };
enum class Root { kTap, kRhizome, kBulb };

struct Tint {
  uint8_t fill, shade;
};
constexpr std::array<uint8_t, 7> kFlowerColours{kBlue,     kRed,          kMagenta, kLightBlue,
                                                kLightRed, kLightMagenta, kYellow};

// Pairs each colour with its lighter or darker partner for markings. Yellow has no case of its own
// and reaches the default, with brown.
Tint TintOf(uint8_t colour) {
  switch (colour) {
    case kBlue:
      return {kBlue, kLightBlue};
    case kRed:
      return {kRed, kLightRed};
    case kMagenta:
      return {kMagenta, kLightMagenta};
    case kLightBlue:
      return {kLightBlue, kBlue};
    case kLightRed:
      return {kLightRed, kRed};
    case kLightMagenta:
      return {kLightMagenta, kMagenta};
    default:
      return {kYellow, kBrown};
  }
}

// Everything that sets one species apart, in design pixels and before any scaling. It is worked
// out afresh from the id on each use, so the picture, its detail and the icon agree without
// sharing state.
struct Design {
  LeafShape leaf;
  Arrangement arrangement;
  Inflorescence inflorescence;
  Root root;
  Tint flower;
  int petals;
  double height;  // stem length in design pixels
  double lean;    // horizontal shift of the top
  double leafLength, leafWidth;
  int nodes;
  bool branched;
  int detail;  // 0 flower, 1 capsule, 2 berries
  uint64_t seed;
};

// The kinds come from arithmetic on the id and the measures from a generator seeded with it.
// Species 1 gives leaf 3 (lobed), arrangement 1 (opposite), inflorescence 1 (umbel), root 2
// (bulb), flower colour 5 (light magenta) and 3 + 7 % 6 = 4 petals. The divisions such as id / 4
// shift the cycles, so that the traits do not all repeat in step. Reordering the random draws
// would redraw the species.
Design DesignOf(int id) {
  Random random(0x504C414E54ull * 31 + static_cast<uint64_t>(id));
  Design d{};
  d.leaf = static_cast<LeafShape>((id * 3) % 5);
  d.arrangement = static_cast<Arrangement>((id + id / 4) % 4);
  d.inflorescence = static_cast<Inflorescence>((id + id / 5) % 4);
  d.root = static_cast<Root>((id * 2 + id / 3) % 3);
  d.flower = TintOf(kFlowerColours[(id * 5 + id / 7) % 7]);
  d.petals = 3 + (id * 7) % 6;
  // Umbels and single flowers reach well above the stem's top, so their stems are kept shorter. At
  // 255 the top lies at y = 75, which leaves room for a ray of 46 and its flower.
  const bool crowned =
      d.inflorescence == Inflorescence::kUmbel || d.inflorescence == Inflorescence::kSingle;
  d.height = random.Range(215, crowned ? 255 : 278);
  d.lean = random.Range(-30, 30);
  d.leafLength = d.leaf == LeafShape::kLinear ? random.Range(80, 105) : random.Range(58, 82);
  d.leafWidth = d.leaf == LeafShape::kOvate ? random.Range(17, 23) : random.Range(12, 17);
  d.nodes = random.Between(3, 5);
  d.branched = id % 3 == 0;
  d.detail = id % 3;
  d.seed = random.Next();
  return d;
}

// The y of the soil line and the x of the stem's foot in the design frame; y grows downward, so
// the plant rises towards 0.
constexpr double kGround = 330, kFoot = 160;

// Design coordinates (the 320 x 400 picture) onto the canvas.
struct View {
  double scale;
  Pt origin;
  double angle = 0;
  // The order matters: scaling and turning happen about the frame's top left corner, and the shift
  // to origin comes last.
  Pt P(Pt p) const { return origin + Rotate(p * scale, angle); }
  // Widths are in canvas pixels and stay at 1 or more: in the icon a stroke of 1.6 would shrink to
  // 0.7.
  double W(double width) const { return std::max(1.0, width * scale); }
  Path P(const Path& path) const {
    Path out;
    for (const Pt& p : path) out.push_back(P(p));
    return out;
  }
};

// Takes shapes in design coordinates and passes them through the view to the canvas. It holds the
// canvas by reference, so the canvas must outlive it. The random stream serves the jitter of the
// soil in Ground.
struct Painter {
  Canvas& canvas;
  View view;
  Random random;

  void Shape(const Path& polygon, uint8_t fill, uint8_t outline = kBlack) {
    canvas.Shape(view.P(polygon), fill, outline);
  }
  void Fill(const Path& polygon, uint8_t fill) { canvas.FillPolygon(view.P(polygon), fill); }
  void Stroke(const Path& path, double width, uint8_t colour) {
    canvas.Polyline(view.P(path), view.W(width), colour);
  }
  void Line(Pt a, Pt b, uint8_t colour) { canvas.Line(view.P(a), view.P(b), colour); }
  void Disc(Pt c, double r, uint8_t colour) {
    // The floor of 0.5 still falls under the small-disc case of the canvas, so a tiny dot comes
    // out as one pixel.
    canvas.Disc(view.P(c), std::max(0.5, r * view.scale), colour);
  }
  // An outlined stroke: a black edge around a coloured core.
  void Stem(const Path& path, double width, uint8_t colour, uint8_t light) {
    // The 2 is added after scaling, so the black edge is one pixel on each side at any size.
    canvas.Polyline(view.P(path), view.W(width) + 2, kBlack);
    canvas.Polyline(view.P(path), view.W(width), colour);
    // A highlight needs a core at least 3 pixels wide. The icon's main stem is at most 5.5 *
    // 0.4375 = 2.4 wide and goes without.
    if (width * view.scale >= 3) {
      Path edge;
      for (const Pt& p : path) edge.push_back(p + Pt{-width * 0.25, 0});
      canvas.Polyline(view.P(edge), 1, light);
    }
  }
};

// The part of the leaf's half width reached at t, from 0 at the base to 1 at the tip. The ovate
// form is widest near t = 0.37, where t to the power 0.7 is 0.5. The linear one keeps 0.32 and
// narrows over its last fifth. The lobed one is notched where the cosine is zero, at 1/7, 3/7 and
// 5/7.
double HalfWidth(LeafShape shape, double t) {
  const double s = std::sin(M_PI * t);
  switch (shape) {
    case LeafShape::kOvate:
      return std::sqrt(std::max(0.0, std::sin(M_PI * std::pow(t, 0.7))));
    case LeafShape::kLinear:
      return 0.32 * std::min(1.0, (1 - t) * 5) * std::min(1.0, t * 12 + 0.4);
    case LeafShape::kLobed:
      return std::pow(s, 0.8) * (1 - 0.3 * t) * (0.5 + 0.5 * std::fabs(std::cos(3.5 * M_PI * t)));
    default:
      return std::pow(s, 0.9) * (1 - 0.35 * t);
  }
}

// A simple leaf blade from base along angle: light upper half, dark lower half, black edge and
// midrib.
void Blade(Painter& p, LeafShape shape, Pt base, double angle, double length, double width,
           double bend) {
  const int steps = 24;
  Path upper, lower, axis;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    // The midrib is a parabola, so its slope at t is 2 * bend * t. The edges are set off along the
    // unit normal, which keeps the blade's width true where it bends.
    const Pt local{t * length, bend * t * t * length};
    const double slope = 2 * bend * t;
    const double norm = std::sqrt(1 + slope * slope);
    const Pt normal{-slope / norm, 1 / norm};
    const double w = width * HalfWidth(shape, t);
    axis.push_back(base + Rotate(local, angle));
    upper.push_back(base + Rotate(local - normal * w, angle));
    lower.push_back(base + Rotate(local + normal * w, angle));
  }
  // Each outline runs out along one edge and back along the other in reverse; without the reversal
  // the polygon would cross itself.
  Path light = upper, dark = axis, whole = upper;
  light.insert(light.end(), axis.rbegin(), axis.rend());
  dark.insert(dark.end(), lower.rbegin(), lower.rend());
  whole.insert(whole.end(), lower.rbegin(), lower.rend());
  p.Fill(light, kLightGreen);
  p.Fill(dark, kGreen);
  // On a narrow leaf a black edge would cover most of the blade, so at a half width of 3 pixels or
  // less it is green.
  p.canvas.OutlinePolygon(p.view.P(whole), width * p.view.scale > 3 ? kBlack : kGreen);
  // Keeps 24 * 4 / 5 = 19 points, so the midrib ends at t = 0.75, short of the tip. The fills
  // above need the whole axis, so the cut comes after them.
  axis.resize(steps * 4 / 5);
  p.Stroke(axis, 1, kBlack);
  if (width * p.view.scale > 6)  // side veins on the big picture
    for (int i = 3; i < steps * 4 / 5; i += 3) {
      const double t = static_cast<double>(i) / steps;
      // The index stays below 19, within the shortened axis. The veins go to the light half alone,
      // as green would not show on the green one.
      const Pt from = axis[i];
      const Pt to = base + Rotate({(t + 0.06) * length,
                                   bend * t * t * length - width * HalfWidth(shape, t) * 0.7},
                                  angle);
      p.Line(from, to, kGreen);
    }
}

void Leaf(Painter& p, const Design& d, Pt base, double angle, double scale) {
  const double length = d.leafLength * scale, width = d.leafWidth * scale;
  // The sign follows the side the leaf points to, so leaves on the left and on the right both sag
  // downward. Linear leaves bend twice as much.
  const double bend = (std::cos(angle) < 0 ? -0.12 : 0.12) * (d.leaf == LeafShape::kLinear ? 2 : 1);
  // A compound leaf is a stalk with three pairs of small ovate blades at 1/4, 1/2 and 3/4 of its
  // length and one more at the tip.
  if (d.leaf != LeafShape::kCompound) return Blade(p, d.leaf, base, angle, length, width, bend);
  const Pt tip = base + Rotate({length, 0}, angle);
  p.Stroke({base, tip}, 1.6, kGreen);
  const int pairs = 3;
  for (int i = 1; i <= pairs; ++i) {
    const Pt at = Lerp(base, tip, static_cast<double>(i) / (pairs + 1));
    for (double side : {-1.0, 1.0})
      Blade(p, LeafShape::kOvate, at, angle + side * 0.9, length * 0.34, width * 0.45, 0.05 * side);
  }
  Blade(p, LeafShape::kOvate, tip, angle, length * 0.36, width * 0.5, 0);
}

void Flower(Painter& p, const Design& d, Pt centre, double radius, double turn) {
  // Half the width of a petal. Up to four petals get the full 0.5 of the radius; from five on they
  // narrow, to 0.3 for eight, so that they still fit round the centre.
  const double petalWidth = radius * std::min(0.5, 2.4 / d.petals);
  for (int i = 0; i < d.petals; ++i) {
    const double a = turn + 2 * M_PI * i / d.petals;
    const Pt dir{std::cos(a), std::sin(a)};
    const Path petal = EllipsePath(centre + dir * (radius * 0.55), radius * 0.5, petalWidth, a, 20);
    // Small petals keep their colour: a black rim would turn them into a dark blot.
    p.Shape(petal, d.flower.fill, radius * p.view.scale > 5 ? kBlack : d.flower.shade);
    if (radius * p.view.scale > 5) {
      p.Fill(EllipsePath(centre + dir * (radius * 0.3), radius * 0.22, petalWidth * 0.5, a, 12),
             d.flower.shade);
      p.Line(centre + dir * (radius * 0.2), centre + dir * (radius * 0.85), d.flower.shade);
    }
  }
  // The eye is at least one canvas pixel in radius, hence the division by the scale. It is painted
  // after the petals to hide their inner ends.
  const double eye = std::max(radius * 0.24, 1.0 / p.view.scale);
  p.Shape(EllipsePath(centre, eye, eye, 0, 14), d.flower.fill == kYellow ? kBrown : kYellow);
  // Steps of 1.26 radians are about a fifth of a turn, which spreads the five dots evenly round
  // the eye.
  if (radius * p.view.scale > 10)
    for (int i = 0; i < 5; ++i) p.Disc(centre + Rotate({eye * 0.5, 0}, i * 1.26), 0.6, kBrown);
}

void Bud(Painter& p, const Design& d, Pt at, double angle, double size) {
  p.Shape(EllipsePath(at, size, size * 0.55, angle, 12), d.flower.fill);
  // The green cup covers the rear end of the bud, the one away from angle, so it must be painted
  // second.
  p.Fill(EllipsePath(at - Rotate({size * 0.5, 0}, angle), size * 0.5, size * 0.5, angle, 10),
         kGreen);
}

// Places flowers and buds along the upper part of the given stem, turned to its direction there.
// The scale is a size within the design, 0.75 on a side branch, and is multiplied by the view's
// own scale when drawn.
void Inflorescence(Painter& p, const Design& d, const Path& stem, double scale) {
  Pt dir;
  const Pt top = AlongPath(stem, 1, &dir);
  const double up = std::atan2(dir.y, dir.x);
  switch (d.inflorescence) {
    case Inflorescence::kSingle:
      Bud(p, d, top + Rotate({-4, 16 * scale}, up), up - 1.2, 7 * scale);
      Flower(p, d, top, 32 * scale, 0.3);
      break;
    case Inflorescence::kUmbel: {
      // Gives 7 to 9 rays, so rays - 1 is a sound divisor. They fan over 2.2 radians centred on
      // the stem's direction, with lengths from 30 to 46.
      const int rays = 7 + d.petals % 3;
      std::vector<Pt> ends;
      for (int i = 0; i < rays; ++i) {
        const double a = up - 1.1 + 2.2 * i / (rays - 1);
        const double length = (38 + 8 * std::sin(i * 2.1)) * scale;
        ends.push_back(top + Pt{std::cos(a), std::sin(a)} * length);
        p.Stroke({top, ends.back()}, 1.4, kGreen);
      }
      // Flowers wait until all rays are drawn, so that no stalk crosses a flower.
      for (int i = 0; i < rays; ++i) Flower(p, d, ends[i], 12 * scale, i * 0.4);
      break;
    }
    case Inflorescence::kSpike: {
      for (int i = 0; i < 12; ++i) {
        // The spike fills the top fifth of the stem, with nine flowers that shrink upward and then
        // three buds, on alternating sides.
        const double t = 0.80 + 0.2 * i / 12;
        Pt along;
        const Pt at = AlongPath(stem, t, &along);
        const double side = (i % 2 ? 1 : -1) * 5 * scale;
        const Pt normal{-along.y, along.x};
        if (i < 9) Flower(p, d, at + normal * side, 10 * scale * (1 - 0.03 * i), i * 0.7);
        else Bud(p, d, at + normal * (side * 0.6), up, 5 * scale);
      }
      break;
    }
    case Inflorescence::kRaceme: {
      for (int i = 0; i < 8; ++i) {
        // Stalks leave the stem from 0.66 upward and shorten towards the top. The first six carry
        // flowers, the last two buds, and one more bud closes the tip.
        const double t = 0.66 + 0.34 * i / 8;
        Pt along;
        const Pt at = AlongPath(stem, t, &along);
        const double side = i % 2 ? 0.8 : -0.8;
        const Pt end = at + Rotate(along * (20 * scale * (1 - 0.06 * i)), side);
        p.Stroke({at, end}, 1.2, kGreen);
        if (i < 6) Flower(p, d, end, 13 * scale * (1 - 0.05 * i), i);
        else Bud(p, d, end, std::atan2(end.y - at.y, end.x - at.x), 5 * scale);
      }
      Bud(p, d, top, up, 5 * scale);
      break;
    }
  }
}

void Leaves(Painter& p, const Design& d, const Path& stem) {
  // Puts a leaf at fraction t of the stem, turned away from the stem's own direction. As positive
  // angles run clockwise, side 1 is the right of a rising stem and -1 the left.
  auto at = [&](double t, double side, double spread, double size) {
    Pt dir;
    const Pt point = AlongPath(stem, t, &dir);
    const double up = std::atan2(dir.y, dir.x);
    Leaf(p, d, point, up + side * spread, size);
  };
  switch (d.arrangement) {
    case Arrangement::kAlternate:
      for (int i = 0; i < d.nodes + 2; ++i) {
        // The leaves run from 0.08 to 0.70 of the stem and shrink upward, from a size of about
        // 1.05 to 0.68.
        const double t = 0.08 + 0.62 * i / (d.nodes + 1);
        at(t, i % 2 ? 1 : -1, 1.0 + 0.3 * (1 - t), 1.1 - 0.6 * t);
      }
      break;
    case Arrangement::kOpposite:
      for (int i = 0; i < d.nodes; ++i) {
        const double t = 0.1 + 0.6 * i / d.nodes;
        for (double side : {-1.0, 1.0}) at(t, side, 1.1, 1.05 - 0.55 * t);
      }
      break;
    case Arrangement::kWhorled:
      for (int i = 0; i < 3; ++i) {
        // Three levels, at 0.15, 0.40 and 0.65, with a steep and a flat pair each; nodes plays no
        // part here.
        const double t = 0.15 + 0.25 * i;
        for (double side : {-1.0, 1.0}) at(t, side, 0.8, 0.95 - 0.4 * t);
        for (double side : {-1.0, 1.0}) at(t, side, 1.6, 0.7 - 0.3 * t);
      }
      break;
    case Arrangement::kRosette: {
      const Pt base{kFoot, kGround - 2};
      const int count = 6 + d.nodes;
      for (int i = 0; i < count; ++i) {
        // The fan covers the half circle above the soil but stops 0.25 radians short of level on
        // both sides. Upright leaves are the smallest, at 0.9, and two little ones sit on the stem
        // itself.
        const double a = -M_PI + 0.25 + (M_PI - 0.5) * i / (count - 1);
        Leaf(p, d, base, a, 1.15 - 0.25 * std::fabs(std::sin(a)));
      }
      at(0.45, 1, 0.9, 0.45);
      at(0.6, -1, 0.9, 0.35);
      break;
    }
  }
}

// Draws downward from the foot. DrawPlant calls it first, so the soil marks and the stem cover the
// join.
void RootSystem(Painter& p, const Design& d) {
  const Pt foot{kFoot, kGround};
  switch (d.root) {
    case Root::kTap: {
      p.Shape({{foot.x - 6, foot.y},
               {foot.x + 6, foot.y},
               {foot.x + 3, foot.y + 30},
               {foot.x + 1, foot.y + 58},
               {foot.x - 1, foot.y + 60},
               {foot.x - 3, foot.y + 28}},
              kBrown);
      for (int i = 0; i < 7; ++i) {
        const double y = foot.y + 8 + i * 7, side = i % 2 ? 1 : -1;
        p.Stroke(CubicBezier({foot.x + side * 2, y}, {foot.x + side * 12, y + 2},
                             {foot.x + side * 18, y + 8}, {foot.x + side * (22 - i), y + 16}, 8),
                 1, kBrown);
      }
      break;
    }
    case Root::kRhizome: {
      const Path rhizome = CubicBezier({foot.x - 70, foot.y + 18}, {foot.x - 30, foot.y + 8},
                                       {foot.x + 20, foot.y + 22}, {foot.x + 60, foot.y + 12}, 20);
      // The fibres are drawn before the rhizome, which then hides their upper ends.
      for (int i = 0; i <= 8; ++i) {
        const Pt at = AlongPath(rhizome, i / 8.0);
        p.Stroke(
            CubicBezier(at, at + Pt{-4, 10}, at + Pt{4, 22}, at + Pt{(i % 3 - 1) * 6.0, 34}, 8), 1,
            kBrown);
      }
      p.Stem(rhizome, 8, kBrown, kYellow);
      for (int i = 1; i < 8; ++i) {
        const Pt at = AlongPath(rhizome, i / 8.0);
        p.Line(at + Pt{0, -4}, at + Pt{1, 4}, kBlack);
      }
      const Pt end = rhizome.back();
      Bud(p, d, end + Pt{4, -6}, -0.9, 5);
      // Bridges the gap between the foot and the rhizome, which passes about 15 below it.
      p.Stroke({foot, foot + Pt{0, 14}}, 4, kGreen);
      break;
    }
    case Root::kBulb: {
      const Pt centre = foot + Pt{0, 22};
      // The rootlets start inside the bulb, 16 below its centre where the bulb reaches 20, so the
      // white shape drawn next covers their tops.
      for (int i = 0; i < 9; ++i) {
        const double x = centre.x - 12 + i * 3;
        p.Stroke(CubicBezier({x, centre.y + 16}, {x - 4, centre.y + 26}, {x + 4, centre.y + 34},
                             {x + (i - 4) * 3.0, centre.y + 44}, 8),
                 1, kBrown);
      }
      Path bulb;
      for (int i = 0; i < 40; ++i) {
        const double a = 2 * M_PI * i / 40;
        const double r = 1 - 0.35 * std::max(0.0, -std::sin(a));  // pointed at the neck
        bulb.push_back(centre + Pt{std::cos(a) * 17 * r, std::sin(a) * 20});
      }
      p.Shape(bulb, kWhite);
      p.Fill(EllipsePath(centre + Pt{6, 4}, 7, 13, 0.2, 16), kYellow);
      for (double k : {-0.5, 0.0, 0.5})
        p.Stroke(CubicBezier(centre + Pt{k * 10, -18}, centre + Pt{k * 26, -6},
                             centre + Pt{k * 26, 8}, centre + Pt{k * 12, 18}, 10),
                 1, kBrown);
      // The yellow shade and the brown lines can run over the rim, so it is drawn once more.
      p.canvas.OutlinePolygon(p.view.P(bulb), kBlack);
      break;
    }
  }
}

void Ground(Painter& p) {
  for (int i = 0; i < 26; ++i) {
    // Strokes follow every 6 design pixels from 78 left of the foot to 72 right, each with a small
    // random shift. The stream starts from the species' seed, so the picture and the icon get the
    // same soil.
    const double x = kFoot - 78 + i * 6 + p.random.Range(-2, 2);
    p.Line({x, kGround + p.random.Range(-1, 2)},
           {x + p.random.Range(2, 5), kGround + p.random.Range(-1, 2)}, kBrown);
    if (i % 3 == 0) p.Disc({x + 2, kGround + 4 + p.random.Range(0, 4)}, 0.6, kDarkGrey);
  }
}

Path StemPath(const Design& d, double fraction, double shift) {
  const Pt foot{kFoot + shift, kGround};
  const Pt top{kFoot + d.lean + shift * 2.5, kGround - d.height * fraction};
  // The lower control point leans against the lean and the upper one holds back from the top,
  // which gives the stem a slight S curve.
  return CubicBezier(foot, {foot.x - d.lean * 0.4, foot.y - d.height * 0.35 * fraction},
                     {top.x - d.lean * 0.2, top.y + d.height * 0.3 * fraction}, top, 40);
}

}  // namespace

// Paints from back to front: roots, soil, stem, branch, leaves, flowers. The leaves of a rosette
// go in before the stem so that it rises in front of them; the other arrangements overlap it.
void DrawPlant(Canvas& canvas, int id, double scale, Pt origin, double angle, bool ground) {
  const Design d = DesignOf(id);
  Painter p{canvas, {scale, origin, angle}, Random(d.seed)};
  RootSystem(p, d);
  if (ground) Ground(p);
  const Path stem = StemPath(d, 1, 0);
  Path branch;
  if (d.branched) {
    const Pt fork = AlongPath(stem, 0.45);
    // The branch leaves on the side away from the lean, which balances the plant. It ends 0.38 of
    // the height above the fork and carries flowers but no leaves.
    const double side = d.lean > 0 ? -1 : 1;
    branch = CubicBezier(fork, fork + Pt{side * 25, -30}, fork + Pt{side * 45, -60},
                         fork + Pt{side * 50, -d.height * 0.38}, 24);
  }
  const double stemWidth = d.inflorescence == Inflorescence::kSingle ? 4.5 : 5.5;
  if (d.arrangement == Arrangement::kRosette) Leaves(p, d, stem);
  p.Stem(stem, stemWidth, kGreen, kLightGreen);
  if (!branch.empty()) p.Stem(branch, stemWidth * 0.7, kGreen, kLightGreen);
  if (d.arrangement != Arrangement::kRosette) Leaves(p, d, stem);
  if (!branch.empty()) Inflorescence(p, d, branch, 0.75);
  Inflorescence(p, d, stem, 1);
}

namespace {

// An enlarged detail in a circle: a flower seen from above, a capsule or a cluster of berries.
void Detail(Canvas& canvas, int id) {
  const Design d = DesignOf(id);
  Painter p{canvas, {1, {0, 0}, 0}, Random(d.seed + 1)};
  // Where the drawing leaves the most room: a top corner, else the bottom left.
  Pt centre;
  // Counts the pixels that are not white in an 81 x 81 square around each place, so the plant must
  // already be on the canvas. On a tie the earlier candidate wins.
  int least = 1 << 30;
  for (const Pt candidate : {Pt{274, 52}, Pt{46, 52}, Pt{46, 352}}) {
    int ink = 0;
    for (int y = static_cast<int>(candidate.y) - 40; y <= candidate.y + 40; ++y)
      for (int x = static_cast<int>(candidate.x) - 40; x <= candidate.x + 40; ++x)
        ink += canvas.Get(x, y) != kWhite;
    if (ink < least) least = ink, centre = candidate;
  }
  // The white disc clears whatever part of the plant reaches in; the ring one pixel further out
  // then frames it.
  p.canvas.Disc(centre, 38, kWhite);
  p.canvas.OutlinePolygon(EllipsePath(centre, 39, 39, 0, 64), kDarkGrey);
  switch (d.detail) {
    case 0:
      Flower(p, d, centre, 30, 0.2);
      break;
    case 1: {
      p.Stroke({centre + Pt{0, 34}, centre + Pt{0, 14}}, 2, kGreen);
      p.Shape(EllipsePath(centre, 14, 20, 0, 24), kLightGreen);
      p.Fill(EllipsePath(centre + Pt{5, 2}, 6, 16, 0, 16), kGreen);
      for (double k : {-0.5, 0.5}) p.Line(centre + Pt{k * 6, -19}, centre + Pt{k * 10, 18}, kBlack);
      p.Shape({centre + Pt{-6, -19}, centre + Pt{6, -19}, centre + Pt{0, -28}}, kBrown);
      break;
    }
    default: {
      const uint8_t berry = d.flower.fill == kYellow ? kRed : d.flower.fill;
      p.Stroke(CubicBezier(centre + Pt{0, -32}, centre + Pt{-4, -18}, centre + Pt{6, -10},
                           centre + Pt{0, 0}, 10),
               2, kGreen);
      // A black disc of 11 under a coloured one of 10 leaves a one-pixel rim, and the white spot
      // is a highlight. Each berry overlaps those before it.
      for (const Pt offset : {Pt{-12, 4}, Pt{10, 2}, Pt{0, 16}, Pt{-2, -4}}) {
        p.canvas.Disc(centre + offset, 11, kBlack);
        p.canvas.Disc(centre + offset, 10, berry);
        p.canvas.Disc(centre + offset + Pt{-4, -4}, 2.5, kWhite);
      }
      break;
    }
  }
  // A scale bar beside the plant's foot.
  p.canvas.Line({250, 385}, {300, 385}, kBlack);
  for (double x : {250.0, 275.0, 300.0}) p.canvas.Line({x, 382}, {x, 388}, kBlack);
}

}  // namespace

Canvas SpeciesPicture(int species) {
  Canvas canvas(320, 400, kWhite);
  DrawPlant(canvas, species, 1, {0, 0}, 0, true);
  // Has to follow DrawPlant, whose finished drawing decides where the circle goes.
  Detail(canvas, species);
  return canvas;
}

Canvas SpeciesIcon(int species) {
  Canvas canvas(140, 175, kWhite);
  // The same design at 0.4375, without the enlarged detail and the scale bar.
  DrawPlant(canvas, species, 140.0 / 320.0, {0, 0}, 0, true);
  return canvas;
}

}  // namespace kvelan::tools::samplepics
