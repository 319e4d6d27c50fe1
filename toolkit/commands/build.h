// kvelan-build SOURCE_DIR OUT_DIR: a source folder to the nine data files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "toolkit/source/source.h"

namespace kvelan::tools {

// Returns one line per problem; the data files are written only when there is none. Warnings,
// one line each ("FILE:LINE: warning: ..."), do not stop the build.
std::vector<std::string> BuildDataFiles(const std::filesystem::path& source,
                                        const std::filesystem::path& out,
                                        std::vector<std::string>& warnings);
// The same, telling converted of each picture converted to the 16 colours as it is made.
std::vector<std::string> BuildDataFiles(const std::filesystem::path& source,
                                        const std::filesystem::path& out,
                                        std::vector<std::string>& warnings,
                                        const ConversionSink& converted);
// The same where the warnings are of no interest.
std::vector<std::string> BuildDataFiles(const std::filesystem::path& source,
                                        const std::filesystem::path& out);

// The line the build and the preview show for a converted picture.
std::string ConversionLine(const PictureConversion& conversion);

}  // namespace kvelan::tools
