/*
 * Reads the optional georeference, wraps it as a function from map pixels to degrees and hands
 * that to WriteAtlas, which makes the atlas.
 */
#include "toolkit/commands/atlas.h"

#include <memory>

#include "toolkit/atlas/atlas.h"
#include "toolkit/datafiles/files.h"
#include "toolkit/georef/georef.h"

namespace kvelan::tools {

namespace {

// The map's georeference from its world file and coordinate system (WGS 84 degrees without one).
std::unique_ptr<Georeference> ReadGeoreference(const std::string& world, const std::string& prj,
                                               std::string& error) {
  std::string text, crs;
  WorldFile file;
  // Each step runs only if the one before it succeeded; the first that fails leaves its message in
  // error and falls through to the null return.
  if (!ReadTextFile(world, text)) error = world + ": the file cannot be read";
  else if (!prj.empty() && !ReadTextFile(prj, crs)) error = prj + ": the file cannot be read";
  else if (ParseWorldFile(text, world, file, error))
    return Georeference::Make(file, crs, prj, error);
  return nullptr;
}

}  // namespace

std::vector<std::string> AtlasCommand(const std::filesystem::path& data,
                                      const std::filesystem::path& out, const AtlasOptions& options,
                                      std::string& report) {
  std::string error;
  std::unique_ptr<Georeference> georeference;
  // A georeference that was asked for but cannot be made ends the command before WriteAtlas is
  // called.
  if (!options.world.empty() &&
      !(georeference = ReadGeoreference(options.world, options.prj, error)))
    return {error};
  atlas::PixelDegrees degrees;
  // The lambda refers to georeference, which lives until this function returns, so it may be
  // called during WriteAtlas but not kept beyond it.
  if (georeference)
    degrees = [&](int x, int y) -> std::optional<atlas::Position> {
      double latitude = 0, longitude = 0;
      if (!georeference->DegreesOf(x, y, latitude, longitude)) return std::nullopt;
      return atlas::Position{latitude, longitude};
    };
  return atlas::WriteAtlas(data, out, report, degrees);
}

}  // namespace kvelan::tools
