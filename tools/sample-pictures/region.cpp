/*
 * Describes a region once, as curves in a stretched polar system around its centre, and uses the
 * same curves both to draw the map and to answer where a point lies. A query turns the point into
 * Polar form and compares its radius and angle with OutlineRadius, CentralRadius and BorderAngle;
 * drawing goes the other way through FromPolar. The list of named waters is built on first use and
 * shared by NearestWater and DrawWaters. DrawRegionMap paints in layers, so the order of its calls
 * decides what stays visible.
 */
#include "region.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "random.h"

namespace kvelan::tools::samplepics {
namespace {

constexpr Pt kCentre{208, 152};
// OutlineRadius stretches these by up to 1.14, so the outline reaches 205.2 sideways and 148.2 up
// or down: x 2.8 to 413.2 and y 3.8 to 300.2, just inside the map.
constexpr double kRadiusX = 180, kRadiusY = 130;

// Indexed by the value of District, as is kTowns, so both must keep the order of the enum.
constexpr std::array<DistrictInfo, kDistrictCount> kDistricts{{
    {"Ларимовецкий", "Ларимовец"},
    {"Озерский", "Озерск"},
    {"Бережанский", "Бережаны"},
    {"Сосновский", "Сосновка"},
    {"Каменский", "Каменка"},
    {"Приречный", "Приречье"},
    {"Верхнедольский", "Верхний Дол"},
    {"Туманский", "Туманово"},
}};

constexpr std::array<Pt, kDistrictCount> kTowns{
    {{208, 152}, {135, 88}, {285, 98}, {96, 152}, {126, 207}, {306, 200}, {206, 62}, {180, 228}}};

// Borders between the outer districts, anticlockwise from the south-west, in degrees (north up),
// and the district that starts at each.
constexpr std::array<double, 7> kBorderAngles{-160, -115, -60, 5, 65, 112, 155};
// Sector k ends at border k + 1, and the last one runs from 155 through 180 to -160. kLarimovets
// is absent because its radius decides it, not an angle.
constexpr std::array<District, 7> kSectors{
    District::kKamenka,     District::kTumanovo, District::kPrirechye, District::kBerezhany,
    District::kVerkhniyDol, District::kOzersk,   District::kSosnovka};

// The axes are scaled separately, so theta is not the angle seen on the map: theta 45 degrees is
// drawn at about 36.
struct Polar {
  double rho, theta;  // rho 1 on the base ellipse; theta anticlockwise from east, north up
};

Polar ToPolar(Pt p) {
  const double ux = (p.x - kCentre.x) / kRadiusX, uy = (kCentre.y - p.y) / kRadiusY;
  return {std::hypot(ux, uy), std::atan2(uy, ux)};
}

Pt FromPolar(double rho, double theta) {
  return {kCentre.x + std::cos(theta) * kRadiusX * rho,
          kCentre.y - std::sin(theta) * kRadiusY * rho};
}

// Whole multiples of theta make the curve close without a step and give the same radius for -170
// and 190 degrees. The result stays within 0.86 and 1.14.
double OutlineRadius(double theta) {
  return 1 + 0.06 * std::sin(3 * theta + 0.7) + 0.04 * std::sin(5 * theta + 2.1) +
         0.025 * std::sin(9 * theta + 0.3) + 0.015 * std::sin(14 * theta + 1.9);
}

// Stays within 0.29 and 0.43, so it surrounds the central town at rho 0 and cannot touch the
// outline.
double CentralRadius(double theta) {
  return 0.36 + 0.04 * std::sin(4 * theta + 1) + 0.03 * std::sin(7 * theta + 2);
}

// The border sways by up to 0.10 radians, about 5.7 degrees, as rho grows. The narrowest sector is
// 43 degrees wide, so neighbouring borders cannot cross.
double BorderAngle(int k, double rho) {
  return kBorderAngles[k] * M_PI / 180 + 0.10 * std::sin(rho * 9 + k);
}

// Brings an angle into one positive turn; fmod keeps the sign of its argument, hence the
// correction for negatives.
double Wrap(double angle) {
  angle = std::fmod(angle, 2 * M_PI);
  return angle < 0 ? angle + 2 * M_PI : angle;
}

// Catmull-Rom through the waypoints, so the rivers bend smoothly.
Path Smooth(const std::vector<Pt>& points, int steps) {
  Path path;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // The first and last waypoints stand in for the neighbours they lack. The list must not be
    // empty, since its last point is added after the loop.
    const Pt p0 = points[i == 0 ? 0 : i - 1], p1 = points[i], p2 = points[i + 1];
    const Pt p3 = points[std::min(points.size() - 1, i + 2)];
    // Each segment adds its start but not its end, so no joint is doubled: 12 waypoints with 8
    // steps give 11 * 8 + 1 = 89 points.
    path.push_back(p1);
    for (int s = 1; s < steps; ++s) {
      const double t = static_cast<double>(s) / steps, t2 = t * t, t3 = t2 * t;
      path.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                      (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                     0.5);
    }
  }
  path.push_back(points.back());
  return path;
}

// The seed fixes the two phases and so the shape. The radius varies between 0.81 and 1.19 of the
// given one, and the first point is not repeated at the end.
Path LakeShape(Pt centre, double rx, double ry, uint64_t seed) {
  Random random(seed);
  const double a = random.Range(0, 6.3), b = random.Range(0, 6.3);
  Path shape;
  for (int i = 0; i < 48; ++i) {
    const double t = 2 * M_PI * i / 48;
    const double wobble = 1 + 0.12 * std::sin(3 * t + a) + 0.07 * std::sin(5 * t + b);
    shape.push_back({centre.x + std::cos(t) * rx * wobble, centre.y + std::sin(t) * ry * wobble});
  }
  return shape;
}

const std::vector<WaterBody>& Waters() {
  // The main river must stay first: DrawWaters recognises it by its position.
  static const std::vector<WaterBody> waters{
      {"р. Ларима",
       Smooth({{18, 78},
               {60, 92},
               {95, 110},
               {130, 121},
               {170, 140},
               {208, 153},
               {240, 166},
               {268, 188},
               {300, 207},
               {330, 232},
               {360, 255},
               {402, 287}},
              8),
       false},
      {"р. Светлица",
       Smooth({{392, 40}, {352, 68}, {322, 96}, {300, 122}, {276, 150}, {258, 176}}, 8), false},
      {"р. Дольна", Smooth({{214, -6}, {212, 30}, {200, 60}, {205, 90}, {195, 116}, {190, 146}}, 8),
       false},
      {"оз. Тихое", LakeShape({118, 70}, 15, 8, 11), true},
      {"оз. Глубокое", LakeShape({160, 102}, 10, 7, 12), true},
      {"оз. Белое", LakeShape({242, 252}, 17, 9, 13), true},
  };
  return waters;
}

// The unnamed small lakes of the lake district.
const std::vector<Path>& SmallLakes() {
  // Kept out of Waters, so NearestWater does not report them; symbols that land here are painted
  // over by DrawWaters.
  static const std::vector<Path> lakes{
      LakeShape({92, 62}, 5, 3, 21),  LakeShape({150, 62}, 6, 4, 22),
      LakeShape({100, 84}, 4, 3, 23), LakeShape({84, 98}, 5, 3, 24),
      LakeShape({170, 78}, 4, 3, 25), LakeShape({128, 46}, 5, 3, 26)};
  return lakes;
}

double DistanceToSegment(Pt p, Pt a, Pt b) {
  const Pt ab = b - a;
  const double length2 = ab.x * ab.x + ab.y * ab.y;
  // Projects p on the segment and clamps to its ends. From (0,0) to (10,0), the point (13,4) gives
  // t = 1.3, clamped to 1, and distance 5. A segment of no length counts as the point a.
  const double t =
      length2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / length2, 0.0, 1.0) : 0;
  return Distance(p, a + ab * t);
}

double DistanceToPath(Pt p, const Path& path, bool closed) {
  double best = 1e9;
  for (std::size_t i = 0; i + 1 < path.size(); ++i)
    best = std::min(best, DistanceToSegment(p, path[i], path[i + 1]));
  // A lake also needs the edge from its last point to its first. The distance is to the shoreline,
  // so a point in the lake does not get 0.
  if (closed) best = std::min(best, DistanceToSegment(p, path.back(), path.front()));
  return best;
}

Path RegionOutline() {
  Path outline;
  for (int i = 0; i < 720; ++i) {
    const double theta = 2 * M_PI * i / 720;
    outline.push_back(FromPolar(OutlineRadius(theta), theta));
  }
  return outline;
}

void DrawSymbols(Canvas& map) {
  // One generator serves all four calls below, so changing a count or their order moves the
  // symbols placed afterwards.
  Random random(77);
  auto place = [&](District district, int count, auto draw) {
    // The limit on tries ends the search when a district has too little free room, with fewer
    // symbols than asked for.
    for (int placed = 0, tries = 0; placed < count && tries < 4000; ++tries) {
      const Pt p{random.Range(0, kMapWidth), random.Range(0, kMapHeight)};
      // DistrictAt names a district for points beyond the outline too, so InsideRegion has to be
      // asked as well.
      if (!InsideRegion(p) || DistrictAt(p) != district) continue;
      double water = 0;
      NearestWater(p, water);
      if (water < 9 || Distance(p, TownOf(district)) < 12) continue;
      draw(p);
      ++placed;
    }
  };
  place(District::kSosnovka, 34, [&](Pt p) {  // little firs
    map.FillPolygon({{p.x, p.y - 4}, {p.x + 3, p.y + 2}, {p.x - 3, p.y + 2}}, kGreen);
    map.Set(static_cast<int>(p.x), static_cast<int>(p.y) + 3, kBrown);
  });
  place(District::kVerkhniyDol, 8, [&](Pt p) {
    map.FillPolygon({{p.x, p.y - 4}, {p.x + 3, p.y + 2}, {p.x - 3, p.y + 2}}, kGreen);
  });
  place(District::kKamenka, 22, [&](Pt p) {  // hills
    map.Line({p.x - 4, p.y + 2}, {p.x, p.y - 2}, kBrown);
    map.Line({p.x, p.y - 2}, {p.x + 4, p.y + 2}, kBrown);
  });
  place(District::kTumanovo, 30, [&](Pt p) {  // marsh tufts
    map.Line({p.x - 3, p.y}, {p.x + 3, p.y}, kCyan);
    map.Line({p.x, p.y}, {p.x, p.y - 2}, kCyan);
    map.Line({p.x - 2, p.y}, {p.x - 3, p.y - 2}, kCyan);
    map.Line({p.x + 2, p.y}, {p.x + 3, p.y - 2}, kCyan);
  });
}

void DrawBorders(Canvas& map) {
  Path central;
  // Runs to 720 inclusive, so the dashed line returns to its starting point.
  for (int i = 0; i <= 720; ++i) {
    const double theta = 2 * M_PI * i / 720;
    central.push_back(FromPolar(CentralRadius(theta), theta));
  }
  map.DashedPolyline(central, 4, 3, kDarkGrey);
  for (int k = 0; k < 7; ++k) {
    Path border;
    // Starts below the smallest central radius and stops above the largest outline radius; the
    // test inside trims each border to the stretch between them.
    for (double rho = 0.2; rho < 1.25; rho += 0.004) {
      const double theta = BorderAngle(k, rho);
      if (rho > CentralRadius(theta) && rho < OutlineRadius(theta))
        border.push_back(FromPolar(rho, theta));
    }
    map.DashedPolyline(border, 4, 3, kDarkGrey);
  }
}

void DrawWaters(Canvas& map) {
  for (const WaterBody& water : Waters()) {
    if (water.lake) continue;
    const bool main = &water == &Waters().front();
    // The narrower light stroke leaves 1.2 pixels of the blue one showing as a bank on each side.
    map.Polyline(water.shape, main ? 4.4 : 2.6, kBlue);
    if (main) map.Polyline(water.shape, 2, kLightBlue);
  }
  // Lakes come after the rivers, so a river that meets a lake ends at its shore.
  for (const WaterBody& water : Waters())
    if (water.lake) map.Shape(water.shape, kLightBlue, kBlue);
  for (const Path& lake : SmallLakes()) map.Shape(lake, kLightBlue, kBlue);
}

void DrawTowns(Canvas& map) {
  for (int d = 0; d < kDistrictCount; ++d) {
    const Pt t = kTowns[d];
    const int x = static_cast<int>(t.x), y = static_cast<int>(t.y);
    if (d == 0) {
      map.Disc(t, 5, kBlack);
      map.Disc(t, 3, kWhite);
      map.Disc(t, 1.5, kBlack);
    } else {
      map.FillRect(x - 2, y - 2, x + 2, y + 2, kBlack);
      map.OutlineRect(x - 3, y - 3, x + 3, y + 3, kWhite);
    }
  }
}

}  // namespace

const DistrictInfo& Info(District district) { return kDistricts[static_cast<int>(district)]; }

Pt TownOf(District district) { return kTowns[static_cast<int>(district)]; }

bool InsideRegion(Pt p) {
  const Polar polar = ToPolar(p);
  return polar.rho < OutlineRadius(polar.theta);
}

District DistrictAt(Pt p) {
  const Polar polar = ToPolar(p);
  if (polar.rho < CentralRadius(polar.theta)) return District::kLarimovets;
  for (int k = 0; k < 7; ++k) {
    // Both borders are taken at the point's own rho, because they bend. Angles are measured from
    // the start border to get past the jump at 180: ignoring the sway, 180 degrees in the last
    // sector gives 25 < 45.
    const double start = BorderAngle(k, polar.rho), end = BorderAngle((k + 1) % 7, polar.rho);
    if (Wrap(polar.theta - start) < Wrap(end - start)) return kSectors[k];
  }
  // The sectors fill the whole turn, so this is left for rounding at a border.
  return kSectors[0];
}

const WaterBody& NearestWater(Pt p, double& distance) {
  const WaterBody* nearest = &Waters().front();
  distance = 1e9;
  for (const WaterBody& water : Waters()) {
    const double d = DistanceToPath(p, water.shape, water.lake);
    // On a tie the water listed earlier wins.
    if (d < distance) distance = d, nearest = &water;
  }
  return *nearest;
}

Canvas DrawRegionMap() {
  Canvas map(kMapWidth, kMapHeight, kLandColour);
  DrawSymbols(map);
  DrawWaters(map);
  DrawBorders(map);
  // Whitening the outside after the layers above cuts off whatever ran over the edge, such as the
  // river that starts at y = -6. The outline and the towns follow so that they stay whole.
  for (int y = 0; y < kMapHeight; ++y)
    for (int x = 0; x < kMapWidth; ++x)
      if (!InsideRegion({static_cast<double>(x), static_cast<double>(y)})) map.Set(x, y, kWhite);
  map.Polyline(RegionOutline(), 2, kBlack);
  DrawTowns(map);
  return map;
}

}  // namespace kvelan::tools::samplepics
