// kvelan-build: a source folder to the nine data files, and back.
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

// Writes each picture of the source folder that the build converts as the 16-colour PNG it becomes,
// under its name in the folder with the extension .png (species/7/icon.jpg as species/7/icon.png),
// and the map's world file as it fits the scaled map. Returns one line per problem of the folder;
// the pictures that could be converted are written all the same. A write that fails leaves every
// file of an earlier preview as it was. written hears of each picture.
std::vector<std::string> PreviewPictures(const std::filesystem::path& source,
                                         const std::filesystem::path& out,
                                         std::vector<std::string>& warnings,
                                         const ConversionSink& written);

// The line the build and the preview show for a converted picture.
std::string ConversionLine(const PictureConversion& conversion);

// Writes a source folder (which must be new or empty) that builds into the same nine files.
std::vector<std::string> ExtractDataFiles(const std::filesystem::path& data,
                                          const std::filesystem::path& source);

}  // namespace kvelan::tools
