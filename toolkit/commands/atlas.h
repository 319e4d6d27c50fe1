// kvelan-build --atlas: the web atlas of the nine data files, with the labels' coordinates when
// the region map's georeference is given.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvelan::tools {

struct AtlasOptions {
  std::string world;  // the world file of the 416 x 310 map as the data files hold it, or none
  std::string prj;    // its coordinate system; none: WGS 84 degrees
};

// Writes the atlas of DATA_DIR into out; one line per problem, report says what was written.
std::vector<std::string> AtlasCommand(const std::filesystem::path& data,
                                      const std::filesystem::path& out, const AtlasOptions& options,
                                      std::string& report);

}  // namespace kvelan::tools
