// The region map's georeference as GIS tools write it beside an exported picture: the six-line
// world file (map.pgw). Affine only; the map's coordinate system is apart (georef.h).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace kvelan::tools {

// The six lines in their file order: A, D, B, E, C, F. A map point of pixel (col, row), whose
// centre is (col, row) in pixel units, is X = A col + B row + C, Y = D col + E row + F.
struct WorldFile {
  double pixelWidth = 1, rotationY = 0, rotationX = 0, pixelHeight = -1;  // A D B E
  double centreX = 0, centreY = 0;  // C F: the centre of the top-left pixel
};

struct MapPoint {
  double x = 0, y = 0;
};

// Six numbers, one a line (blank lines around them, CR LF and a BOM allowed). On failure error is
// "NAME:LINE: message".
bool ParseWorldFile(std::string_view text, const std::string& name, WorldFile& world,
                    std::string& error);
std::string WorldFileText(const WorldFile& world);

// The georeference of the same picture resized from one size to another: its outer corners stay
// on the same ground.
WorldFile ScaleWorldFile(const WorldFile& world, int fromWidth, int fromHeight, int toWidth,
                         int toHeight);

// Map coordinates of a point in pixel units (the centre of pixel (c, r) is (c, r); its corners
// are at half pixels).
MapPoint MapPointOf(const WorldFile& world, double col, double row);
// The point in pixel units of map coordinates; false when the world file does not invert.
bool PixelPointOf(const WorldFile& world, MapPoint point, double& col, double& row);

struct PictureDimensions {
  int width = 0, height = 0;
};
// The size of the source folder's map picture (resources/map.png, .jpg or .jpeg) as it is shown (a
// JPEG turned upright as its orientation tag says), read from its header; false with error naming
// the file when there is none, two, or it cannot be read.
bool MapPictureSize(const std::filesystem::path& resources, PictureDimensions& size,
                    std::string& error);

}  // namespace kvelan::tools
