// kvelan-build --extract: the nine data files back into a source folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvelan::tools {

// Writes a source folder (which must be new or empty) that builds into the same nine files.
std::vector<std::string> ExtractDataFiles(const std::filesystem::path& data,
                                          const std::filesystem::path& source);

}  // namespace kvelan::tools
