// kvelan-build: a source folder to the nine data files, and back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvelan::tools {

// Returns one line per problem; the data files are written only when there is none.
std::vector<std::string> BuildDataFiles(const std::filesystem::path& source,
                                        const std::filesystem::path& out);

// Writes a source folder (which must be new or empty) that builds into the same nine files.
std::vector<std::string> ExtractDataFiles(const std::filesystem::path& data,
                                          const std::filesystem::path& source);

}  // namespace kvelan::tools
