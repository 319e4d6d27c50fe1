/*
 * Converts between pixels of the region map and places on the Earth, joining the map's world file
 * with PROJ transformations. Load reads and scales the world file and passes it with the map's
 * coordinate system to Make, which builds the object. PixelOf goes from degrees to a pixel through
 * transformations that TransformFrom makes on demand and keeps by datum; DegreesOf goes the other
 * way, and PixelDiagonalMetres measures with it. All of them share one PROJ context, which only
 * one thread at a time may use, so Clone gives a copy with a context of its own.
 */
#include "toolkit/georef/georef.h"

#include <proj.h>

#include <cmath>

#include "toolkit/datafiles/dataset.h"
#include "toolkit/datafiles/files.h"
#include "toolkit/source/text.h"

namespace kvelan::tools {

namespace fs = std::filesystem;

namespace {

constexpr const char* kWgs84 = "EPSG:4326";

const char* const kHowToMakeWorldFile =
    "the map has no world file (map.pgw): export the map from a GIS with its world file (QGIS: "
    "Export Map to Image with georeference; GDAL: gdal_translate -co WORLDFILE=YES), or write "
    "its six lines by hand: the pixel width, 0, 0, the pixel height as a negative number, then "
    "the x and the y of the centre of the top-left pixel, in degrees of WGS 84 or in the units "
    "of the system given in map.prj";

// The last of PROJ's messages for a context, for a line of our own.
std::string ProjMessage(PJ_CONTEXT* context) {
  // A code of 0 is possible on failure, as when a text is valid to PROJ but names no coordinate
  // system; the fallback words serve then.
  const int code = proj_context_errno(context);
  const char* text = code ? proj_context_errno_string(context, code) : nullptr;
  return text ? text : "not understood";
}

// A transformation whose coordinates are longitude, latitude (or easting, northing) in order.
PJ* Transformation(PJ_CONTEXT* context, const std::string& from, const std::string& to) {
  PJ* raw = proj_create_crs_to_crs(context, from.c_str(), to.c_str(), nullptr);
  if (!raw) return nullptr;
  // EPSG:4326 puts latitude first, and PROJ follows that order unless normalized. Without this
  // step PixelOf and DegreesOf would swap their axes. The result is a new object, so raw is freed
  // here and the caller owns what is returned.
  PJ* normalized = proj_normalize_for_visualization(context, raw);
  proj_destroy(raw);
  return normalized;
}

std::string TrimmedCrs(std::string text) {
  // The byte order mark must go first, or the test for a leading "+" below would miss a PROJ
  // string.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  std::size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  text = text.substr(start);
  // A PROJ string names a system only with its type, which a .prj written by hand leaves out.
  if (text.starts_with("+") && text.find("+type=crs") == std::string::npos) text += " +type=crs";
  return text;
}

}  // namespace

struct Georeference::Proj {
  PJ_CONTEXT* context = nullptr;
  std::string mapCrs;
  PJ* toDegrees = nullptr;               // map system -> WGS 84
  std::map<std::string, PJ*> fromDatum;  // point's system -> map system; null when unknown
  PJ* geodesic = nullptr;                // WGS 84 ellipsoid for distances

  // The transformations go before the context they were made in. proj_destroy accepts null, so
  // unknown datums and a half-built Proj need no special case.
  ~Proj() {
    for (auto& [name, pj] : fromDatum) proj_destroy(pj);
    proj_destroy(toDegrees);
    proj_destroy(geodesic);
    proj_context_destroy(context);
  }
};

Georeference::Georeference(const WorldFile& world, std::unique_ptr<Proj> proj)
    : world_(world), proj_(std::move(proj)) {}

// Defined here because the unique_ptr can delete a Proj only where that type is complete.
Georeference::~Georeference() = default;

std::unique_ptr<Georeference> Georeference::Make(const WorldFile& world, const std::string& crsText,
                                                 const std::string& crsName, std::string& error) {
  auto proj = std::make_unique<Proj>();
  proj->context = proj_context_create();
  proj_log_level(proj->context, PJ_LOG_NONE);
  // An empty text means that the world file is already in degrees of WGS 84.
  proj->mapCrs = crsText.empty() ? kWgs84 : TrimmedCrs(crsText);
  PJ* crs = proj_create(proj->context, proj->mapCrs.c_str());
  // proj_create also accepts operations that are not coordinate systems, so its success alone is
  // not enough.
  const bool isCrs = crs && proj_is_crs(crs);
  proj_destroy(crs);
  proj->toDegrees = isCrs ? Transformation(proj->context, proj->mapCrs, kWgs84) : nullptr;
  proj->geodesic = proj_create(proj->context, "+proj=longlat +ellps=WGS84");
  if (!proj->toDegrees || !proj->geodesic) {
    error =
        crsName + ": the coordinate system is not understood (" + ProjMessage(proj->context) + ")";
    return nullptr;
  }
  return std::unique_ptr<Georeference>(new Georeference(world, std::move(proj)));
}

std::unique_ptr<Georeference> Georeference::Load(const fs::path& resources, std::string& error) {
  const fs::path pgw = resources / "map.pgw", prj = resources / "map.prj";
  // The world file is required, while a missing map.prj leaves crs empty, which Make takes as WGS
  // 84.
  if (!fs::exists(pgw)) {
    error = pgw.string() + ": " + kHowToMakeWorldFile;
    return nullptr;
  }
  std::string text, crs;
  if (!ReadTextFile(pgw, text)) {
    error = pgw.string() + ": the file cannot be read";
    return nullptr;
  }
  WorldFile world;
  if (!ParseWorldFile(text, pgw.string(), world, error)) return nullptr;
  PictureDimensions size;
  if (!MapPictureSize(resources, size, error)) return nullptr;
  // The world file describes the picture at its own size. Scaling it to kMapSize makes the columns
  // and rows of PixelOf and DegreesOf count on that fixed grid.
  world = ScaleWorldFile(world, size.width, size.height, kMapSize.width, kMapSize.height);
  // A map.prj that exists but cannot be read is an error, as falling back to WGS 84 could misplace
  // every point.
  if (fs::exists(prj) && !ReadTextFile(prj, crs)) {
    error = prj.string() + ": the file cannot be read";
    return nullptr;
  }
  return Make(world, crs, prj.string(), error);
}

// An empty datum counts as WGS 84. The match is exact, so "wgs84" goes to PROJ like any other
// name.
bool Georeference::IsWgs84(std::string_view datum) {
  return datum.empty() || datum == "WGS84" || datum == "WGS 84" || datum == kWgs84;
}

// PROJ copies its objects into another context far faster than it makes them from their
// definitions; WGS 84, which most records are in, is made first so as to be copied too.
std::unique_ptr<Georeference> Georeference::Clone(std::string& error) {
  TransformFrom(kWgs84);
  auto proj = std::make_unique<Proj>();
  proj->context = proj_context_create();
  proj_log_level(proj->context, PJ_LOG_NONE);
  proj->mapCrs = proj_->mapCrs;
  // Each PJ belongs to a context, so the copies are made in the new one and share none with the
  // source.
  proj->toDegrees = proj_clone(proj->context, proj_->toDegrees);
  proj->geodesic = proj_clone(proj->context, proj_->geodesic);
  // Null entries are copied too, so the copy also remembers which datums were refused.
  for (const auto& [datum, pj] : proj_->fromDatum)
    proj->fromDatum.emplace(datum, pj ? proj_clone(proj->context, pj) : nullptr);
  if (!proj->toDegrees || !proj->geodesic) {
    error = "the map's coordinate system cannot be copied (" + ProjMessage(proj->context) + ")";
    return nullptr;
  }
  return std::unique_ptr<Georeference>(new Georeference(world_, std::move(proj)));
}

// The cache owns the returned transformation, so callers must not destroy it. Null means an
// unknown or refused datum.
void* Georeference::TransformFrom(const std::string& datum) {
  const bool wgs84 = IsWgs84(datum);
  const std::string from = wgs84 ? kWgs84 : datum;
  // The limit below leaves the WGS 84 entry out of its count: with 64 other datums kept, a further
  // one gets null and is not stored, while known ones are still found here.
  auto found = proj_->fromDatum.find(from);
  if (found != proj_->fromDatum.end()) return found->second;
  // Bounded: a download names few datums, but a hostile one may name many. WGS 84 is always
  // taken, whatever came before it.
  if (!wgs84 && proj_->fromDatum.size() - proj_->fromDatum.contains(kWgs84) >= 64) return nullptr;
  PJ* crs = proj_create(proj_->context, from.c_str());
  // Only systems in latitude and longitude are taken, because PixelOf feeds in degrees; a
  // projected system would read them as easting and northing.
  const bool geographic = crs && proj_is_crs(crs) &&
                          (proj_get_type(crs) == PJ_TYPE_GEOGRAPHIC_2D_CRS ||
                           proj_get_type(crs) == PJ_TYPE_GEOGRAPHIC_3D_CRS ||
                           proj_get_type(crs) == PJ_TYPE_GEODETIC_CRS);
  proj_destroy(crs);
  PJ* pj = geographic ? Transformation(proj_->context, from, proj_->mapCrs) : nullptr;
  // A refused datum is stored as null, so each further record naming it costs a lookup instead of
  // another parse. It also counts towards the limit.
  proj_->fromDatum.emplace(from, pj);
  return pj;
}

Georeference::Placing Georeference::PixelOf(double latitude, double longitude,
                                            const std::string& datum, int& x, int& y) {
  // Runs before the datum is looked at, so an impossible coordinate is Outside even when its datum
  // is unknown. x and y are written only for OnMap.
  if (!std::isfinite(latitude) || !std::isfinite(longitude) || std::fabs(latitude) > 90 ||
      std::fabs(longitude) > 180)
    return Placing::Outside;
  PJ* pj = static_cast<PJ*>(TransformFrom(datum));
  if (!pj) return Placing::Unknown;
  const PJ_COORD out = proj_trans(pj, PJ_FWD, proj_coord(longitude, latitude, 0, 0));
  double col = 0, row = 0;
  if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y) ||
      !PixelPointOf(world_, {out.xy.x, out.xy.y}, col, row))
    return Placing::Outside;
  // Whole numbers are pixel centres, so -0.5 still rounds to column 0 and -0.6 falls outside. The
  // range is tested on the doubles because converting one too large for an int is undefined.
  const double nearestCol = std::floor(col + 0.5), nearestRow = std::floor(row + 0.5);
  if (nearestCol < 0 || nearestCol > kMapSize.width - 1 || nearestRow < 0 ||
      nearestRow > kMapSize.height - 1)
    return Placing::Outside;
  x = static_cast<int>(nearestCol);
  y = static_cast<int>(nearestRow);
  return Placing::OnMap;
}

// col and row may be fractions, which is how the corners of a pixel are reached.
bool Georeference::DegreesOf(double col, double row, double& latitude, double& longitude) {
  const MapPoint p = MapPointOf(world_, col, row);
  const PJ_COORD out = proj_trans(proj_->toDegrees, PJ_FWD, proj_coord(p.x, p.y, 0, 0));
  longitude = out.lp.lam;
  latitude = out.lp.phi;
  // PROJ marks a failed transformation with infinite coordinates, which this turns into false.
  return std::isfinite(latitude) && std::isfinite(longitude);
}

double Georeference::PixelDiagonalMetres(int x, int y) {
  double lat1 = 0, lon1 = 0, lat2 = 0, lon2 = 0;
  // The corners lie half a pixel from the centre: pixel 10, 20 is measured from 9.5, 19.5 to 10.5,
  // 20.5. A result of 0 tells the caller that a corner has no place.
  if (!DegreesOf(x - 0.5, y - 0.5, lat1, lon1) || !DegreesOf(x + 0.5, y + 0.5, lat2, lon2))
    return 0;
  // proj_lp_dist takes radians, while DegreesOf gives degrees.
  const PJ_COORD a = proj_coord(proj_torad(lon1), proj_torad(lat1), 0, 0);
  const PJ_COORD b = proj_coord(proj_torad(lon2), proj_torad(lat2), 0, 0);
  return proj_lp_dist(proj_->geodesic, a, b);
}

}  // namespace kvelan::tools
