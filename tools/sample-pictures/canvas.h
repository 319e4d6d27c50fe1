// A 16-colour drawing surface with the few primitives the sample pictures need.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "graphics/colors.h"
#include "platform/png.h"

namespace kvelan::tools::samplepics {

// The 16 standard colours by name, as the program has them.
using namespace graphics::colors;

struct Pt {
  double x = 0, y = 0;
};
inline Pt operator+(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
inline Pt operator-(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
inline Pt operator*(Pt a, double s) { return {a.x * s, a.y * s}; }
Pt Lerp(Pt a, Pt b, double t);
Pt Rotate(Pt p, double angle);  // radians, screen coordinates (y down)
double Distance(Pt a, Pt b);

using Path = std::vector<Pt>;

Path CubicBezier(Pt p0, Pt p1, Pt p2, Pt p3, int steps);
Path EllipsePath(Pt centre, double rx, double ry, double angle, int steps);
// The point at fraction t (0..1) of a polyline's length, and its direction.
Pt AlongPath(const Path& path, double t, Pt* direction = nullptr);

class Canvas {
 public:
  Canvas(int width, int height, uint8_t background);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  uint8_t Get(int x, int y) const;
  void Set(int x, int y, uint8_t colour);

  void FillRect(int x0, int y0, int x1, int y1, uint8_t colour);  // inclusive
  void OutlineRect(int x0, int y0, int x1, int y1, uint8_t colour);
  void Line(Pt a, Pt b, uint8_t colour);
  void ThickLine(Pt a, Pt b, double width, uint8_t colour);
  void Polyline(const Path& path, double width, uint8_t colour);
  // Dashes of dash pixels with gaps of gap pixels, measured along the path.
  void DashedPolyline(const Path& path, double dash, double gap, uint8_t colour);
  void Disc(Pt centre, double radius, uint8_t colour);
  // Even-odd scanline fill sampled at pixel centres.
  void FillPolygon(const Path& polygon, uint8_t colour);
  void FillPolygonWith(const Path& polygon, const std::function<uint8_t(int, int)>& colourAt);
  void OutlinePolygon(const Path& polygon, uint8_t colour);
  // Filled and outlined in one go, the look of every drawn shape.
  void Shape(const Path& polygon, uint8_t fill, uint8_t outline);
  // Scanline flood fill of the 4-connected area of the seed's colour (a drawn line seals it).
  void FloodFill(int x, int y, uint8_t colour);

  platform::IndexedPicture Picture() const;
  bool Save(const std::string& path, std::string& error) const;

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// Two colours in a checkerboard: the display's only way to show a mid tone.
uint8_t Checker(int x, int y, uint8_t a, uint8_t b);

}  // namespace kvelan::tools::samplepics
