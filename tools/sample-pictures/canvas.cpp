/*
 * Draws lines, discs, polygons and fills into a grid of palette indices, one byte a pixel, and
 * hands the result to the PNG writer. Free functions build and measure paths in floating-point
 * coordinates, and the Canvas methods turn these into whole pixels. Drawing ends in Set, which
 * drops pixels outside the canvas, so shapes may overhang the edge. Later drawing covers earlier,
 * so callers paint from back to front.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kvelan::tools::samplepics {

Pt Lerp(Pt a, Pt b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Turns about the origin, so callers add their own centre afterwards. With y down a positive angle
// runs clockwise: (1, 0) turned by a quarter gives (0, 1), the point below.
Pt Rotate(Pt p, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

double Distance(Pt a, Pt b) { return std::hypot(a.x - b.x, a.y - b.y); }

Path CubicBezier(Pt p0, Pt p1, Pt p2, Pt p3, int steps) {
  Path path;
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps, u = 1 - t;
    path.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                   p3 * (t * t * t));
  }
  return path;
}

Path EllipsePath(Pt centre, double rx, double ry, double angle, int steps) {
  Path path;
  // Stops one step short of the full turn, so the first point is not repeated; the polygon methods
  // close the ring themselves.
  for (int i = 0; i < steps; ++i) {
    const double a = 2 * M_PI * i / steps;
    path.push_back(centre + Rotate({rx * std::cos(a), ry * std::sin(a)}, angle));
  }
  return path;
}

Pt AlongPath(const Path& path, double t, Pt* direction) {
  double total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += Distance(path[i - 1], path[i]);
  // The length is used up piece by piece. With pieces of 4 and 6 and t = 0.5, wanted starts at 5,
  // the first piece takes 4, and the point lies 1/6 of the way into the second.
  double wanted = std::clamp(t, 0.0, 1.0) * total;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double piece = Distance(path[i - 1], path[i]);
    // The last piece takes whatever rounding leaves over. A piece of no length cannot be divided
    // by, so its direction falls back to straight up.
    if (wanted <= piece || i + 1 == path.size()) {
      if (direction) *direction = piece > 0 ? (path[i] - path[i - 1]) * (1 / piece) : Pt{0, -1};
      return piece > 0 ? Lerp(path[i - 1], path[i], std::min(1.0, wanted / piece)) : path[i];
    }
    wanted -= piece;
  }
  if (direction) *direction = {0, -1};
  return path.empty() ? Pt{} : path.back();
}

uint8_t Checker(int x, int y, uint8_t a, uint8_t b) { return ((x + y) & 1) != 0 ? b : a; }

Canvas::Canvas(int width, int height, uint8_t background)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height, background) {}

uint8_t Canvas::Get(int x, int y) const {
  return Inside(x, y) ? pixels_[static_cast<std::size_t>(y) * width_ + x] : kWhite;
}

void Canvas::Set(int x, int y, uint8_t colour) {
  if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = colour & 15;
}

void Canvas::FillRect(int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) Set(x, y, colour);
}

void Canvas::OutlineRect(int x0, int y0, int x1, int y1, uint8_t colour) {
  for (int x = x0; x <= x1; ++x) Set(x, y0, colour), Set(x, y1, colour);
  for (int y = y0; y <= y1; ++y) Set(x0, y, colour), Set(x1, y, colour);
}

void Canvas::Line(Pt a, Pt b, uint8_t colour) {
  int x0 = static_cast<int>(std::lround(a.x)), y0 = static_cast<int>(std::lround(a.y));
  const int x1 = static_cast<int>(std::lround(b.x)), y1 = static_cast<int>(std::lround(b.y));
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // Bresenham stepping in whole numbers, dy being held negative. From (0, 0) to (3, 1) the error
  // starts at 3 - 1 = 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1). Both tests below use
  // the same doubled error, so one pass can step diagonally.
  int error = dx + dy;
  for (;;) {
    Set(x0, y0, colour);
    if (x0 == x1 && y0 == y1) return;
    const int twice = 2 * error;
    if (twice >= dy) error += dy, x0 += sx;
    if (twice <= dx) error += dx, y0 += sy;
  }
}

void Canvas::Disc(Pt centre, double radius, uint8_t colour) {
  // The nearest pixel centre can be 0.71 away, so a smaller disc might cover none and vanish; it
  // becomes a single pixel instead.
  if (radius < 0.75) {
    Set(static_cast<int>(std::lround(centre.x)), static_cast<int>(std::lround(centre.y)), colour);
    return;
  }
  const int x0 = static_cast<int>(std::floor(centre.x - radius)),
            x1 = static_cast<int>(std::ceil(centre.x + radius));
  const int y0 = static_cast<int>(std::floor(centre.y - radius)),
            y1 = static_cast<int>(std::ceil(centre.y + radius));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double ddx = x - centre.x, ddy = y - centre.y;
      if (ddx * ddx + ddy * ddy <= radius * radius) Set(x, y, colour);
    }
}

void Canvas::ThickLine(Pt a, Pt b, double width, uint8_t colour) {
  if (width <= 1.25) return Line(a, b, colour);
  // Discs are stamped at most half a pixel apart, which leaves no gaps and rounds the ends. The
  // extra 1 keeps steps above zero when both ends coincide.
  const int steps = static_cast<int>(std::ceil(Distance(a, b) * 2)) + 1;
  for (int i = 0; i <= steps; ++i)
    Disc(Lerp(a, b, static_cast<double>(i) / steps), width / 2, colour);
}

void Canvas::Polyline(const Path& path, double width, uint8_t colour) {
  for (std::size_t i = 1; i < path.size(); ++i) ThickLine(path[i - 1], path[i], width, colour);
}

void Canvas::DashedPolyline(const Path& path, double dash, double gap, uint8_t colour) {
  double phase = 0;
  for (std::size_t i = 1; i < path.size(); ++i) {
    const double piece = Distance(path[i - 1], path[i]);
    const int steps = std::max(1, static_cast<int>(std::ceil(piece * 2)));
    for (int k = 0; k < steps; ++k) {
      // The phase carries the length of earlier pieces, so dashes run on around corners. With dash
      // 4 and gap 2, a sample at 5 falls in a gap and one at 7 leaves remainder 1, in a dash.
      const double along = phase + piece * k / steps;
      if (std::fmod(along, dash + gap) < dash) {
        const Pt p = Lerp(path[i - 1], path[i], static_cast<double>(k) / steps);
        Set(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), colour);
      }
    }
    phase += piece;
  }
}

void Canvas::FillPolygonWith(const Path& polygon,
                             const std::function<uint8_t(int, int)>& colourAt) {
  if (polygon.size() < 3) return;
  double top = polygon[0].y, bottom = polygon[0].y;
  for (const Pt& p : polygon) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  std::vector<double> crossings;
  for (int y = std::max(0, static_cast<int>(std::floor(top)));
       y <= std::min(height_ - 1, static_cast<int>(std::ceil(bottom))); ++y) {
    const double sy = y + 0.5;
    crossings.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const Pt a = polygon[i], b = polygon[(i + 1) % polygon.size()];
      // Counting one end as on or above the scanline and the other as below makes a vertex shared
      // by two edges count correctly. It also skips level edges, whose zero height would be a
      // divisor.
      if ((a.y <= sy) != (b.y <= sy))
        crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(crossings.begin(), crossings.end());
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      // A pixel is painted when its centre lies between the crossings: 2.3 and 5.7 give pixels 2
      // to 5.
      const int x0 = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
      const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(crossings[i + 1] - 0.5)));
      for (int x = x0; x <= x1; ++x) Set(x, y, colourAt(x, y));
    }
  }
}

void Canvas::FillPolygon(const Path& polygon, uint8_t colour) {
  FillPolygonWith(polygon, [colour](int, int) { return colour; });
}

void Canvas::OutlinePolygon(const Path& polygon, uint8_t colour) {
  for (std::size_t i = 0; i < polygon.size(); ++i)
    Line(polygon[i], polygon[(i + 1) % polygon.size()], colour);
}

void Canvas::Shape(const Path& polygon, uint8_t fill, uint8_t outline) {
  // The fill goes first, since it would otherwise paint over the inner side of the outline.
  FillPolygon(polygon, fill);
  OutlinePolygon(polygon, outline);
}

void Canvas::FloodFill(int x, int y, uint8_t colour) {
  if (!Inside(x, y)) return;
  const uint8_t target = Get(x, y);
  // Painted pixels must stop matching the target, or the same spans would be seeded again for
  // ever.
  if (target == colour) return;
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // A seed may have been painted by another span since it was pushed. The explicit bounds test
    // matters because Get answers white outside.
    if (Get(sx, sy) != target || !Inside(sx, sy)) continue;
    int left = sx, right = sx;
    while (left > 0 && Get(left - 1, sy) == target) --left;
    while (right < width_ - 1 && Get(right + 1, sy) == target) ++right;
    for (int i = left; i <= right; ++i) Set(i, sy, colour);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < 0 || ny >= height_) continue;
      // One seed for each run of matching pixels is enough, as the popped seed widens to both
      // sides by itself.
      for (int i = left; i <= right; ++i)
        if (Get(i, ny) == target && (i == left || Get(i - 1, ny) != target))
          seeds.push_back({i, ny});
    }
  }
}

platform::IndexedPicture Canvas::Picture() const { return {width_, height_, pixels_}; }

bool Canvas::Save(const std::string& path, std::string& error) const {
  return platform::WritePng(path, Picture(), error);
}

}  // namespace kvelan::tools::samplepics
