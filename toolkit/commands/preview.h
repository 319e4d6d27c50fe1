// kvelan-build --preview: the pictures of a source folder as the screen will show them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/source/source.h"

namespace kvelan::tools {

// Writes each picture of the source folder that the build converts as the 16-colour PNG it becomes,
// under its name in the folder with the extension .png (species/7/icon.jpg as species/7/icon.png),
// and the map's world file as it fits the scaled map. Returns one line per problem of the folder;
// the pictures that could be converted are written all the same. A write that fails leaves every
// file of an earlier preview as it was. written hears of each picture.
std::vector<std::string> PreviewPictures(const std::filesystem::path& source,
                                         const std::filesystem::path& out,
                                         std::vector<std::string>& warnings,
                                         const ConversionSink& written);

}  // namespace kvelan::tools
