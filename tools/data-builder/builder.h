// kvelan-build: a source folder to the nine data files, and back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace kvelan::tools {

// Returns one line per problem; the data files are written only when there is none. Warnings,
// one line each ("FILE:LINE: warning: ..."), do not stop the build.
std::vector<std::string> BuildDataFiles(const std::filesystem::path& source,
                                        const std::filesystem::path& out,
                                        std::vector<std::string>& warnings);
// The same where the warnings are of no interest.
std::vector<std::string> BuildDataFiles(const std::filesystem::path& source,
                                        const std::filesystem::path& out);

// Writes a source folder (which must be new or empty) that builds into the same nine files.
std::vector<std::string> ExtractDataFiles(const std::filesystem::path& data,
                                          const std::filesystem::path& source);

}  // namespace kvelan::tools
