// Where the region map lies on the Earth: its world file, scaled to the map as the data files
// hold it (416 x 310), and its coordinate system, converted to and from WGS 84 with PROJ.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "toolkit/georef/world_file.h"

namespace kvelan::tools {

class Georeference {
 public:
  // From resources/map.pgw, which describes resources/map.* at the size it has, and the optional
  // resources/map.prj (WKT, "EPSG:n" or a PROJ string; without it the world file is in WGS 84
  // degrees). Null with error when there is no world file (the message says how to make one), or
  // when a file cannot be read or understood.
  static std::unique_ptr<Georeference> Load(const std::filesystem::path& resources,
                                            std::string& error);
  // From a world file of the 416 x 310 map and the text of its coordinate system (empty: WGS 84
  // degrees). error is prefixed with crsName when the system is not understood.
  static std::unique_ptr<Georeference> Make(const WorldFile& world, const std::string& crsText,
                                            const std::string& crsName, std::string& error);
  ~Georeference();
  // The same georeference with a PROJ context of its own, for another thread.
  std::unique_ptr<Georeference> Clone(std::string& error);
  Georeference(const Georeference&) = delete;
  Georeference& operator=(const Georeference&) = delete;

  // The map pixel whose centre is nearest to a point given in degrees; datum names the point's
  // system ("" or "WGS84" for WGS 84; otherwise anything PROJ knows: "EPSG:4230", "NAD27" ...).
  // Unknown: the datum cannot be used (PROJ does not know it, or 64 others came before it);
  // Outside: the point is off the map.
  enum class Placing { OnMap, Outside, Unknown };
  // Names for WGS 84 that need no look-up: "", "WGS84", "WGS 84", "EPSG:4326".
  static bool IsWgs84(std::string_view datum);
  Placing PixelOf(double latitude, double longitude, const std::string& datum, int& x, int& y);

  // WGS 84 degrees of a point in pixel units (the centre of pixel (x, y) is (x, y)).
  bool DegreesOf(double col, double row, double& latitude, double& longitude);

  // The length in metres of the diagonal of pixel (x, y), on the WGS 84 ellipsoid.
  double PixelDiagonalMetres(int x, int y);

  const WorldFile& World() const { return world_; }

 private:
  struct Proj;
  Georeference(const WorldFile& world, std::unique_ptr<Proj> proj);
  void* TransformFrom(const std::string& datum);

  WorldFile world_;
  std::unique_ptr<Proj> proj_;
};

}  // namespace kvelan::tools
