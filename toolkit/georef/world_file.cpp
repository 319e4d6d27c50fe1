/*
 * Turns the six numbers of a world file into an affine map from pixels to map coordinates and
 * back. ParseWorldFile accepts only coefficients that can be inverted; MapPointOf applies them,
 * PixelPointOf undoes them, and ScaleWorldFile rewrites them for another picture size, starting
 * from the corner that MapPointOf gives. WorldFileText writes them in the order the parser reads.
 * MapPictureSize stands apart: it finds the single map picture in a folder and asks for its size.
 */
#include "toolkit/georef/world_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <vector>

#include "toolkit/pictures/convert.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

bool ParseReal(std::string_view s, double& value) {
  // std::from_chars takes a minus sign but no plus, so a leading plus has to go first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole text must be used up, so "12,5" fails at the comma; from_chars also reads "inf" and
  // "nan", which the last test turns away.
  return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

}  // namespace

bool ParseWorldFile(std::string_view text, const std::string& name, WorldFile& world,
                    std::string& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::array<double, 6> values{};
  int count = 0, lineNumber = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++lineNumber;
    const std::string_view line = Trimmed(raw);
    if (line.empty()) continue;
    // Tested before values[count] is written, which keeps the index within 0 to 5. Blank lines
    // have been skipped by now, so they may follow the sixth number.
    if (count == 6) {
      error = name + ":" + std::to_string(lineNumber) + ": a world file has six lines";
      return false;
    }
    if (!ParseReal(line, values[count])) {
      error = name + ":" + std::to_string(lineNumber) + ": not a number: " + std::string(line);
      return false;
    }
    ++count;
  }
  if (count < 6) {
    error = name + ":" + std::to_string(lineNumber + 1) +
            ": a world file has six lines, this one " + std::to_string(count);
    return false;
  }
  world = {values[0], values[1], values[2], values[3], values[4], values[5]};
  // The determinant is zero for parallel axes too: A 2, D 1, B 4, E 2 gives 2 * 2 - 4 * 1 = 0.
  // PixelPointOf divides by it. world is already overwritten here, so its old value is gone even
  // when this test fails.
  if (world.pixelWidth * world.pixelHeight - world.rotationX * world.rotationY == 0) {
    error = name + ":1: the pixel size is zero";
    return false;
  }
  return true;
}

std::string WorldFileText(const WorldFile& w) {
  std::ostringstream out;
  // Seventeen significant digits are enough for a double to read back exactly.
  out << std::setprecision(17);
  for (double v : {w.pixelWidth, w.rotationY, w.rotationX, w.pixelHeight, w.centreX, w.centreY})
    out << v << '\n';
  return out.str();
}

WorldFile ScaleWorldFile(const WorldFile& w, int fromWidth, int fromHeight, int toWidth,
                         int toHeight) {
  // Source pixels per target pixel. Terms multiplied by the column take sx, those multiplied by
  // the row take sy. The target sizes must not be zero.
  const double sx = static_cast<double>(fromWidth) / toWidth;
  const double sy = static_cast<double>(fromHeight) / toHeight;
  WorldFile s = w;
  s.pixelWidth = w.pixelWidth * sx;
  s.rotationY = w.rotationY * sx;
  s.rotationX = w.rotationX * sy;
  s.pixelHeight = w.pixelHeight * sy;
  // The top-left corner (-1/2, -1/2) in pixel units is the same point before and after.
  const MapPoint corner = MapPointOf(w, -0.5, -0.5);
  // Half a new pixel along both axes leads from the corner to the new centre. From 832 to 416
  // columns with A 10, B 0, C 100: the corner is at 95, A becomes 20 and C becomes 95 + 10 = 105.
  s.centreX = corner.x + (s.pixelWidth + s.rotationX) / 2;
  s.centreY = corner.y + (s.rotationY + s.pixelHeight) / 2;
  return s;
}

MapPoint MapPointOf(const WorldFile& w, double col, double row) {
  return {w.pixelWidth * col + w.rotationX * row + w.centreX,
          w.rotationY * col + w.pixelHeight * row + w.centreY};
}

bool PixelPointOf(const WorldFile& w, MapPoint p, double& col, double& row) {
  const double det = w.pixelWidth * w.pixelHeight - w.rotationX * w.rotationY;
  if (det == 0) return false;
  const double dx = p.x - w.centreX, dy = p.y - w.centreY;
  // Cramer's rule on the offset from the first pixel's centre. The result is neither rounded nor
  // limited to the picture, so the caller decides what lies outside.
  col = (w.pixelHeight * dx - w.rotationX * dy) / det;
  row = (w.pixelWidth * dy - w.rotationY * dx) / det;
  return std::isfinite(col) && std::isfinite(row);
}

bool MapPictureSize(const fs::path& resources, PictureDimensions& size, std::string& error) {
  std::vector<fs::path> found;
  for (const char* name : {"map.png", "map.jpg", "map.jpeg"})
    if (fs::exists(resources / name)) found.push_back(resources / name);
  if (found.empty()) {
    error = (resources / "map.png").string() + ": the map picture is missing";
    return false;
  }
  if (found.size() > 1) {
    error = found[0].string() + ": " + found[1].filename().string() +
            " is a second file for the same picture; keep one of them";
    return false;
  }
  PictureSize shown{0, 0};
  if (!PictureFileSize(found[0].string(), shown, error)) {
    error = found[0].string() + ": " + error;
    return false;
  }
  size = {shown.width, shown.height};
  return true;
}

}  // namespace kvelan::tools
