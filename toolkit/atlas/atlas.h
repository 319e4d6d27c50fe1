// kvelan-build --atlas: the reference as a static web atlas, made from the nine data files.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/png.h"
#include "toolkit/datafiles/dataset.h"

namespace kvelan::tools::atlas {

// The WGS 84 position of a map pixel's centre, for the labels; none without a georeference.
struct Position {
  double latitude = 0, longitude = 0;
};
using PixelDegrees = std::function<std::optional<Position>(int x, int y)>;

// Every file of the atlas by its path inside the atlas folder.
struct AtlasFiles {
  std::map<std::string, std::string> texts;                  // pages, script and styles
  std::map<std::string, platform::IndexedPicture> pictures;  // written as PNG
};

// The pages of a decoded dataset. Fills the program's catalogue tables on the way, so that the
// list is sorted and the names are cut by the program's own code.
AtlasFiles MakeAtlas(const Dataset& dataset, const PixelDegrees& georeference = {});

// Reads DATA_DIR's nine files and writes the atlas into out, which a failure leaves as it was.
// Returns one line per problem; report says what was written.
std::vector<std::string> WriteAtlas(const std::filesystem::path& data,
                                    const std::filesystem::path& out, std::string& report,
                                    const PixelDegrees& georeference = {});

// The script and the styles every page loads.
extern const std::string_view kAtlasScript, kAtlasStyles;

}  // namespace kvelan::tools::atlas
